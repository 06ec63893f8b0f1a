#include "report/report_file.h"

#include <gtest/gtest.h>

namespace {

TEST(ReportFile, IsWindows1251WithCrLfAfterEveryLine)
{
    EXPECT_EQ(encodeReportFile({"Ток", "Io=1.000 А;"}), "\xD2\xEE\xEA\r\nIo=1.000 \xC0;\r\n");
    EXPECT_EQ(encodeReportFile({}), "");
}

TEST(ReportFile, WritesAQuestionMarkForACharacterTheCodePageLacks)
{
    bool replaced = false;
    EXPECT_EQ(encodeReportFile({"Ш\u4e2dx"}, &replaced), "\xD8?x\r\n");
    EXPECT_TRUE(replaced);
}

} // namespace
