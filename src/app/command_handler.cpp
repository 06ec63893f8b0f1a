#include "app/command_handler.h"

#include <exception>

#include "app/message_box.h"
#include "calc/errors.h"

void runCommand(QWidget* parent, const std::function<void()>& command)
{
    try {
        command();
    } catch (const EAbort&) {
        // The command has shown its message already.
    } catch (const PlatformError& error) {
        showErrorBox(parent, QString::fromStdString(platformErrorText(error)));
    } catch (const std::exception& error) {
        showErrorBox(parent, QString::fromStdString(platformErrorText(PlatformError(error.what()))));
    } catch (...) {
        showErrorBox(parent, QStringLiteral("Unknown error."));
    }
}
