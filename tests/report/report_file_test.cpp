/*
 * Checks the conversion between report lines in UTF-8 and the Windows-1251 bytes of a report file,
 * then the writing and reading of real files. The ReportFileBytes tests work in memory on
 * encodeReportFile and decodeReportFile. The ReportFileTest tests use a temporary folder that is
 * made before and removed after each of them, and compare the message of a PlatformError through
 * platformErrorOf.
 */
#include "report/report_file.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

#include "base/platform_error.h"
#include "support/platform_error_of.h"

namespace {

namespace fs = std::filesystem;

class ReportFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        dir = fs::temp_directory_path() / ("psu-report-file-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST(ReportFileBytes, AreWindows1251WithCrLfAfterEveryLine)
{
    EXPECT_EQ(encodeReportFile({"Ток", "Io=1.000 А;"}), "\xD2\xEE\xEA\r\nIo=1.000 \xC0;\r\n");
    // No lines give no bytes, while one empty line gives one line break, so the two cases stay
    // distinct in a file.
    EXPECT_EQ(encodeReportFile({}), "");
    EXPECT_EQ(encodeReportFile({""}), "\r\n");
}

TEST(ReportFileBytes, ACharacterTheCodePageLacksIsAQuestionMark)
{
    bool replaced = false;
    EXPECT_EQ(encodeReportFile({"Ш\u4e2dx\U0001F600"}, &replaced), "\xD8?x?\r\n");
    EXPECT_TRUE(replaced);
    // The flag still holds true from the call before, so this also shows that a call without a
    // replacement clears it.
    encodeReportFile({"Ш20x25"}, &replaced);
    EXPECT_FALSE(replaced);
}

TEST(ReportFileBytes, ABadUtf8SequenceIsOneQuestionMarkAndKeepsWhatFollowsIt)
{
    // A line of psu-calc may hold any bytes that its arguments held. A lead byte whose continuation
    // bytes are missing must not take the line break, or the next line's first letter, with it.
    bool replaced = false;
    // The digits 1 and 4 are written as \x31\x34 because plain digits after \xD8 would be read as
    // part of that escape.
    EXPECT_EQ(encodeReportFile({"Ш14\xF0", "Ток"}, &replaced), "\xD8\x31\x34?\r\n\xD2\xEE\xEA\r\n");
    EXPECT_TRUE(replaced);
    // E0 80 cannot begin a valid character, yet the pair gives one question mark; continuation
    // bytes without a lead byte, as in 80 BF below, give one each.
    EXPECT_EQ(encodeReportFile({"a\xE0\x80", "b\xD0"}), "a?\r\nb?\r\n");
    EXPECT_EQ(encodeReportFile({"\xF0\x9F\x98xyz"}), "?xyz\r\n");
    EXPECT_EQ(encodeReportFile({"\x80\xBFq"}), "??q\r\n");
    EXPECT_EQ(decodeReportFile(encodeReportFile({"\xC3", "", "\xE2\x82", "end"})),
              (std::vector<std::string>{"?", "", "?", "end"}));
}

TEST(ReportFileBytes, EveryKindOfLineBreakGivesTheSameLines)
{
    const std::vector<std::string> expected{"Ток", "", "Io=1"};
    // A break at the end closes the last line and does not start an empty one, so the texts with
    // and without it give the same three lines.
    for (const char* bytes : {"\xD2\xEE\xEA\r\n\r\nIo=1\r\n", "\xD2\xEE\xEA\n\nIo=1\n",
                              "\xD2\xEE\xEA\r\rIo=1\r", "\xD2\xEE\xEA\r\n\nIo=1", "\xD2\xEE\xEA\r\rIo=1"})
        EXPECT_EQ(decodeReportFile(bytes), expected) << testing::PrintToString(std::string(bytes));
    EXPECT_TRUE(decodeReportFile("").empty());
    EXPECT_EQ(decodeReportFile("\r\n"), std::vector<std::string>{""});
}

TEST(ReportFileBytes, AnUndefinedByteBecomesTheReplacementCharacter)
{
    // The literal ends at its zero byte when it is read as a C string, so q is not decoded here.
    // The next check passes the length, 5, and expects the zero byte and q to be kept; its 7 bytes
    // count three for U+FFFD.
    EXPECT_EQ(decodeReportFile("a\x98z\x00q"), (std::vector<std::string>{"a\uFFFDz"}));
    EXPECT_EQ(decodeReportFile(std::string("a\x98z\0q", 5)),
              (std::vector<std::string>{std::string("a\uFFFDz\0q", 7)}));
}

TEST_F(ReportFileTest, SaveThenOpenGivesTheSameLines)
{
    const std::vector<std::string> lines{"                Программа расчета", "Uo=12,000 В;",
                                         "Cопротивление C^0; %."};
    const auto file = dir / "report.txt";
    writeReportFile(file.string(), lines);
    EXPECT_EQ(readReportFile(file.string()), lines);

    writeReportFile(file.string(), {});
    EXPECT_EQ(fs::file_size(file), 0u);
    EXPECT_TRUE(readReportFile(file.string()).empty());
}

TEST_F(ReportFileTest, FilesThatCannotBeWrittenOrReadAreNamedInTheError)
{
    const auto missingDir = dir / "no-such-folder" / "r.txt";
    EXPECT_EQ(platformErrorOf([&] { writeReportFile(missingDir.string(), {"x"}); }),
              "Cannot create file " + missingDir.string() + ".");
    EXPECT_EQ(platformErrorOf([&] { writeReportFile(dir.string(), {"x"}); }),
              "Cannot create file " + dir.string() + ".");
    EXPECT_EQ(platformErrorOf([&] { readReportFile(missingDir.string()); }),
              "Cannot open file " + missingDir.string() + ".");
    EXPECT_EQ(platformErrorOf([&] { readReportFile(dir.string()); }),
              "Cannot open file " + dir.string() + ".");

    // An empty name is reported as the working folder, and a relative name as its absolute path.
    const std::string workingFolder = fs::current_path().string();
    EXPECT_EQ(platformErrorOf([&] { writeReportFile("", {"x"}); }),
              "Cannot create file " + workingFolder + ".");
    EXPECT_EQ(platformErrorOf([&] { readReportFile(""); }), "Cannot open file " + workingFolder + ".");

    const auto relative = fs::relative(dir / "r.txt");
    EXPECT_EQ(platformErrorOf([&] { readReportFile(relative.string()); }),
              "Cannot open file " + (dir / "r.txt").string() + ".");
}

TEST_F(ReportFileTest, AFileLargerThanTheReportAreaHoldsIsRefused)
{
    const auto file = dir / "huge.txt";
    // The temporary stream creates the file before resize_file sets its length.
    fs::resize_file((std::ofstream(file), file), maxReportFileBytes + 1);
    EXPECT_EQ(platformErrorOf([&] { readReportFile(file.string()); }), "Text exceeds memo capacity.");
    fs::resize_file(file, maxReportFileBytes);
    // A file of exactly the limit is accepted. The added bytes are zeros with no line break among
    // them, hence one line.
    EXPECT_EQ(readReportFile(file.string()).size(), 1u);
}

} // namespace
