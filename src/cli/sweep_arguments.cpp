/*
 * Reads the text of the sweep flags and refuses combinations that a sweep cannot honour.
 * parseSweepFlag and parseThreads each judge one value, while checkSweepArguments compares flags
 * with each other and so needs them all read first. It may also change the format it was given.
 * SweepError from the plan's code leaves here as UsageError, with the flag's name in front.
 */
#include "cli/sweep_arguments.h"

#include <charconv>

SweepAxis parseSweepFlag(const std::string& value)
{
    try {
        return parseSweepAxis(value);
    } catch (const SweepError& error) {
        throw UsageError(std::string("--sweep ") + error.what());
    }
}

unsigned parseThreads(const std::string& value)
{
    unsigned threads = 0;
    // from_chars stops at the first character it cannot use, so end must also be the end of the
    // text: "8x" gives 8 but is refused. Empty text, a sign or an overflow sets error.
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), threads);
    if (error != std::errc() || end != value.data() + value.size() || threads < 1 || threads > 1024)
        throw UsageError("--threads must be a number of threads, 1...1024, not '" + value + "'");
    return threads;
}

namespace {

// The flag whose value a swept setting replaces, and whether it was given.
bool alsoGiven(const Arguments& a, SweptSetting setting)
{
    if (const std::optional<InputBox> input = setting.input())
        return a.inputs[*input].has_value();
    if (setting == SweptOption::step)
        return a.step.has_value();
    if (setting == SweptOption::mainsVoltage)
        return a.mainsVoltage.has_value();
    if (setting == SweptOption::mainsFrequency)
        return a.mainsFrequency.has_value();
    // Reached by whatever setting the tests above did not match, so a new SweptOption needs its
    // own test before this line.
    return a.coreKind.has_value();
}

} // namespace

void checkSweepArguments(Arguments& parsed)
{
    if (parsed.sweeps.empty()) {
        if (parsed.format == OutputFormat::csv)
            throw UsageError("--format csv writes the rows of a sweep: give --sweep");
        if (parsed.threads)
            throw UsageError("--threads is for a sweep: give --sweep");
        return;
    }
    // Must come before the text test: formatGiven lets an explicit text through to be refused
    // there.
    if (!parsed.formatGiven)
        parsed.format = OutputFormat::csv;
    if (parsed.format == OutputFormat::text)
        throw UsageError("a sweep writes --format csv or json, not text");
    if (!parsed.cores.empty() || parsed.wire1 || parsed.wire2)
        throw UsageError("--core, --wire1 and --wire2 answer data dialogs, which a sweep never shows");
    if (parsed.coreSearch == SearchMode::manual || parsed.wireSearch == SearchMode::manual)
        throw UsageError("a sweep searches the catalogues: --core-search and --wire-search must be auto");
    if (parsed.output)
        throw UsageError("--output writes the report of one design, and a sweep has none");
    for (const SweepAxis& axis : parsed.sweeps) {
        const std::string name(settingName(axis.setting));
        if (alsoGiven(parsed, axis.setting))
            throw UsageError("--" + name + " and --sweep " + name + "=... both set " + name);
    }
    try {
        // Built only for what its constructor throws, then discarded; the sweep makes its own plan
        // from the real settings.
        SweepPlan(DesignSettings{}, parsed.sweeps, '.');
    } catch (const SweepError& error) {
        throw UsageError(std::string("--sweep: ") + error.what());
    }
}
