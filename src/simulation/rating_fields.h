// The parts list of the corrected design (part_ratings.h) in one table, which every output reads:
// psu-calc's section "Выбор элементов" and its JSON member "ratings", and the window's parts list.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "report/language.h"
#include "simulation/part_ratings.h"

struct RatingField {
    // The figure, or for a standard part the value chosen; none where no standard value covers it.
    std::optional<double> (*value)(const PartRatings&);
    std::string_view recordName; // the JSON member
    std::string_view recordUnit;
    std::string_view label, name, unit; // in the text section, Russian
    int digits;
    // For a standard part: the figure it is chosen for, whose margin the line shows.
    const Rating* (*rating)(const PartRatings&) = nullptr;
};

std::span<const RatingField> ratingFields();

// The section's lines: the heading, one line per field, and a warning where the windings would run
// hotter than their enamel allows.
std::vector<std::string> ratingLines(const PartRatings& ratings, char decimalSeparator,
                                     ReportLanguage language = ReportLanguage::ru);
// That warning: empty where the windings stay within their enamel's class.
std::string overheatingWarning(const PartRatings& ratings, char decimalSeparator,
                               ReportLanguage language = ReportLanguage::ru);

// Why there is no parts list: the design could not be corrected.
inline constexpr const char* noRatingsText = "Выбор элементов невозможен: нет исправленного расчета.";
