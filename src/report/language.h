// The language of what the calculation writes: the report's lines, its messages and the simulation's
// sections. The Russian texts are the source; English is looked up by them in one table
// (report_language.h), so that the calculation itself writes and shows only the Russian.
#pragma once

#include <optional>
#include <string_view>

enum class ReportLanguage { ru, en };

// "ru" or "en"; none for anything else.
std::optional<ReportLanguage> languageNamed(std::string_view name);
