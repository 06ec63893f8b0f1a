/*
 * Converts between command-line arguments and the contents of a design file, and merges the two
 * when both are given. A file that cannot be used ends in an exception whose type decides the exit
 * status. The merge fills only the gaps the flags leave, so a given flag wins, and a setting that
 * a sweep varies is left unset. Spelling the design out as flags again relies on that merge having
 * been done first.
 */
#include "cli/design_arguments.h"

#include <algorithm>
#include <tuple>

#include "base/shortest_number.h"
#include "calc/core_kinds.h"
#include "calc/mains.h"

namespace {

bool swept(const Arguments& a, SweptSetting setting)
{
    return std::any_of(a.sweeps.begin(), a.sweeps.end(),
                       [&](const SweepAxis& axis) { return axis.setting == setting; });
}

// Assigns even when the file's value is empty, so a setting that neither side gives stays unset.
template <class T> void takeUnless(bool given, std::optional<T>& flag, const std::optional<T>& file)
{
    if (!given)
        flag = file;
}

} // namespace

DesignFile designFileAt(const std::string& path)
{
    DesignFileReading reading = readDesignFile(path);
    if (reading.design)
        return std::move(*reading.design);
    // Without a design the reading must hold an error, which is dereferenced here unchecked.
    if (reading.error->kind == DesignFileError::Kind::unreadable)
        throw DesignFileUnreadable(reading.error->message);
    throw DesignFileUsageError(reading.error->message);
}

DesignFile designOfArguments(const Arguments& a, char decimalSeparator)
{
    DesignFile d;
    // An absent input is stored as an empty text, the same text CliHost starts from.
    for (const DesignInput& input : designInputs)
        d.inputs[input.box] = a.inputs[input.box].value_or("");
    d.decimalSeparator = decimalSeparator;
    d.searchStep = a.step;
    d.coreSearch = a.coreSearch;
    d.coreKind = a.coreKind;
    d.wireSearch = a.wireSearch;
    // Mains that no flag gives are stored as the default values themselves, so the saved design
    // states them in full.
    d.mainsVoltage = a.mainsVoltage.value_or(shortestNumber(mains::U1));
    d.mainsFrequency = a.mainsFrequency.value_or(mains::frequency);
    d.cores = a.cores;
    d.primaryWire = a.wire1;
    d.secondaryWire = a.wire2;
    d.language = a.language;
    return d;
}

void applyDesignFile(Arguments& flags, const DesignFile& file, const std::string& path)
{
    // The test is for presence, not content: an input flag holding an empty text still keeps the
    // file's value out.
    for (const DesignInput& input : designInputs)
        if (!flags.inputs[input.box] && !swept(flags, input.box))
            flags.inputs[input.box] = file.inputs[input.box];
    takeUnless(flags.step || swept(flags, SweptOption::step), flags.step, file.searchStep);
    takeUnless(flags.coreKind || swept(flags, SweptOption::coreKind), flags.coreKind, file.coreKind);
    // This check must come before the file's modes are taken over below: afterwards a manual
    // search from the file would look like one given by a flag and pass.
    if (!flags.sweeps.empty())
        for (const auto& [flag, given, fromFile] :
             {std::tuple("--core-search", flags.coreSearch.has_value(), file.coreSearch),
              std::tuple("--wire-search", flags.wireSearch.has_value(), file.wireSearch)})
            if (!given && fromFile == SearchMode::manual)
                throw DesignFileUsageError(
                    "the design file \"" + path +
                    "\" searches manually, and a sweep searches the catalogues: give " + flag + " auto");
    takeUnless(flags.coreSearch.has_value(), flags.coreSearch, file.coreSearch);
    takeUnless(flags.wireSearch.has_value(), flags.wireSearch, file.wireSearch);
    const bool voltageFromFile = !flags.mainsVoltage && !swept(flags, SweptOption::mainsVoltage);
    if (voltageFromFile)
        flags.mainsVoltage = file.mainsVoltage;
    if (!flags.mainsFrequency && !swept(flags, SweptOption::mainsFrequency))
        flags.mainsFrequency = file.mainsFrequency;
    if (!flags.decimalSeparator)
        flags.decimalSeparator = file.decimalSeparator;
    if (!flags.languageGiven)
        flags.language = file.language;
    // The voltage is checked only when it came from the file, so that the error names the file.
    // The separator must already be filled in above, since it is dereferenced here and decides how
    // the text is read.
    if (voltageFromFile)
        try {
            mainsSupplyOf(flags, *flags.decimalSeparator);
        } catch (const UsageError& error) {
            // The cut removes as many characters as the flag's name has, so the message of
            // mainsSupplyOf has to begin with that name; "mains.voltage" then stands in its place.
            throw DesignFileUsageError(
                "the design file \"" + path + "\": mains.voltage" +
                std::string(error.what()).substr(std::string_view("--mains-voltage").size()));
        }

    // A sweep never shows a dialog.
    if (!flags.sweeps.empty())
        return;
    if (flags.cores.empty())
        flags.cores = file.cores;
    takeUnless(flags.wire1.has_value(), flags.wire1, file.primaryWire);
    takeUnless(flags.wire2.has_value(), flags.wire2, file.secondaryWire);
}

std::vector<std::string> sweepDesignFlags(const Arguments& a)
{
    // Holds flag and value as separate, alternating entries. Settings that are unset, among them
    // those the sweep varies, are left out.
    std::vector<std::string> flags;
    const auto add = [&](std::string flag, std::string value) {
        flags.push_back(std::move(flag));
        flags.push_back(std::move(value));
    };
    for (const DesignInput& input : designInputs)
        if (a.inputs[input.box])
            add("--" + std::string(input.flag), *a.inputs[input.box]);
    if (a.step)
        add("--step", std::to_string(*a.step));
    if (a.coreKind)
        add("--core-kind", std::string(coreKindFacts(*a.coreKind).name));
    for (const auto& [flag, mode] :
         {std::pair("--core-search", a.coreSearch), std::pair("--wire-search", a.wireSearch)})
        if (mode)
            add(flag, *mode == SearchMode::manual ? "manual" : "auto");
    if (a.mainsVoltage)
        add("--mains-voltage", *a.mainsVoltage);
    if (a.mainsFrequency)
        add("--mains-frequency", shortestNumber(*a.mainsFrequency));
    if (a.decimalSeparator)
        add("--decimal-separator", std::string(1, *a.decimalSeparator));
    // The language always has a value, so it is passed even when neither a flag nor a file chose
    // it.
    add("--language", a.language == ReportLanguage::en ? "en" : "ru");
    return flags;
}
