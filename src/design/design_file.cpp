/*
 * Turns a design into JSON text and back, refusing whatever would not survive the round trip. On
 * the way in, readDesignFile collects the bytes under a size limit and hands them to
 * parseDesignFile, which checks size, syntax, format and repeated members in that order before
 * designOf fills the DesignFile; a fault found there is thrown as MemberFault and becomes an error
 * value at the end of parseDesignFile. On the way out, writeDesignFile has designFileProblem test
 * the design before designFileText builds the text. Tables of member names and member pointers are
 * shared by reading, writing, checking and comparing, so that these agree on the boxes of cores
 * and wires.
 */
#include "design/design_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

#include "base/safe_file_writer.h"
#include "base/shortest_number.h"
#include "calc/calculation_host.h"
#include "calc/core_kinds.h"
#include "calc/mains.h"
#include "report/utf8_text.h"

namespace {

using Json = nlohmann::ordered_json;

// The part of "format" before the version number. A text that starts with it but differs from
// designFileFormat is sorted by what follows the slash.
constexpr std::string_view formatFamily = "psu-design/";

// The members of a box's texts, by the names of the design record (the JSON record's "design").
struct CoreMember {
    const char* name;
    std::string CoreBoxes::*text;
};
// Reading, checking, writing and comparing a core loop over this table, and its order is the order
// of the members in the written file. A box added here must also join the list of names that
// designOf passes to onlyMembers for a core, or files written with it would be refused when read.
constexpr CoreMember coreMembers[] = {
    {"Marka", &CoreBoxes::marka}, {"a", &CoreBoxes::a},     {"h", &CoreBoxes::h},    {"c", &CoreBoxes::c},
    {"b", &CoreBoxes::b},         {"Sst", &CoreBoxes::Sst}, {"Gst", &CoreBoxes::Gst}};
struct WireMember {
    const char* name;
    std::string WireBoxes::*text;
};
// As with the cores, the names are repeated in wireOf's call of onlyMembers and must stay the same
// in both places.
constexpr WireMember wireMembers[] = {{"dm", &WireBoxes::dm}, {"g", &WireBoxes::g}, {"diz", &WireBoxes::diz}};

struct WindingMember {
    const char* name;
    std::optional<WireBoxes> DesignFile::*boxes;
};
// Points at the optional itself, not at its boxes, so that a loop can tell a winding without wire
// boxes from one whose boxes hold empty texts.
constexpr WindingMember windingMembers[] = {{"primary", &DesignFile::primaryWire},
                                            {"secondary", &DesignFile::secondaryWire}};

// The words must be those that designOf's search lambda accepts, or a saved design could not be
// read back.
const char* searchName(SearchMode mode)
{
    return mode == SearchMode::manual ? "manual" : "automatic";
}

const char* languageName(ReportLanguage language)
{
    return language == ReportLanguage::en ? "en" : "ru";
}

// Compared exactly, without a tolerance: 50 and 50.0 in the JSON give the same double and match,
// while 50.1 does not, nor does a NaN, which equals nothing.
bool frequencyOffered(double frequency)
{
    return std::find(std::begin(mains::frequencies), std::end(mains::frequencies), frequency) !=
           std::end(mains::frequencies);
}

// Why a text cannot be kept, or none.
std::optional<std::string> textProblem(std::string_view text)
{
    // First, because the count below relies on well-formed sequences.
    if (!isUtf8(text))
        return "is not UTF-8";
    std::size_t characters = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Tabs and line breaks are refused too. The test cannot hit the inside of a longer
        // character, whose bytes are all 0x80 or above.
        if (byte < 0x20 || byte == 0x7F)
            return "holds a control character";
        // Bytes of the form 10xxxxxx continue a character and are not counted, so the limit is in
        // code points, not bytes: "é" is C3 A9, where C3 counts 1 and A9 counts 0.
        characters += (byte & 0xC0) != 0x80 ? 1 : 0;
    }
    if (characters > designTextLimit)
        return "is longer than " + std::to_string(designTextLimit) + " characters";
    return std::nullopt;
}

// A fault of a member, named by its place: "inputs.Uo", "cores[1].a".
struct MemberFault {
    std::string text;
};

std::string jsonQuoted(std::string_view text)
{
    // Made valid first, because dump() throws on a string that is not UTF-8, and a file's path may
    // hold any bytes. The dump adds the quotes and escapes line breaks, which keeps a message on
    // one line.
    return Json(validUtf8(text)).dump();
}

// Checked access to the parsed JSON. Each check either returns the value or throws MemberFault
// with the place given by the caller, so designOf needs no error handling of its own. The class
// has no state; the references it returns point into the JSON tree and last as long as that does.
class Reader {
public:
    // `object` must already be known to be a JSON object, which is why callers pass it through
    // object() first.
    const Json& member(const Json& object, const std::string& place, const char* name) const
    {
        const auto found = object.find(name);
        if (found == object.end())
            throw MemberFault{joined(place, name) + " is missing"};
        return *found;
    }

    const Json& object(const Json& value, const std::string& place) const
    {
        if (!value.is_object())
            throw MemberFault{place + " must be an object {...}"};
        return value;
    }

    // Every member of `value` is one of `names`.
    void onlyMembers(const Json& value, const std::string& place,
                     std::initializer_list<const char*> names) const
    {
        // Callers run this before they read the members, so a misspelt name is reported itself
        // rather than as the absence of the right one: with "Oi" typed for "Io", the message is
        // "inputs.Oi is not a member of a design file", not "inputs.Io is missing".
        for (const auto& item : value.items()) {
            const std::string& key = item.key();
            if (std::none_of(names.begin(), names.end(), [&](const char* name) { return key == name; }))
                throw MemberFault{joined(place, key.c_str()) + " is not a member of a design file"};
        }
    }

    std::string text(const Json& value, const std::string& place) const
    {
        if (!value.is_string())
            throw MemberFault{place + " must be a text \"...\""};
        const std::string& text = value.get_ref<const std::string&>();
        if (const std::optional<std::string> problem = textProblem(text))
            throw MemberFault{place + ' ' + *problem};
        return text;
    }

    // One of `names`, the index of the one it is.
    std::size_t choice(const Json& value, const std::string& place,
                       std::initializer_list<std::string_view> names) const
    {
        // Collects the names passed over, so that the list is complete by the time none has
        // matched. A value that is not a string, null included, matches nothing and ends in the
        // same message.
        std::string list;
        std::size_t i = 0;
        for (const std::string_view name : names) {
            if (value.is_string() && value.get_ref<const std::string&>() == name)
                return i;
            // Nothing before the first name, " or " before the last, a comma before those between:
            // two names give "ru" or "en", three would give "a", "b" or "c", each in its quotes.
            list += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + jsonQuoted(name);
            ++i;
        }
        throw MemberFault{place + " must be " + list + ", not " + value.dump()};
    }

    static std::string joined(const std::string& place, const char* name)
    {
        return place.empty() ? std::string(name) : place + '.' + name;
    }
};

// Both kinds of fault are named under `place`, for example "wires.primary.dm". All three boxes
// must be present, though any may be an empty text.
WireBoxes wireOf(const Reader& r, const Json& value, const std::string& place)
{
    r.onlyMembers(r.object(value, place), place, {"dm", "g", "diz"});
    WireBoxes boxes;
    for (const WireMember& m : wireMembers)
        boxes.*m.text = r.text(r.member(value, place, m.name), Reader::joined(place, m.name));
    return boxes;
}

// Builds the design member by member and stops at the first fault, so a file with several reports
// one at a time. `root` must be an object, which parseDesignFile has made sure of by finding
// "format" in it. The members of "options" and "wires" may be absent and then stay unset in the
// design; everything else is required, "options" and "wires" themselves included.
DesignFile designOf(const Json& root)
{
    const Reader r;
    DesignFile d;
    r.onlyMembers(root, "",
                  {"format", "language", "decimalSeparator", "inputs", "mains", "options", "cores", "wires"});
    d.language = r.choice(r.member(root, "", "language"), "language", {"ru", "en"}) == 0 ? ReportLanguage::ru
                                                                                         : ReportLanguage::en;
    d.decimalSeparator =
        r.choice(r.member(root, "", "decimalSeparator"), "decimalSeparator", {".", ","}) == 0 ? '.' : ',';

    const Json& inputs = r.object(r.member(root, "", "inputs"), "inputs");
    r.onlyMembers(inputs, "inputs", {"Uo", "Io", "Kz", "Upr"});
    static_assert(inputCount == 4, "the inputs' names are those of designInputs");
    // The table gives both the member's name and the slot in `inputs`, so the order in the file
    // does not matter.
    for (const DesignInput& input : designInputs) {
        const std::string name(input.name);
        d.inputs[input.box] = r.text(r.member(inputs, "inputs", name.c_str()), "inputs." + name);
    }

    const Json& mainsValue = r.object(r.member(root, "", "mains"), "mains");
    r.onlyMembers(mainsValue, "mains", {"voltage", "frequency"});
    d.mainsVoltage = r.text(r.member(mainsValue, "mains", "voltage"), "mains.voltage");
    const Json& frequency = r.member(mainsValue, "mains", "frequency");
    // The type is tested first, since get<double>() throws a library exception on a text, and
    // parseDesignFile expects a MemberFault from here.
    if (!frequency.is_number() || !frequencyOffered(frequency.get<double>())) {
        std::string list;
        for (const double f : mains::frequencies)
            list += (list.empty() ? "" : " or ") + shortestNumber(f);
        throw MemberFault{"mains.frequency must be the number " + list + ", not " + frequency.dump()};
    }
    d.mainsFrequency = frequency.get<double>();

    const Json& options = r.object(r.member(root, "", "options"), "options");
    r.onlyMembers(options, "options", {"searchStep", "coreSearch", "coreKind", "wireSearch"});
    if (const auto step = options.find("searchStep"); step != options.end()) {
        // 3.0 is refused, being a floating-point number to the JSON library. The range is tested
        // before the narrowing to int, so a large number cannot wrap into a valid step;
        // 18446744073709551615 becomes -1 as a long long and falls below the first step.
        if (!step->is_number_integer() || step->get<long long>() < option_button::firstStep ||
            step->get<long long>() > option_button::lastStep)
            throw MemberFault{"options.searchStep must be a whole number " + option_button::stepChoices() +
                              ", not " + step->dump()};
        d.searchStep = static_cast<int>(step->get<long long>());
    }
    // Leaves `mode` unset when the member is absent, which is how the file says that no button of
    // the group was checked.
    const auto search = [&](const char* name, std::optional<SearchMode>& mode) {
        if (const auto found = options.find(name); found != options.end())
            mode = r.choice(*found, Reader::joined("options", name), {"manual", "automatic"}) == 0
                       ? SearchMode::manual
                       : SearchMode::automatic;
    };
    search("coreSearch", d.coreSearch);
    search("wireSearch", d.wireSearch);
    if (const auto kind = options.find("coreKind"); kind != options.end()) {
        static_assert(coreKinds.size() == 2, "the core kinds' names below are those of coreKinds");
        const std::size_t k = r.choice(*kind, "options.coreKind",
                                       {coreKindFacts(coreKinds[0]).name, coreKindFacts(coreKinds[1]).name});
        d.coreKind = coreKinds[k];
    }

    const Json& cores = r.member(root, "", "cores");
    if (!cores.is_array())
        throw MemberFault{"cores must be a list [...] of the core dialog's boxes"};
    // An empty list is valid and gives no cores. The order is kept, because it is the order of the
    // dialog's showings.
    for (std::size_t i = 0; i < cores.size(); ++i) {
        const std::string place = "cores[" + std::to_string(i) + "]";
        const Json& core = r.object(cores[i], place);
        r.onlyMembers(core, place, {"Marka", "a", "h", "c", "b", "Sst", "Gst"});
        CoreBoxes boxes;
        for (const CoreMember& m : coreMembers)
            boxes.*m.text = r.text(r.member(core, place, m.name), Reader::joined(place, m.name));
        d.cores.push_back(std::move(boxes));
    }

    const Json& wires = r.object(r.member(root, "", "wires"), "wires");
    r.onlyMembers(wires, "wires", {"primary", "secondary"});
    for (const WindingMember& w : windingMembers)
        if (const auto found = wires.find(w.name); found != wires.end())
            d.*w.boxes = wireOf(r, *found, Reader::joined("wires", w.name));
    return d;
}

// Line and column (from 1) of the byte at `offset`.
std::string positionOf(std::string_view bytes, std::size_t offset)
{
    // An offset past the end stands for the end of the text, so the count below stays inside the
    // bytes.
    offset = std::min(offset, bytes.size());
    // Searches from the byte before the offset, so that a newline at the offset itself still
    // belongs to the line it ends.
    const std::size_t lineStart = bytes.rfind('\n', offset == 0 ? 0 : offset - 1);
    const std::size_t line =
        1 + static_cast<std::size_t>(std::count(bytes.begin(), bytes.begin() + offset, '\n'));
    const std::size_t column =
        lineStart == std::string_view::npos || offset == 0 ? offset + 1 : offset - lineStart;
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

DesignFileReading failure(DesignFileError::Kind kind, std::string message)
{
    return {std::nullopt, DesignFileError{kind, std::move(message)}};
}

// Notes the first member that an object gives twice, which the JSON library would silently take the
// last of; its place as the faults name it.
class DuplicateFinder {
public:
    // Called by the JSON parser at each step of the text. It follows the nesting with one frame
    // for each open object or list, and returns true throughout so that the parser keeps all it
    // has read.
    bool operator()(int, nlohmann::json::parse_event_t event, Json& parsed)
    {
        using Event = nlohmann::json::parse_event_t;
        // Before the switch pushes a frame, since the element belongs to the list that encloses it
        // and not to the object or list it opens.
        if (event == Event::object_start || event == Event::array_start || event == Event::value)
            enterElement();
        switch (event) {
        case Event::object_start:
            frames_.push_back({true, {}, {}, 0});
            break;
        case Event::array_start:
            frames_.push_back({false, {}, {}, 0});
            break;
        case Event::object_end:
        case Event::array_end:
            if (!frames_.empty())
                frames_.pop_back();
            break;
        case Event::key:
            if (!frames_.empty() && parsed.is_string()) {
                Frame& frame = frames_.back();
                frame.name = parsed.get<std::string>();
                // The name is stored before place() reads it from the frame. Later repeats do not
                // replace the first one found.
                if (!frame.keys.insert(frame.name).second && !duplicate)
                    duplicate = place();
            }
            break;
        case Event::value:
            break;
        }
        return true;
    }

    std::optional<std::string> duplicate;

private:
    struct Frame {
        bool object;
        std::set<std::string> keys;
        std::string name;  // of the member being read
        std::size_t index; // of the next element of a list
    };

    // Does nothing inside an object, where the key event has already set the name, nor for the
    // outermost value, which has no frame around it.
    void enterElement()
    {
        if (!frames_.empty() && !frames_.back().object)
            frames_.back().name = "[" + std::to_string(frames_.back().index++) + "]";
    }

    std::string place() const
    {
        // For a second "a" in the second core the frames hold "cores", "[1]" and "a", which join
        // to "cores[1].a", the form that the member faults use too.
        std::string text;
        for (const Frame& f : frames_)
            text += (text.empty() || !f.object ? "" : ".") + validUtf8(f.name);
        // A list's element was appended with its brackets; an object's member after a dot.
        return text;
    }

    std::vector<Frame> frames_;
};

} // namespace

// Compares the typed texts, not the numbers they stand for, so "1.0" and "1" differ. A field added
// to DesignFile has to be added here by hand, unlike a box added to one of the tables.
bool operator==(const DesignFile& a, const DesignFile& b)
{
    const auto sameCores = [](const std::vector<CoreBoxes>& x, const std::vector<CoreBoxes>& y) {
        return std::equal(x.begin(), x.end(), y.begin(), y.end(), [](const CoreBoxes& p, const CoreBoxes& q) {
            return std::all_of(std::begin(coreMembers), std::end(coreMembers),
                               [&](const CoreMember& m) { return p.*m.text == q.*m.text; });
        });
    };
    const auto sameWire = [](const std::optional<WireBoxes>& x, const std::optional<WireBoxes>& y) {
        // Absent boxes equal only absent boxes: a winding without a wire differs from one whose
        // boxes are all empty texts.
        if (!x || !y)
            return !x && !y;
        return std::all_of(std::begin(wireMembers), std::end(wireMembers),
                           [&](const WireMember& m) { return *x.*m.text == *y.*m.text; });
    };
    return a.inputs == b.inputs && a.decimalSeparator == b.decimalSeparator && a.searchStep == b.searchStep &&
           a.coreSearch == b.coreSearch && a.coreKind == b.coreKind && a.wireSearch == b.wireSearch &&
           a.mainsVoltage == b.mainsVoltage && a.mainsFrequency == b.mainsFrequency &&
           sameCores(a.cores, b.cores) && sameWire(a.primaryWire, b.primaryWire) &&
           sameWire(a.secondaryWire, b.secondaryWire) && a.language == b.language;
}

DesignFileReading parseDesignFile(std::string_view bytes, const std::string& name)
{
    using Kind = DesignFileError::Kind;
    const std::string file = "The design file " + jsonQuoted(name);
    if (bytes.size() > designFileSizeLimit)
        return failure(Kind::tooLarge, file + " is larger than a design file can be (" +
                                           std::to_string(designFileSizeLimit / 1024) + " KiB)");
    // Also true for no bytes at all; caught here, such a file is called empty instead of cut
    // short.
    if (bytes.find_first_not_of(" \t\r\n") == std::string_view::npos)
        return failure(Kind::damaged, file + " is empty");
    // The JSON library takes a NUL byte for the end of the text and would pass over what follows.
    if (const std::size_t nul = bytes.find('\0'); nul != std::string_view::npos)
        return failure(Kind::damaged, file + " is damaged: it holds a NUL byte at " + positionOf(bytes, nul));
    DuplicateFinder duplicates;
    Json root;
    try {
        // Passed by reference because the parser takes its callback by value: a copy would note
        // the duplicate and be thrown away with it.
        root = Json::parse(bytes.begin(), bytes.end(), std::ref(duplicates));
    } catch (const Json::parse_error& error) {
        // The library counts from 1 the byte it stopped at; past the last one, the text ended early.
        if (error.byte >= bytes.size())
            return failure(Kind::damaged, file + " is damaged: it ends at " +
                                              positionOf(bytes, bytes.size()) +
                                              " before its JSON does (cut short?)");
        // The library's count from 1 becomes an offset from 0.
        return failure(Kind::damaged,
                       file + " is damaged: it is not JSON at " + positionOf(bytes, error.byte - 1));
    } catch (const Json::out_of_range&) {
        // JSON has no bound on a number; a double has.
        return failure(Kind::invalid, file + " is not valid: it holds a number beyond the range of a double");
    }

    // A root that is a list or a plain value gets end(), and so the same answer as an object
    // without "format".
    const auto format = root.is_object() ? root.find("format") : root.end();
    if (format == root.end())
        return failure(Kind::notDesignFile, file + " is not a design file: it has no \"format\": \"" +
                                                std::string(designFileFormat) + "\"");
    if (!format->is_string() || !format->get_ref<const std::string&>().starts_with(formatFamily))
        return failure(Kind::notDesignFile, file + " is not a design file: its \"format\" is " +
                                                validUtf8(format->dump()) + ", not \"" +
                                                std::string(designFileFormat) + "\"");
    const std::string& formatName = format->get_ref<const std::string&>();
    const std::string_view number = std::string_view(formatName).substr(formatFamily.size());
    // Tells a later version from a malformed one: "psu-design/2" and "psu-design/10" count as
    // newer, while "psu-design/", "psu-design/02" and "psu-design/1b" belong to no version.
    const bool wholeNumber = !number.empty() && number[0] != '0' &&
                             number.find_first_not_of("0123456789") == std::string_view::npos;
    if (formatName != designFileFormat) {
        if (wholeNumber)
            return failure(Kind::newerFormat, file + " is from a newer version of the program (format " +
                                                  jsonQuoted(formatName) + "); this version reads \"" +
                                                  std::string(designFileFormat) + "\"");
        return failure(Kind::notDesignFile, file +
                                                " is not a design file of any version: its \"format\" is " +
                                                jsonQuoted(formatName));
    }
    // Reported after the format, so that a foreign or newer file is called that and not faulted
    // for a repeated member.
    if (duplicates.duplicate)
        return failure(Kind::invalid, file + " is not valid: " + *duplicates.duplicate + " is given twice");
    try {
        return {designOf(root), std::nullopt};
    } catch (const MemberFault& fault) {
        return failure(Kind::invalid, file + " is not valid: " + fault.text);
    }
}

DesignFileReading readDesignFile(const std::string& path)
{
    const std::string cannot = "Cannot read the design file " + jsonQuoted(path) + ": ";
    // Not blocked by a FIFO without a writer: it is refused below like any file that is not regular.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return failure(DesignFileError::Kind::unreadable, cannot + std::strerror(errno));
    struct stat status {};
    std::string bytes;
    // Set by the first failure, it skips or ends the reading but does not return, so the
    // descriptor is closed in one place below. The text of errno is copied at once, before close()
    // can change errno.
    std::optional<std::string> fault;
    if (::fstat(fd, &status) != 0)
        fault = std::strerror(errno);
    else if (S_ISDIR(status.st_mode))
        fault = "it is a folder";
    else if (!S_ISREG(status.st_mode))
        fault = "it is not a regular file";
    // One byte more than the limit tells a file that is too large, without reading the rest.
    char buffer[64 * 1024];
    while (!fault && bytes.size() <= designFileSizeLimit) {
        // Up to 64 KiB at a time, and never past the limit by more than one byte: after 1048576
        // bytes one more is asked for. If it comes, the loop ends with 1048577 bytes, and
        // parseDesignFile answers tooLarge.
        const std::size_t wanted = std::min(sizeof buffer, designFileSizeLimit + 1 - bytes.size());
        const ssize_t got = ::read(fd, buffer, wanted);
        // A signal interrupted the call before any byte was read, so it is simply repeated.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            fault = std::strerror(errno);
        else if (got == 0)
            break;
        else
            bytes.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    if (fault)
        return failure(DesignFileError::Kind::unreadable, cannot + *fault);
    return parseDesignFile(bytes, path);
}

// Mirrors the checks of designOf for a design that comes from the program instead of a file, and
// names places in the same way. It returns the first problem; a rule changed in one of the two
// must change in the other.
std::optional<std::string> designFileProblem(const DesignFile& d)
{
    const auto text = [](const std::string& value, const std::string& place) -> std::optional<std::string> {
        if (const std::optional<std::string> problem = textProblem(value))
            return place + ' ' + *problem;
        return std::nullopt;
    };
    for (const DesignInput& input : designInputs)
        if (auto problem = text(d.inputs[input.box], "inputs." + std::string(input.name)))
            return problem;
    if (d.decimalSeparator != ',' && d.decimalSeparator != '.')
        return "decimalSeparator must be ',' or '.'";
    if (d.searchStep && (*d.searchStep < option_button::firstStep || *d.searchStep > option_button::lastStep))
        return "options.searchStep must be one of " + option_button::stepChoices();
    if (auto problem = text(d.mainsVoltage, "mains.voltage"))
        return problem;
    if (!frequencyOffered(d.mainsFrequency))
        return "mains.frequency must be 50 or 60";
    for (std::size_t i = 0; i < d.cores.size(); ++i)
        for (const CoreMember& m : coreMembers)
            if (auto problem = text(d.cores[i].*m.text, "cores[" + std::to_string(i) + "]." + m.name))
                return problem;
    for (const WindingMember& w : windingMembers)
        if (d.*w.boxes)
            for (const WireMember& m : wireMembers)
                if (auto problem = text(*(d.*w.boxes).*m.text, std::string("wires.") + w.name + '.' + m.name))
                    return problem;
    return std::nullopt;
}

std::string designFileText(const DesignFile& d)
{
    Json root;
    root["format"] = designFileFormat;
    root["language"] = languageName(d.language);
    root["decimalSeparator"] = std::string(1, d.decimalSeparator);
    // The ordered JSON object keeps its members in a vector, so adding a member to `root` can move
    // the earlier ones. Each of these references must therefore be done with before the next
    // member of `root` is created.
    Json& inputs = root["inputs"] = Json::object();
    for (const DesignInput& input : designInputs)
        inputs[std::string(input.name)] = d.inputs[input.box];
    Json& mainsValue = root["mains"] = Json::object();
    mainsValue["voltage"] = d.mainsVoltage;
    // 50, not 50.0: the frequencies are whole numbers of hertz.
    mainsValue["frequency"] = static_cast<long long>(d.mainsFrequency);
    // Written even when it stays empty, as "wires" is, because the reader requires both objects;
    // unset choices are left out instead of written as null, which the reader would refuse.
    Json& options = root["options"] = Json::object();
    if (d.searchStep)
        options["searchStep"] = *d.searchStep;
    if (d.coreSearch)
        options["coreSearch"] = searchName(*d.coreSearch);
    if (d.coreKind)
        options["coreKind"] = coreKindFacts(*d.coreKind).name;
    if (d.wireSearch)
        options["wireSearch"] = searchName(*d.wireSearch);
    Json& cores = root["cores"] = Json::array();
    for (const CoreBoxes& boxes : d.cores) {
        Json core = Json::object();
        for (const CoreMember& m : coreMembers)
            core[m.name] = boxes.*m.text;
        cores.push_back(std::move(core));
    }
    Json& wires = root["wires"] = Json::object();
    for (const WindingMember& w : windingMembers)
        if (d.*w.boxes) {
            Json& wire = wires[w.name] = Json::object();
            for (const WireMember& m : wireMembers)
                wire[m.name] = *(d.*w.boxes).*m.text;
        }
    return root.dump(2) + '\n';
}

void writeDesignFile(const std::string& path, const DesignFile& design)
{
    // Before anything is written, so a refused design leaves an existing file as it was. It also
    // keeps texts that are not UTF-8 away from dump(), which would throw an exception of the JSON
    // library.
    if (const std::optional<std::string> problem = designFileProblem(design))
        throw std::invalid_argument("A design file cannot keep this design: " + *problem);
    writeFileBytes(path, designFileText(design));
}
