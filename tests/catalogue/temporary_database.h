// Small SQLite files for the catalogue tests, made in a temporary folder that is removed afterwards.
#pragma once

#include <filesystem>
#include <string>

class TemporaryDirectory {
public:
    TemporaryDirectory();
    ~TemporaryDirectory();
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Creates `file` and runs `sql` on it; throws std::runtime_error with SQLite's message on failure.
void writeDatabase(const std::filesystem::path& file, const std::string& sql);

void writeText(const std::filesystem::path& file, const std::string& text);

std::string readBytes(const std::filesystem::path& file);
