// The catalogue as tables of named fields: a lookup reads the listed fields of the row whose key
// equals a given one exactly. The typed rows that the calculation asks for are read through it, so a
// store implements the lookup alone. The tables are written here once, in catalogueTables: the stores'
// table count, the aliases they configure and the field each member of a typed row comes from all
// follow from it.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "calc/catalogue.h"

enum class CatalogueTable { plateCores, wires, tapeCores };

// A field as stored: a number or a text.
using CatalogueValue = std::variant<double, std::string>;

// A field that a lookup reads, and the member of the typed row that it fills. A field that fills none
// is read and converted all the same, so that a fault in it ends the lookup as in any other field.
struct CatalogueField {
    const char* name;                      // "1", "11": the table's own name of the field
    std::string CoreData::*text = nullptr; // a core's designation, taken as text
    double CoreData::*core = nullptr;
    double WireData::*wire = nullptr;
};

// The fields of a core row of either kind; a tape core row has no "12".
inline constexpr CatalogueField coreFields[] = {
    {.name = "1", .text = &CoreData::Marka},
    {.name = "2", .core = &CoreData::a},
    {.name = "3", .core = &CoreData::h},
    {.name = "4", .core = &CoreData::c},
    {.name = "5"}, // overall width (mm)
    {.name = "6"}, // overall height (mm)
    {.name = "7", .core = &CoreData::b},
    {.name = "8", .core = &CoreData::Sst},
    {.name = "9"},  // window section Sok (cm^2)
    {.name = "10"}, // mean path of the flux (cm)
    {.name = "11", .core = &CoreData::Gst},
    {.name = "12"}, // volume of the steel (cm^3)
};

inline constexpr CatalogueField wireFields[] = {
    {.name = "11", .wire = &WireData::dm},
    {.name = "22", .wire = &WireData::g},
    {.name = "33", .wire = &WireData::diz},
};

struct TableLayout {
    CatalogueTable table;
    std::optional<CoreKind> coreKind;       // the kind of core that its rows are; none: winding wire
    const char* name;                       // "magprovod.DB"
    const char* alias;                      // "STANDARD1"
    const char* keyField;                   // "SstSok"
    std::span<const CatalogueField> fields; // every field a lookup reads, in order
};

// In the order of CatalogueTable.
inline constexpr std::array catalogueTables{
    TableLayout{CatalogueTable::plateCores, CoreKind::plate, "magprovod.DB", "STANDARD1", "SstSok",
                coreFields},
    TableLayout{CatalogueTable::wires, std::nullopt, "namotochnij provod PEL.DB", "STANDARD3", "Rassech",
                wireFields},
    TableLayout{CatalogueTable::tapeCores, CoreKind::tape, "magnitoPL.db", "STANDARD4", "SstSok",
                std::span(coreFields).first(11)},
};

constexpr const TableLayout& tableLayout(CatalogueTable table)
{
    return catalogueTables[static_cast<std::size_t>(table)];
}

// The field list of a lookup of every field of the table: "1;2;3".
std::string_view allFields(CatalogueTable table);

// The table of the cores of `kind`.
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
