/*
 * Looks a question up in its own map first and passes it to the source only when it is new.
 */
#include "support/remembering_catalogue.h"

std::optional<std::vector<CatalogueValue>> RememberingCatalogue::lookup(CatalogueTable table,
                                                                        std::string_view keyField, double key,
                                                                        std::string_view fieldList)
{
    Question question{table, std::string(keyField), key, std::string(fieldList)};
    const auto known = answers_.find(question);
    if (known != answers_.end())
        return known->second;
    auto answer = source_.lookup(table, keyField, key, fieldList);
    // An empty answer is kept as well, so a row that does not exist is also asked for only once.
    answers_.emplace(std::move(question), answer);
    return answer;
}
