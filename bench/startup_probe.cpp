// The program's start-up up to the first painted main window, then exit: the whole process timed from
// outside measures how long a user waits for the window.
#include <QApplication>
#include <QEvent>
#include <QTimer>

#include "app/application_windows.h"
#include "app/decimal_separator.h"
#include "app/desktop_integration.h"

namespace {

class FirstPaint : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    setUpDesktopApplication(application);
    ApplicationWindows windows(configuredAliases(QCoreApplication::applicationDirPath().toStdString()),
                               userDecimalSeparator());
    FirstPaint firstPaint;
    windows.SDIAppForm.installEventFilter(&firstPaint);
    windows.SDIAppForm.show();
    return application.exec();
}
