// A run as one JSON object: the record of psu-calc's --format json, and without its report lines a
// JSON Lines record of one design among many. The record is plain data, so that the report needs
// nothing of the calculation; numbers are written in the shortest text that reads back as the same
// double (a negative zero as -0.0, with its sign), and none is NaN or infinite.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct RecordedNumber {
    std::string_view name;
    double value;
    std::string_view unit;
};

struct RecordedMessage {
    std::string_view kind; // "information", "warning", "error", "platform-error"
    std::string text;
};

struct RecordedOptions {
    int searchStep;
    std::string_view coreSearch, coreKind, wireSearch; // "manual" | "automatic", "plate" | "tape"
};

// A design of a sweep that ended where a data dialog would have been shown: the dialog ("core",
// "primary-wire", "secondary-wire") and the key that the catalogue lacked.
struct RecordedDataRequest {
    std::string_view dialog;
    std::string_view key; // "SstSok12", "Spr11", "Spr22"
    double value;
};

// The corrected design of the physical check: whether it was found (and why not), its designation,
// its numbers, and its simulated figures.
struct RecordedCorrection {
    bool complete = false;
    std::string reason;
    std::string Marka;
    std::vector<RecordedNumber> numbers;
    std::vector<RecordedNumber> simulation;
};

// A member after the others at the record's top level: a simulated sweep's columns.
struct RecordedMember {
    std::string_view name;
    std::variant<double, bool, std::string> value;
};

struct RunRecord {
    std::string_view endingKind; // "complete", "stopped", "input-error", "platform-error", "needs-data"
    int exitStatus = 0;
    std::optional<RecordedDataRequest> needsData;
    std::vector<RecordedMessage> messages;
    std::vector<RecordedNumber> inputs; // the converted ones, in box order; then the mains, always
    std::optional<RecordedOptions> options;
    std::vector<RecordedNumber> design; // the assigned ones, in record order
    std::optional<std::string> Marka;
    std::optional<std::vector<RecordedNumber>> simulation;
    std::optional<RecordedCorrection> correctedDesign;
    std::optional<std::vector<RecordedNumber>> ratings;
    std::vector<RecordedMember> members;
    std::optional<std::vector<std::string>> report;
};

inline constexpr std::string_view recordFormat = "psu-calc/1";

// One line of JSON without a line break; a text that is not valid UTF-8 has U+FFFD in place of each
// bad sequence (validUtf8). A NaN or infinite number is a PlatformError.
std::string jsonRecord(const RunRecord& record);
