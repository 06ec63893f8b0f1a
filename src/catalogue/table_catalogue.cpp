#include "catalogue/table_catalogue.h"

#include <array>

#include "catalogue/catalogue_values.h"

namespace {

constexpr TableLayout plateCores{"magprovod.DB", "STANDARD1", "SstSok", "1;2;3;4;5;6;7;8;9;10;11;12"};
constexpr TableLayout wires{"namotochnij provod PEL.DB", "STANDARD3", "Rassech", "11;22;33"};
constexpr TableLayout tapeCores{"magnitoPL.db", "STANDARD4", "SstSok", "1;2;3;4;5;6;7;8;9;10;11"};

std::size_t fieldCount(const TableLayout& layout)
{
    std::size_t count = 1;
    for (char ch : layout.fields)
        count += ch == ';' ? 1 : 0;
    return count;
}

std::optional<std::vector<CatalogueValue>> lookUpRow(TableCatalogue& catalogue, CatalogueTable table,
                                                     double key)
{
    const TableLayout& layout = tableLayout(table);
    auto row = catalogue.lookup(table, layout.keyField, key, layout.fields);
    if (row)
        checkFieldCount(*row, fieldCount(layout));
    return row;
}

} // namespace

const TableLayout& tableLayout(CatalogueTable table)
{
    switch (table) {
    case CatalogueTable::Table1:
        return plateCores;
    case CatalogueTable::Table2:
        return wires;
    case CatalogueTable::Table3:
        break;
    }
    return tapeCores;
}

CatalogueTable coreTable(CoreKind kind)
{
    return kind == CoreKind::plate ? CatalogueTable::Table1 : CatalogueTable::Table3;
}

std::optional<CoreData> TableCatalogue::findCore(CoreKind kind, double key, char decimalSeparator)
{
    const auto row = lookUpRow(*this, coreTable(kind), key);
    if (!row)
        return std::nullopt;
    std::array<double, 13> field{}; // field[n] holds field "n"
    for (std::size_t n = 2; n <= row->size(); ++n)
        field[n] = catalogueNumber((*row)[n - 1], decimalSeparator);
    CoreData core;
    core.Marka = catalogueText((*row)[0], decimalSeparator);
    core.a = field[2];
    core.h = field[3];
    core.c = field[4];
    core.b = field[7];
    core.Sst = field[8];
    core.Gst = field[11];
    return core;
}

std::optional<WireData> TableCatalogue::findWire(double key, char decimalSeparator)
{
    const auto row = lookUpRow(*this, CatalogueTable::Table2, key);
    if (!row)
        return std::nullopt;
    WireData wire;
    wire.dm = catalogueNumber((*row)[0], decimalSeparator);
    wire.g = catalogueNumber((*row)[1], decimalSeparator);
    wire.diz = catalogueNumber((*row)[2], decimalSeparator);
    return wire;
}
