/*
 * Flattens a finished run into a RunRecord without changing the outcome. Inputs are taken through
 * their optionals and design quantities through their assigned state, so a run that ended early
 * gives a shorter record, not one padded with zeros. The options and the mains are recorded
 * however the run ended.
 */
#include "calc/run_record.h"

#include "calc/core_kinds.h"
#include "calc/design_fields.h"
#include "calc/design_inputs.h"

namespace {

std::string_view searchName(SearchMode mode)
{
    return mode == SearchMode::manual ? "manual" : "automatic";
}

void addInput(std::vector<RecordedNumber>& inputs, std::string_view name, const std::optional<double>& value)
{
    if (value)
        inputs.push_back({name, *value, ""});
}

} // namespace

std::string_view endingName(const Ending& ending)
{
    switch (ending.kind) {
    case Ending::complete:
        return "complete";
    case Ending::stopped:
        return ending.messageKind == MessageKind::inputError ? "input-error" : "stopped";
    case Ending::platformError:
        // Leaves the switch for the shared return below, so the function also returns a name if
        // the kind matches no case.
        break;
    }
    return "platform-error";
}

RunRecord runRecord(const RunOutcome& outcome)
{
    const DesignState& s = outcome.design;
    RunRecord record;
    record.endingKind = endingName(outcome.ending);
    for (const DesignInput& input : designInputs)
        addInput(record.inputs, input.name, s.converted.*input.converted);
    // The mains comes with the options, before anything can end the run.
    record.inputs.push_back({"mainsVoltage", s.options.mains.voltage, ""});
    record.inputs.push_back({"mainsFrequency", s.options.mains.frequency, ""});
    // The options are read first of all, before anything can end the run.
    record.options =
        RecordedOptions{s.options.searchStep, searchName(s.options.coreSearch),
                        coreKindFacts(s.options.coreKind).name, searchName(s.options.wireSearch)};
    // Each table entry holds a pointer to member, so the order of the record follows the table,
    // not the order in which the run assigned the values.
    for (const DesignField& field : designFields())
        if ((s.*field.member).assigned())
            record.design.push_back({field.name, s.*field.member, field.unit});
    // Marka is recorded only once Gst is assigned; otherwise the record keeps its own initial
    // Marka.
    if (s.Gst.assigned())
        record.Marka = s.Marka;
    return record;
}
