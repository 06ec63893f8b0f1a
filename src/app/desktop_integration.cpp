#include "app/desktop_integration.h"

#include <QDirIterator>
#include <QLibraryInfo>
#include <QTranslator>

#include "app/language.h"
#include "base/version.h"

QIcon programIcon()
{
    QIcon icon;
    QDirIterator sizes(QStringLiteral(":/icons"), QDir::Dirs | QDir::NoDotAndDotDot);
    while (sizes.hasNext())
        icon.addFile(sizes.next() + QStringLiteral("/psu-designer.png"));
    return icon;
}

bool installQtRussianTexts(QCoreApplication& application)
{
    auto* texts = new QTranslator(&application);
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
