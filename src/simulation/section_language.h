// The English of the simulation's sections, the corrected design and the parts list, beside the
// Russian that the sections are written in (report_language.h holds the report's own texts).
//   sectionText      a whole text: a heading, a field's label, name or unit, a notice
//   sentenceText     a sentence the check composed with its numbers and names (why a design could not
//                    be corrected, why a part has no standard value, a warning): each Russian phrase
//                    of it replaced by its English, the numbers and the core's designation as they are
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "report/report_language.h"

std::string sectionText(std::string_view russian, ReportLanguage language);
std::string sentenceText(std::string russian, ReportLanguage language);

// Every pair, for the checks that the English is ASCII.
std::span<const TextPair> sectionTexts();
std::span<const TextPair> sentencePhrases();
