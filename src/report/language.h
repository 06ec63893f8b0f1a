// The language of what the calculation writes: the report's lines, its messages and the simulation's
// sections. The Russian texts are the source; their English is looked up by them in tables
// (report_language.h, simulation/section_language.h) where a line is written or a message shown, so
// that the stages' code stays as it is.
#pragma once

#include <optional>
#include <string_view>

enum class ReportLanguage { ru, en };

// "ru" or "en"; none for anything else.
std::optional<ReportLanguage> languageNamed(std::string_view name);
