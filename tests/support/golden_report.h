// Golden reports: whole reports kept as text files (UTF-8, one line per line) and compared line by
// line. When a change of the report is intended, run the tests with PSU_WRITE_GOLDEN=1 in the
// environment: each comparison then writes the file anew (and fails, so that it is not forgotten);
// review the difference with git diff before committing it.
#pragma once

#include <gtest/gtest.h>
#include <string>
#include <vector>

testing::AssertionResult matchesGolden(const std::vector<std::string>& report, const std::string& file);
