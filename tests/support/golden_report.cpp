/*
 * Compares a report with its stored text and stops at the first line that differs, or, when the
 * environment asks for it, writes the report as the new stored text. Both ways use binary mode, so
 * line ends are not translated.
 */
#include "support/golden_report.h"

#include <cstdlib>
#include <fstream>

testing::AssertionResult matchesGolden(const std::vector<std::string>& report, const std::string& file)
{
    // A variable that is set but empty counts as not set.
    if (const char* write = std::getenv("PSU_WRITE_GOLDEN"); write && *write) {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        for (const std::string& line : report)
            out << line << '\n';
        return testing::AssertionFailure() << "wrote " << file;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return testing::AssertionFailure() << "cannot read " << file;
    std::vector<std::string> golden;
    for (std::string line; std::getline(in, line);)
        golden.push_back(line);
    // Runs to the longer of the two, so a missing or an extra line at the end is a difference as
    // well.
    for (std::size_t i = 0; i < std::max(golden.size(), report.size()); ++i) {
        const std::string expected = i < golden.size() ? golden[i] : "(no line)";
        const std::string actual = i < report.size() ? report[i] : "(no line)";
        if (expected != actual)
            return testing::AssertionFailure() << file << ", line " << i + 1 << ":\n  expected: " << expected
                                               << "\n  actual:   " << actual;
    }
    return testing::AssertionSuccess();
}
