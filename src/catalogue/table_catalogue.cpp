/*
 * Turns the untyped rows of a catalogue lookup into the typed core and wire rows that the
 * calculation asks for. The compile-time checks hold catalogueTables to what the functions below
 * rely on when they index and search it. findCore and findWire choose a table, read all its fields
 * through the store's own lookup(), then convert the values by position, each field's layout entry
 * saying which member takes the number or text.
 */
#include "catalogue/table_catalogue.h"

#include <algorithm>

#include "calc/core_kinds.h"
#include "catalogue/catalogue_values.h"

namespace {

constexpr bool inTheOrderOfTheirNames()
{
    // tableLayout() and allFields() index the array by the enum's value, so a table out of place
    // would be read under another one's name and fields.
    for (std::size_t t = 0; t < catalogueTables.size(); ++t)
        if (static_cast<std::size_t>(catalogueTables[t].table) != t)
            return false;
    return true;
}
static_assert(inTheOrderOfTheirNames(), "catalogueTables[t] is the layout of CatalogueTable t");

constexpr bool everyCoreKindHasOneTable()
{
    // With no table for a kind, coreTable() would dereference the end of the array; with two it
    // would take the first and never reach the second. The wire table's empty coreKind equals no
    // kind.
    for (const CoreKind kind : coreKinds)
        if (std::ranges::count(catalogueTables, std::optional(kind), &TableLayout::coreKind) != 1)
            return false;
    return true;
}
static_assert(everyCoreKindHasOneTable(), "each core kind has its table in catalogueTables");

// A member that no field fills would stay 0 and go into the design unnoticed.
constexpr bool fillsEachMemberOnce(const TableLayout& layout)
{
    // Counts the fields that point at this member: 0 leaves it unfilled, and with 2 the later
    // field would overwrite the earlier.
    const auto once = [&](auto member, auto CatalogueField::*kind) {
        return std::ranges::count(layout.fields, member, kind) == 1;
    };
    if (!layout.coreKind)
        return once(&WireData::dm, &CatalogueField::wire) && once(&WireData::g, &CatalogueField::wire) &&
               once(&WireData::diz, &CatalogueField::wire) &&
               std::ranges::none_of(layout.fields, [](const CatalogueField& f) { return f.core || f.text; });
    return once(&CoreData::Marka, &CatalogueField::text) && once(&CoreData::a, &CatalogueField::core) &&
           once(&CoreData::h, &CatalogueField::core) && once(&CoreData::c, &CatalogueField::core) &&
           once(&CoreData::b, &CatalogueField::core) && once(&CoreData::Sst, &CatalogueField::core) &&
           once(&CoreData::Gst, &CatalogueField::core) &&
           std::ranges::none_of(layout.fields, [](const CatalogueField& f) { return f.wire; });
}
static_assert(std::ranges::all_of(catalogueTables, fillsEachMemberOnce),
              "each member of a core or wire row comes from one field of its table");

std::optional<std::vector<CatalogueValue>> lookUpRow(TableCatalogue& catalogue, CatalogueTable table,
                                                     double key)
{
    const TableLayout& layout = tableLayout(table);
    auto row = catalogue.lookup(table, layout.keyField, key, allFields(table));
    // Both callers index the row by position in the layout, so its length is checked before they
    // see it.
    if (row)
        checkFieldCount(*row, layout.fields.size());
    return row;
}

} // namespace

std::string_view allFields(CatalogueTable table)
{
    // Built once, at the first call; the views handed out point into these strings, which stay
    // unchanged until the program ends. The wires give "11;22;33".
    static const auto lists = [] {
        std::array<std::string, catalogueTables.size()> lists;
        for (std::size_t t = 0; t < lists.size(); ++t)
            for (const CatalogueField& field : catalogueTables[t].fields)
                lists[t].append(lists[t].empty() ? "" : ";").append(field.name);
        return lists;
    }();
    return lists[static_cast<std::size_t>(table)];
}

CatalogueTable coreTable(CoreKind kind)
{
    // Found: every kind has its table.
    return std::ranges::find(catalogueTables, std::optional(kind), &TableLayout::coreKind)->table;
}

std::optional<CoreData> TableCatalogue::findCore(CoreKind kind, double key, char decimalSeparator)
{
    const CatalogueTable table = coreTable(kind);
    const auto row = lookUpRow(*this, table, key);
    if (!row)
        return std::nullopt;
    CoreData core;
    const auto fields = tableLayout(table).fields;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // A designation need not be a number, so it skips the numeric conversion below.
        if (fields[i].text) {
            core.*fields[i].text = catalogueText((*row)[i], decimalSeparator);
            continue;
        }
        const double number = catalogueNumber((*row)[i], decimalSeparator);
        if (fields[i].core)
            core.*fields[i].core = number;
    }
    return core;
}

std::optional<WireData> TableCatalogue::findWire(double key, char decimalSeparator)
{
    const auto row = lookUpRow(*this, CatalogueTable::wires, key);
    if (!row)
        return std::nullopt;
    WireData wire;
    const auto fields = tableLayout(CatalogueTable::wires).fields;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const double number = catalogueNumber((*row)[i], decimalSeparator);
        if (fields[i].wire)
            wire.*fields[i].wire = number;
    }
    return wire;
}
