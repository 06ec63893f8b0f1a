// The values of a found catalogue row as the calculation takes them: a designation field to text,
// every other field to a number. A number stored as text is converted like a typed one; a stored
// infinity counts as the overflow of the text it was made from.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "catalogue/table_catalogue.h"

std::string catalogueText(const CatalogueValue& value, char decimalSeparator);
double catalogueNumber(const CatalogueValue& value, char decimalSeparator);

// A PlatformError unless the row holds as many values as fields were asked for.
void checkFieldCount(const std::vector<CatalogueValue>& row, std::size_t fieldCount);
