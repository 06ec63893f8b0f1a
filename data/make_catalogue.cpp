// Builds the catalogue database from its SQL text: make-catalogue SQL-FILE DB-FILE.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sqlite3.h>
#include <sstream>

// The SQL text is read whole and run into a new database beside DB-FILE, which is closed and then
// renamed to DB-FILE. A script that fails has its temporary database removed and leaves an
// existing DB-FILE as it was. The exit code is 2 for a wrong argument count and 1 for a failed
// step.
int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: make-catalogue SQL-FILE DB-FILE\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "make-catalogue: cannot read " << argv[1] << '\n';
        return 1;
    }
    std::ostringstream sql;
    sql << in.rdbuf();

    const std::string temporary = std::string(argv[2]) + ".tmp";
    // sqlite3_open opens a file that is already there, so the script would run on top of a
    // leftover's tables.
    std::remove(temporary.c_str());
    sqlite3* db = nullptr;
    if (sqlite3_open(temporary.c_str(), &db) != SQLITE_OK) {
        std::cerr << "make-catalogue: cannot create " << temporary << ": " << sqlite3_errmsg(db) << '\n';
        return 1;
    }
    char* message = nullptr;
    if (sqlite3_exec(db, sql.str().c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        std::cerr << "make-catalogue: " << argv[1] << ": " << (message ? message : "error") << '\n';
        sqlite3_free(message);
        sqlite3_close(db);
        std::remove(temporary.c_str());
        return 1;
    }
    sqlite3_close(db);
    if (std::rename(temporary.c_str(), argv[2]) != 0) {
        std::cerr << "make-catalogue: cannot write " << argv[2] << '\n';
        return 1;
    }
    return 0;
}
