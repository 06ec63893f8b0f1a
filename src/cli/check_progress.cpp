/*
 * Draws, throttles and wipes the progress line; one mutex guards drawn_ and lastDrawn_, because
 * reports come from more than one thread.
 */
#include "cli/check_progress.h"

#include <algorithm>
#include <cmath>
#include <string>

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
    // Measured in the check's own elapsed time: after a line drawn at 1.00 s, a report at 1.05 s
    // is dropped and one at 1.10 s is drawn.
    if (drawn_ && progress.elapsed - lastDrawn_ < redrawEvery)
        return;
    lastDrawn_ = progress.elapsed;
    drawn_ = true;
    // Built by hand, so that the C library's locale does not turn "." into ",".
    const std::string percent = std::to_string(static_cast<int>(std::lround(100 * progress.runDone)));
    const auto tenths = std::chrono::duration_cast<std::chrono::milliseconds>(progress.elapsed).count() / 100;
    // The percentage is padded to three places, so 7 gets two spaces before it; 12345 ms gives 123
    // tenths, shown as 12.3 s.
    err_ << "\rsimulating: run " << progress.runs << ", "
         << std::string(3 - std::min<std::size_t>(3, percent.size()), ' ') << percent << " %, " << tenths / 10
         << '.' << tenths % 10 << " s" << std::flush;
}

void CheckProgressLine::clear()
{
    std::lock_guard lock(mutex_);
    if (drawn_)
        err_ << "\r\033[K" << std::flush;
    drawn_ = false;
}
