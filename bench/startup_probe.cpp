// The program's start-up up to the first painted main window, then exit: the whole process timed from
// outside measures how long a user waits for the window. It starts as psu-designer starts without a
// design file.
#include <QApplication>
#include <QEvent>
#include <QTimer>

#include "app/application_windows.h"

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
    const std::unique_ptr<ApplicationWindows> windows = startDesktopProgram(application);
    FirstPaint firstPaint;
    windows->SDIAppForm.installEventFilter(&firstPaint);
    windows->showAtStart(std::nullopt);
    return application.exec();
}
