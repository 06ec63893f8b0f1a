// What the calculation needs of the component catalogues: an exact-key lookup on one of three tables.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

enum class CatalogueTable {
    Table1, // plate cores, alias STANDARD1, key "SstSok"
    Table2, // winding wire, alias STANDARD3, key "Rassech"
    Table3, // tape cores, alias STANDARD4, key "SstSok"
};

// A field as stored: a number or a text.
using CatalogueValue = std::variant<double, std::string>;

class Catalogue {
public:
    virtual ~Catalogue() = default;

    // The fields of `fieldList` ("1;2;3") of the row whose key column `keyField` equals `key`
    // exactly, in list order; nothing when no row has that key. Throws PlatformError when the table
    // cannot be read, a field is missing, or a field of the found row holds no value.
    virtual std::optional<std::vector<CatalogueValue>> lookup(CatalogueTable table, std::string_view keyField,
                                                              double key, std::string_view fieldList) = 0;
};
