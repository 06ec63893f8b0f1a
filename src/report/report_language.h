// The English beside every Russian text the calculation writes, in tables of {Russian, English} pairs
// keyed by the Russian text, as a translation catalogue is by its source texts. Every choice of
// language goes through these functions; a text the tables do not hold stays as it is.
//
// A report label that pads its words to put the quantity's name in a column ("Ток нагрузки    Io=")
// has its English words padded to the same column, so that an English report lines up with the
// Russian quantity by quantity; where the English words are longer, one space parts them from the name.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "report/language.h"

struct TextPair {
    std::string_view ru, en;
};

// A whole text in `language`: a heading, a unit suffix, a message.
std::string inLanguage(std::string_view russian, ReportLanguage language);

// A report label in `language`, its name in the Russian label's column.
std::string labelInLanguage(std::string_view russianLabel, ReportLanguage language);

// The English of a whole text and of a report label, as views of constant tables valid for the whole
// run; a text the tables do not hold stays as it is.
std::string_view englishView(std::string_view russian);
std::string_view englishLabelView(std::string_view russianLabel);

// The same texts without a copy, for a line built in one string. A Russian report, the usual one, asks
// no table.
inline std::string_view inLanguageView(std::string_view russian, ReportLanguage language)
{
    return language == ReportLanguage::en ? englishView(russian) : russian;
}
inline std::string_view labelInLanguageView(std::string_view russianLabel, ReportLanguage language)
{
    return language == ReportLanguage::ru ? russianLabel : englishLabelView(russianLabel);
}

// Every pair of the tables, for the checks that the English is ASCII.
std::span<const TextPair> wholeTexts();
std::span<const TextPair> labelTexts();
