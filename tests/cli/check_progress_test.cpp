// The progress of a long simulated check on the terminal: quiet for the first second, then one line
// redrawn at most every 100 ms, wiped at the end; nothing at all where standard error is no terminal.
#include "cli/check_progress.h"

#include <gtest/gtest.h>
#include <sstream>

namespace {

using namespace std::chrono_literals;

CheckProgress at(int run, double done, std::chrono::milliseconds elapsed)
{
    return {run, done, elapsed};
}

TEST(CheckProgressLine, IsDrawnAfterASecondAndWipedAtTheEnd)
{
    std::ostringstream err;
    CheckProgressLine line(err, true);
    line.show(at(1, 0, 0ms));
    line.show(at(2, 0.5, 900ms));
    EXPECT_EQ(err.str(), "") << "a check shorter than a second shows nothing";
    line.show(at(3, 0.25, 1200ms));
    EXPECT_EQ(err.str(), "\rsimulating: run 3,  25 %, 1.2 s");
    line.show(at(3, 0.5, 1250ms));
    EXPECT_EQ(err.str(), "\rsimulating: run 3,  25 %, 1.2 s") << "redrawn at most every 100 ms";
    line.show(at(4, 1, 1400ms));
    EXPECT_EQ(err.str(), "\rsimulating: run 3,  25 %, 1.2 s\rsimulating: run 4, 100 %, 1.4 s");
    line.clear();
    EXPECT_TRUE(err.str().ends_with("\r\033[K"));
}

TEST(CheckProgressLine, ShowsNothingButOnATerminal)
{
    std::ostringstream err;
    CheckProgressLine line(err, false);
    line.show(at(5, 0.5, 5000ms));
    line.clear();
    EXPECT_EQ(err.str(), "");
    CheckProgressLine quick(err, true);
    quick.show(at(1, 1, 200ms));
    quick.clear();
    EXPECT_EQ(err.str(), "") << "nothing to wipe";
}

} // namespace
