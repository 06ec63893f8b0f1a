// A sweep's rows as a CSV table (RFC 4180: fields separated by commas, a field that holds a comma,
// a quote or a line break in quotes with its quotes doubled, CR LF after each record; UTF-8), with a
// header row of the column names. Numbers are in the shortest text that reads back as the same
// double; a quantity that the design never assigned is an empty field; a text's bytes that are not
// UTF-8 are U+FFFD, as in the JSON record.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "sweep/sweep_run.h"

// Uo, Io, Kz, Upr, searchStep, coreKind, ending, message, Marka, a, b, Gst, ws, ws2, Spr11, Spr22, dm1,
// dm2, Gm1, Gm2, Psym, tr, KPDtr, Oshtr, C, U2, mainsVoltage, mainsFrequency.
std::span<const std::string_view> sweepCsvColumns();

// A field after the design's own columns (a simulated sweep's check): empty, a number, a yes or no
// ("true", "false"), or a text.
using SweepExtraField = std::variant<std::monostate, double, bool, std::string>;

// With `extraColumns` after the design's own; a record with as many extra fields.
std::string sweepCsvHeader(std::span<const std::string_view> extraColumns = {});
std::string sweepCsvRecord(const SweepRow& row, std::span<const SweepExtraField> extra = {});

// The fields of the row's record as texts, unquoted, in column order; and a record of such fields.
std::vector<std::string> sweepCsvFields(const SweepRow& row);
std::string csvRecord(const std::vector<std::string>& fields);
