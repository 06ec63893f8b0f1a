/*
 * Keeps the list of recent projects in the program settings; each change reads the list, edits it
 * and writes it back whole, so nothing is cached between calls.
 */
#include "app/recent_projects.h"

#include <QFileInfo>

#include "app/language.h"

namespace {

constexpr char recentProjectsKey[] = "recentProjects";

void keep(QStringList paths)
{
    while (paths.size() > recentProjectsLimit)
        paths.removeLast();
    programSettings().setValue(QString::fromLatin1(recentProjectsKey), paths);
}

// One name for one file, however it was reached.
QString canonical(const QString& path)
{
    // canonicalFilePath() is empty for a file that does not exist; the absolute path stands in
    // then.
    const QFileInfo file(path);
    const QString resolved = file.canonicalFilePath();
    return resolved.isEmpty() ? file.absoluteFilePath() : resolved;
}

} // namespace

QStringList recentProjects()
{
    QStringList paths = programSettings().value(QString::fromLatin1(recentProjectsKey)).toStringList();
    paths.removeAll(QString());
    paths.removeDuplicates();
    while (paths.size() > recentProjectsLimit)
        paths.removeLast();
    return paths;
}

void addRecentProject(const QString& path)
{
    const QString name = canonical(path);
    QStringList paths = recentProjects();
    paths.removeAll(name);
    paths.prepend(name);
    keep(paths);
}

// The path must be spelled as in the list: it is not resolved here, since a project that is gone
// no longer could be.
void removeRecentProject(const QString& path)
{
    QStringList paths = recentProjects();
    paths.removeAll(path);
    keep(paths);
}

void clearRecentProjects()
{
    keep({});
}
