// One table of a catalogue file, opened read only with its one prepared statement: the part that the
// SQLite store and the memory store share, so that both open, check and read a table alike and say
// so in the same words.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

#include "catalogue/sqlite_catalogue.h"

struct sqlite3;
struct sqlite3_stmt;

struct TableInfo {
    const char* alias;
    const char* name;
    const char* keyField;
    std::vector<std::string> fields; // the only field names a lookup may ask for
};

const TableInfo& tableInfo(CatalogueTable table);

// The fields of a lookup, after its key field and field list are checked against the table's own
// names (a PlatformError otherwise); nothing is opened for this.
std::vector<std::string> requestedFields(const TableInfo& info, std::string_view keyField,
                                         std::string_view fieldList);

// The file of the table's alias; a PlatformError when the alias is not configured.
const std::string& aliasedFile(const CatalogueAliases& aliases, const TableInfo& info);

// What tells one state of a file from another: a file replaced or written since is opened anew.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    long modifiedSeconds = 0;
    long modifiedNanoseconds = 0;
    bool operator==(const FileIdentity&) const = default;
};

std::optional<FileIdentity> identityOf(const std::string& file);

// A field of a found row as the file stores it.
struct StoredValue {
    enum Kind { number, text, blob, null };
    Kind kind = null;
    double value = 0;
    std::string characters;
};
using StoredRow = std::vector<StoredValue>; // in the order of the table's present columns

// Where each requested field is among the present columns; a PlatformError for one that is missing.
std::vector<std::size_t> columnsOf(const std::vector<std::string>& columns,
                                   const std::vector<std::string>& fields, const std::string& where);

// The requested fields of a found row in order; the first that holds no value or binary data is a
// PlatformError naming the field, the row's key and the table.
std::vector<CatalogueValue> valuesOf(const StoredRow& row, const std::vector<std::size_t>& columnOf,
                                     const std::vector<std::string>& fields, double key,
                                     const std::string& where);

// A database as it stood at one moment, held in memory: connections opened on it never see a later
// change of its file. Never changed once made, so that connections on many threads read it at once.
class DatabaseImage {
public:
    // An image of the bytes of another one (bytes()), as a sweep's worker process receives it.
    static std::shared_ptr<const DatabaseImage> copyOf(std::string_view bytes);
    ~DatabaseImage();
    DatabaseImage(const DatabaseImage&) = delete;
    DatabaseImage& operator=(const DatabaseImage&) = delete;

    std::string_view bytes() const { return {reinterpret_cast<const char*>(bytes_), size_}; }

private:
    friend class SqliteTable;
    DatabaseImage(unsigned char* bytes, std::size_t size) : bytes_(bytes), size_(size) {}
    unsigned char* bytes_; // SQLite's allocation
    std::size_t size_;
};

class SqliteTable {
public:
    // Opens the file read only and checks the table: a missing file, one that is not a regular file,
    // is locked or is not a database, a missing table or key field are PlatformErrors.
    SqliteTable(const TableInfo& info, const std::string& file);
    // Opens the table in `image`, made from `file`, which its messages name.
    SqliteTable(const TableInfo& info, const std::string& file, std::shared_ptr<const DatabaseImage> image);
    // Opens the table through the connection of `other`, another table of the same file: opening the
    // file and reading its schema cost far more than a lookup. Only a missing table or field fails.
    SqliteTable(const TableInfo& info, const SqliteTable& other);
    ~SqliteTable();
    SqliteTable(const SqliteTable&) = delete;
    SqliteTable& operator=(const SqliteTable&) = delete;

    const std::string& file() const { return file_; }
    const std::optional<FileIdentity>& identity() const { return identity_; }
    // The table's fields that the file holds, in the table's order.
    const std::vector<std::string>& columns() const { return columns_; }
    // How messages name the table: table "magprovod.DB" (alias STANDARD1, file /path/catalogues.db)
    const std::string& where() const { return where_; }

    // Every present column of the row whose key equals `key`, as SQLite compares them.
    std::optional<StoredRow> row(double key);

    // Each distinct key that a number can equal, or nothing when a key is stored as text: under a
    // text affinity SQLite compares such a key with the text of the number, which only the file can
    // answer.
    std::optional<std::vector<double>> numericKeys();

    // The whole database of this connection copied into memory (SQLite's backup, which takes a
    // consistent state from a file that another program may be writing); a PlatformError when it
    // cannot be read.
    std::shared_ptr<const DatabaseImage> image();

private:
    [[noreturn]] void fail(const std::string& what, const std::string& reason) const;
    void checkTable(const TableInfo& info);

    std::string file_;
    std::optional<FileIdentity> identity_;
    std::string where_;
    std::string keyQuery_;
    std::shared_ptr<const DatabaseImage> image_; // what an image's connection reads: it outlives the handles
    struct Handles;
    std::unique_ptr<Handles> handles_;
    std::vector<std::string> columns_;
};
