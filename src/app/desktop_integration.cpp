/*
 * Gives the application its name, version, icon and saved language, and loads Qt's own Russian
 * texts on a separate call. The icon is put together from the folders under ":/icons", so a
 * further size needs only a folder with its picture.
 */
#include "app/desktop_integration.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>

#include "app/language.h"
#include "base/version.h"

QIcon programIcon()
{
    QIcon icon;
    QDirIterator sizes(QStringLiteral(":/icons"), QDir::Dirs | QDir::NoDotAndDotDot);
    // Each folder is named for its size ("48x48"): given it, QIcon reads a picture only when asked
    // for it, not every one at start-up.
    while (sizes.hasNext()) {
        const QString folder = sizes.next();
        // "48x48" gives 48, the part before the "x", used for both width and height.
        const int side = QFileInfo(folder).fileName().section(QLatin1Char('x'), 0, 0).toInt();
        icon.addFile(folder + QStringLiteral("/psu-designer.png"), QSize(side, side));
    }
    return icon;
}

bool installQtRussianTexts(QCoreApplication& application)
{
    auto* texts = new QTranslator(&application);
    // A translator that loaded nothing is deleted at once; otherwise it would stay with the
    // application, its parent, until exit.
    if (!texts->load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete texts;
        return false;
    }
    return QCoreApplication::installTranslator(texts);
}

void setUpDesktopApplication(QApplication& /*application*/)
{
    const QString name = QString::fromLatin1(desktopEntryName);
    QApplication::setApplicationName(name);
    QApplication::setApplicationVersion(QString::fromLatin1(programVersion));
    QGuiApplication::setDesktopFileName(name);
    QApplication::setWindowIcon(programIcon());
    applySavedLanguage();
}
