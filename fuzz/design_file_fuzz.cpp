// The design file's reader over any bytes: never a crash, and either a design or an error whose
// message names the file, never both. A design it reads is one a file can keep, and its text reads
// back as the same design, the same text. The same bytes as the texts of a design (any bytes, valid
// UTF-8 or not): a design that a file can keep reads back the same; one that it cannot is named.
#include <cstdint>
#include <stdexcept>
#include <string>

#include "design/design_file.h"
#include "fuzz_support.h"

namespace {

using fuzz::require;
using fuzz::shown;

const std::string name = "fuzzed.psud";

void requireReadsBack(const DesignFile& design, const std::string& what)
{
    const std::string text = designFileText(design);
    const DesignFileReading back = parseDesignFile(text, name);
    require(back.design.has_value(),
            [&] { return what + ": its text does not read back: " + back.error->message; });
    require(*back.design == design, [&] { return what + ": reads back as another design: " + shown(text); });
    require(designFileText(*back.design) == text, [&] { return what + ": another text the second time"; });
}

DesignFile designOf(fuzz::Input& input)
{
    DesignFile d;
    for (std::string& text : d.inputs)
        text = input.text(12);
    d.decimalSeparator = input.byte() % 2 ? ',' : '.';
    const std::uint8_t options = input.byte();
    if (options & 1)
        d.searchStep = 1 + input.byte() % 6; // 6 is out of range
    if (options & 2)
        d.coreSearch = options & 4 ? SearchMode::manual : SearchMode::automatic;
    if (options & 8)
        d.coreKind = options & 16 ? CoreKind::tape : CoreKind::plate;
    if (options & 32)
        d.wireSearch = options & 64 ? SearchMode::manual : SearchMode::automatic;
    d.mainsVoltage = input.text(8);
    d.mainsFrequency = options & 128 ? 60 : 50;
    for (std::size_t cores = input.byte() % 4; cores > 0; --cores)
        d.cores.push_back({input.text(12), input.text(4), input.text(4), input.text(4), input.text(4),
                           input.text(4), input.text(4)});
    const std::uint8_t wires = input.byte();
    if (wires & 1)
        d.primaryWire = WireBoxes{input.text(6), input.text(6), input.text(6)};
    if (wires & 2)
        d.secondaryWire = WireBoxes{input.text(6), input.text(6), input.text(6)};
    d.language = wires & 4 ? ReportLanguage::en : ReportLanguage::ru;
    return d;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const DesignFileReading reading = parseDesignFile(bytes, name);
    require(reading.design.has_value() != reading.error.has_value(), "a design and an error, or neither");
    if (reading.error)
        require(reading.error->message.find("\"" + name + "\"") != std::string::npos,
                [&] { return "a message without the file's name: " + reading.error->message; });
    if (reading.design) {
        require(!designFileProblem(*reading.design), [&] { return "read a design that no file can keep"; });
        requireReadsBack(*reading.design, "a design read");
    }

    fuzz::Input input(data, size);
    const DesignFile typed = designOf(input);
    if (const auto problem = designFileProblem(typed)) {
        require(!problem->empty(), "a problem without words");
        bool refused = false;
        try {
            writeDesignFile("/nonexistent-folder/never.psud", typed);
        } catch (const std::invalid_argument&) {
            refused = true;
        } catch (...) {
        }
        require(refused, [&] { return "a design with a problem written: " + *problem; });
    } else {
        requireReadsBack(typed, "a typed design");
    }
    return 0;
}
