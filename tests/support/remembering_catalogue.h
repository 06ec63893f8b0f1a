// A catalogue that asks another one each question once and then answers from memory: for the tests
// and benchmarks that run many designs on read-only data through the SQLite store, where opening the
// database again for every found row would cost more than the designs themselves. The programs read
// the file into memory instead (MemoryCatalogue).
#pragma once

#include <map>
#include <string>
#include <tuple>

#include "catalogue/table_catalogue.h"

class RememberingCatalogue : public TableCatalogue {
public:
    explicit RememberingCatalogue(TableCatalogue& source) : source_(source) {}

    std::optional<std::vector<CatalogueValue>> lookup(CatalogueTable table, std::string_view keyField,
                                                      double key, std::string_view fieldList) override;

private:
    using Question = std::tuple<CatalogueTable, std::string, double, std::string>;
    TableCatalogue& source_;
    std::map<Question, std::optional<std::vector<CatalogueValue>>> answers_;
};
