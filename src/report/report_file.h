// The report file: the report area's lines as Windows-1251 text, CR LF after every line, no BOM.
#pragma once

#include <string>
#include <vector>

// The bytes of the file. A character that Windows-1251 cannot hold becomes "?"; `replaced`, when
// given, tells whether that happened.
std::string encodeReportFile(const std::vector<std::string>& lines, bool* replaced = nullptr);

// Writes the file; PlatformError "Cannot create file PATH" (the absolute name) when it cannot.
void writeReportFile(const std::string& path, const std::vector<std::string>& lines);
