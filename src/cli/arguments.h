// The arguments of psu-calc: the main window's input texts and options, and the dialogs' answers.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "calc/calculation_host.h"
#include "calc/design_inputs.h"
#include "calc/design_state.h"
#include "report/language.h"
#include "sweep/sweep_plan.h"

class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class OutputFormat { text, json, csv };

struct Arguments {
    bool help = false;
    bool version = false;
    OutputFormat format = OutputFormat::text;
    bool formatGiven = false;
    PerInput<std::optional<std::string>> inputs; // --uo, --io, ... as design_inputs.h names them
    std::optional<int> step;
    std::optional<SearchMode> coreSearch;
    std::optional<CoreKind> coreKind;
    std::optional<SearchMode> wireSearch;
    std::vector<CoreBoxes> cores; // one per showing of the core dialog
    std::optional<WireBoxes> wire1, wire2;
    std::optional<char> decimalSeparator;
    ReportLanguage language = ReportLanguage::ru;
    bool languageGiven = false;
    std::optional<std::string> catalogue;
    std::optional<std::string> output;
    bool simulate = false;
    std::optional<std::string> netlist, methodNetlist;
    std::vector<SweepAxis> sweeps; // in the order given
    std::optional<unsigned> threads;
    std::optional<std::string> mainsVoltage; // the text, read with the decimal separator
    std::optional<double> mainsFrequency;
    std::optional<std::string> design;     // --design: its values where no flag gives one
    std::optional<std::string> saveDesign; // --save-design
};

// Whether parseArguments reads the file of --design: a sweep's worker process is given its values as
// flags instead, so that it sets up the coordinator's design whatever became of the file.
enum class DesignFileUse { read, alreadyInFlags };

// Throws UsageError with a message for the user; for --design also DesignFileUsageError and
// DesignFileUnreadable (cli/design_arguments.h).
Arguments parseArguments(const std::vector<std::string>& args,
                         DesignFileUse designFile = DesignFileUse::read);

extern const char* const usageText;

// The mains of --mains-voltage and --mains-frequency (absent: 220 V, 50 Hz), the voltage's text read
// as an input's with the decimal separator. A text that is not a number is a UsageError; a voltage
// outside 100...250 V is left to the run's input check.
MainsSupply mainsSupplyOf(const Arguments& arguments, char decimalSeparator);
