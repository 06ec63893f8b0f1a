// The report file: the report area's lines as Windows-1251 text, CR LF after every line, no BOM; an
// empty area is an empty file. Read back, every CR LF, lone CR or lone LF is a line break.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The largest file that Open takes into the report area.
inline constexpr std::size_t maxReportFileBytes = 16 * 1024 * 1024;

// The bytes of the file. A character that Windows-1251 cannot hold becomes "?", and so does each bad
// UTF-8 sequence (a lead byte with the continuation bytes that follow it); `replaced`, when given,
// tells whether that happened.
std::string encodeReportFile(const std::vector<std::string>& lines, bool* replaced = nullptr);

// The lines of the file's bytes, as UTF-8. A byte that Windows-1251 leaves undefined becomes U+FFFD.
std::vector<std::string> decodeReportFile(const std::string& bytes);

// Writes the file's bytes safely (writeFileBytes): a failed write leaves the old file whole.
// PlatformError "Cannot create file PATH" (the absolute name) when it cannot.
void writeReportFile(const std::string& path, const std::vector<std::string>& lines,
                     bool* replaced = nullptr);

// PlatformError "Cannot open file PATH" when the file cannot be read, "Text exceeds memo capacity"
// when it is larger than maxReportFileBytes.
std::vector<std::string> readReportFile(const std::string& path);
