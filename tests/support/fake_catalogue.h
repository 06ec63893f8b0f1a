// A catalogue whose rows the test sets, and which records every lookup.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/table_catalogue.h"

struct RecordedLookup {
    CatalogueTable table;
    std::string keyField;
    double key;
    std::string fieldList;
};

class FakeCatalogue : public TableCatalogue {
public:
    std::map<std::pair<CatalogueTable, double>, std::vector<CatalogueValue>> rows;
    std::vector<RecordedLookup> lookups;

    FakeCatalogue& withRow(CatalogueTable table, double key, std::vector<CatalogueValue> values);

    // A core row: fields "1" to "12" (plate) or "11" (tape), the unused ones 0.
    FakeCatalogue& withCore(CatalogueTable table, double key, const std::string& Marka, double a, double h,
                            double c, double b, double Sst, double Gst);

    FakeCatalogue& withWire(double key, double dm, double g, double diz);

    std::optional<std::vector<CatalogueValue>> lookup(CatalogueTable table, std::string_view keyField,
                                                      double key, std::string_view fieldList) override;
};
