#include "cli/check_progress.h"

#include <cstdio>

namespace {

constexpr std::chrono::seconds quietFor{1};
constexpr std::chrono::milliseconds redrawEvery{100};

} // namespace

CheckProgressLine::CheckProgressLine(std::ostream& err, bool terminal) : err_(err), terminal_(terminal) {}

void CheckProgressLine::show(const CheckProgress& progress)
{
    if (!terminal_ || progress.elapsed < quietFor)
        return;
    std::lock_guard lock(mutex_);
    if (drawn_ && progress.elapsed - lastDrawn_ < redrawEvery)
        return;
    lastDrawn_ = progress.elapsed;
    drawn_ = true;
    char text[96];
    std::snprintf(text, sizeof text, "\rsimulating: run %d, %3.0f %%, %.1f s", progress.runs,
                  100 * progress.runDone, std::chrono::duration<double>(progress.elapsed).count());
    err_ << text << std::flush;
}

void CheckProgressLine::clear()
{
    std::lock_guard lock(mutex_);
    if (drawn_)
        err_ << "\r\033[K" << std::flush;
    drawn_ = false;
}
