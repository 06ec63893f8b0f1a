// The catalogue as three tables of named fields: a lookup reads the listed fields of the row whose key
// equals a given one exactly. The typed rows that the calculation asks for are read through it, so a
// store implements the lookup alone; the tables' layout is written here once.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "calc/catalogue.h"

enum class CatalogueTable {
    Table1, // plate cores
    Table2, // winding wire
    Table3, // tape cores
};

// A field as stored: a number or a text.
using CatalogueValue = std::variant<double, std::string>;

struct TableLayout {
    const char* name;     // "magprovod.DB"
    const char* alias;    // "STANDARD1"
    const char* keyField; // "SstSok"
    // Every field a lookup reads, in order ("1;2;3"). A core row's field "1" is the designation, "2",
    // "3", "4" the sizes a, h, c, "7" b, "8" Sst and "11" Gst; a wire row's "11", "22", "33" are dm, g
    // and diz.
    std::string_view fields;
};

const TableLayout& tableLayout(CatalogueTable table);

// Plate cores are in Table1, tape cores in Table3.
CatalogueTable coreTable(CoreKind kind);

class TableCatalogue : public Catalogue {
public:
    // The fields of `fieldList` ("1;2;3") of the row whose key column `keyField` equals `key`
    // exactly, in list order; nothing when no row has that key. Throws PlatformError when the table
    // cannot be read, a field is missing, or a field of the found row holds no value.
    virtual std::optional<std::vector<CatalogueValue>> lookup(CatalogueTable table, std::string_view keyField,
                                                              double key, std::string_view fieldList) = 0;

    // A lookup of every field of the table's layout; each one converted in order, also those that no
    // stage uses.
    std::optional<CoreData> findCore(CoreKind kind, double key, char decimalSeparator) override;
    std::optional<WireData> findWire(double key, char decimalSeparator) override;
};
