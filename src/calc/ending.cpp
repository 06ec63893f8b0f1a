/*
 * Turns every way a command can end, return or exception, into a plain Ending value.
 */
#include "calc/ending.h"

#include <exception>

#include "calc/errors.h"

Ending endingOf(const std::function<void()>& command)
{
    // EAbort derives from std::exception, so its handler must stand before the general one.
    try {
        command();
    } catch (const EAbort& abort) {
        return {Ending::stopped, abort.kind(), abort.message()};
    } catch (const PlatformError& error) {
        return {Ending::platformError, MessageKind::stop, platformErrorText(error)};
    } catch (const std::exception& error) {
        return {Ending::platformError, MessageKind::stop, platformErrorText(PlatformError(error.what()))};
    } catch (...) {
        return {Ending::platformError, MessageKind::stop, platformErrorText(PlatformError("Unknown error"))};
    }
    return {};
}
