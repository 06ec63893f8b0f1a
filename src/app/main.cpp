// psu-designer: the desktop program.
#include <QApplication>

#include "app/application_windows.h"
#include "app/decimal_separator.h"
#include "app/desktop_integration.h"

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    setUpDesktopApplication(application);
    ApplicationWindows windows(configuredAliases(QCoreApplication::applicationDirPath().toStdString()),
                               userDecimalSeparator());
    windows.SDIAppForm.show();
    return application.exec();
}
