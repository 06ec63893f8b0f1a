// What an action ends with: the text of the platform error it throws, with the full-stop rule, or
// "(no error)".
#pragma once

#include <functional>
#include <string>

#include "base/platform_error.h"

inline std::string platformErrorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const PlatformError& error) {
        return platformErrorText(error);
    }
    return "(no error)";
}
