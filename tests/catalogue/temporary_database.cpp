/*
 * Makes the files the catalogue tests work on and reads them back as raw bytes. A
 * TemporaryDirectory owns a new folder and removes it with its contents when it is destroyed, so
 * it has to outlive the use of the files in it. Failures to make the folder or a database are
 * thrown as std::runtime_error.
 */
#include "temporary_database.h"

#include <cstdlib>
#include <fstream>
#include <sqlite3.h>
#include <sstream>
#include <stdexcept>

TemporaryDirectory::TemporaryDirectory()
{
    // mkdtemp replaces the six X characters in place, so it needs a string that it may change.
    std::string pattern = (std::filesystem::temp_directory_path() / "psu-catalogue-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary folder");
    path_ = pattern;
}

TemporaryDirectory::~TemporaryDirectory()
{
    // A destructor must not throw, so a failed removal is ignored.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

void writeDatabase(const std::filesystem::path& file, const std::string& sql)
{
    sqlite3* db = nullptr;
    // SQLite can hand out a connection even when opening fails. The message is copied before the
    // close, because it belongs to that connection.
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) {
        const std::string reason = sqlite3_errmsg(db);
        sqlite3_close(db);
        throw std::runtime_error("cannot create " + file.string() + ": " + reason);
    }
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
    const std::string reason = message ? message : "";
    sqlite3_free(message);
    sqlite3_close(db);
    if (rc != SQLITE_OK)
        throw std::runtime_error(file.string() + ": " + reason);
}

void writeText(const std::filesystem::path& file, const std::string& text)
{
    std::ofstream(file, std::ios::binary) << text;
}

std::string readBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}
