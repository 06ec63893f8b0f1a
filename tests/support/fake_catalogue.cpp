/*
 * Answers catalogue lookups from a map that the test fills through chained calls, and logs each
 * question so that the test can check what was asked.
 */
#include "support/fake_catalogue.h"

FakeCatalogue& FakeCatalogue::withRow(CatalogueTable table, double key, std::vector<CatalogueValue> values)
{
    rows[{table, key}] = std::move(values);
    return *this;
}

FakeCatalogue& FakeCatalogue::withCore(CatalogueTable table, double key, const std::string& Marka, double a,
                                       double h, double c, double b, double Sst, double Gst)
{
    // By position: Marka is field 1, a to c are 2 to 4, b is 7, Sst is 8 and Gst is 11.
    std::vector<CatalogueValue> values{Marka, a, h, c, 0.0, 0.0, b, Sst, 0.0, 0.0, Gst};
    if (table == CatalogueTable::plateCores)
        values.emplace_back(0.0);
    return withRow(table, key, std::move(values));
}

FakeCatalogue& FakeCatalogue::withWire(double key, double dm, double g, double diz)
{
    return withRow(CatalogueTable::wires, key, {dm, g, diz});
}

std::optional<std::vector<CatalogueValue>>
FakeCatalogue::lookup(CatalogueTable table, std::string_view keyField, double key, std::string_view fieldList)
{
    // Logged before the search, so a lookup that finds nothing is recorded too.
    lookups.push_back({table, std::string(keyField), key, std::string(fieldList)});
    const auto row = rows.find({table, key});
    if (row == rows.end())
        return std::nullopt;
    // The whole stored row, whatever the field list names.
    return row->second;
}
