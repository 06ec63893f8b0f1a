// The physical check of each design of a simulated sweep (psu-calc --sweep ... --simulate): the
// columns after the design's own, in the CSV table and as members of the JSON Lines record. A design
// that did not complete has none; a check that failed (a simulation that did not run to its end, a
// catalogue fault) has only correctedReason, the failure's text; a design that could not be corrected
// has the method's simulated output, correctedComplete false and the reason.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "calc/catalogue.h"
#include "sweep/sweep_csv.h"

// simulatedOutputVoltage (the method's design), correctedComplete, correctedMarka, correctedWs,
// correctedWs2, correctedDm1, correctedDm2, correctedC, correctedOutputVoltage, correctedTr,
// correctedReason, and the corrected design's ratings (rating_fields.h), each "rating" and its record
// name: ratingCapacitance, ratingCapacitorVoltage, ...
std::span<const std::string_view> sweepCheckColumns();

// The fields of those columns for `row`, checked on `catalogue` (the one its design was made on).
std::vector<SweepExtraField> sweepCheckFields(const SweepRow& row, Catalogue& catalogue);
