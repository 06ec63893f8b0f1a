/*
 * Checks and converts the box texts of the core and wire dialogs, with one set of templates driven
 * by two tables of member pointers. Each row ties a box to its text, its number and its message,
 * so the public overloads mainly choose the table. The calls belong in a fixed order: test for
 * empty boxes, convert, then look for a number that is not positive.
 */
#include "calc/dialog_entries.h"

#include "calc/number_text.h"
#include "report/messages.h"

namespace {

// A number box of a dialog: its text, its number and the message for a number <= 0, in box order.
template <class Boxes, class Data, class Box> struct NumberEntry {
    Box box;
    std::string Boxes::*text;
    double Data::*number;
    const char* message;
};

// After the designation, a text that is never converted.
constexpr NumberEntry<CoreBoxes, CoreData, CoreBox> coreNumbers[] = {
    {CoreBox::a, &CoreBoxes::a, &CoreData::a, messages::badCoreA},
    {CoreBox::h, &CoreBoxes::h, &CoreData::h, messages::badCoreH},
    {CoreBox::c, &CoreBoxes::c, &CoreData::c, messages::badCoreC},
    {CoreBox::b, &CoreBoxes::b, &CoreData::b, messages::badCoreB},
    {CoreBox::Sst, &CoreBoxes::Sst, &CoreData::Sst, messages::badCoreSst},
    {CoreBox::Gst, &CoreBoxes::Gst, &CoreData::Gst, messages::badCoreGst},
};

// Row order matters: it decides which bad text fails first in the conversion and which message
// wins in the sign check.
constexpr NumberEntry<WireBoxes, WireData, WireBox> wireNumbers[] = {
    {WireBox::dm, &WireBoxes::dm, &WireData::dm, messages::badWireDm},
    {WireBox::g, &WireBoxes::g, &WireData::g, messages::badWireG},
    {WireBox::diz, &WireBoxes::diz, &WireData::diz, messages::badWireDiz},
};

template <class Boxes, class Entries> bool anyNumberEmpty(const Boxes& boxes, const Entries& entries)
{
    for (const auto& entry : entries)
        if ((boxes.*entry.text).empty())
            return true;
    return false;
}

template <class Data, class Boxes, class Entries>
void convertNumbers(Data& data, const Boxes& boxes, const Entries& entries, char separator)
{
    for (const auto& entry : entries)
        data.*entry.number = textToNumber(boxes.*entry.text, separator);
}

// Box appears only in the return type, so the caller must name it; the other types are deduced.
// With c = 0 and b = -1 the core table yields the entry for c, as its row comes first.
template <class Box, class Data, class Entries>
std::optional<EntryRejection<Box>> firstNonPositiveOf(const Data& data, const Entries& entries)
{
    for (const auto& entry : entries)
        if (data.*entry.number <= 0)
            return EntryRejection<Box>{entry.box, entry.message};
    return std::nullopt;
}

} // namespace

bool anyEmpty(const CoreBoxes& b)
{
    // The designation has no row in coreNumbers, so it needs its own test.
    return b.marka.empty() || anyNumberEmpty(b, coreNumbers);
}

bool anyEmpty(const WireBoxes& b)
{
    return anyNumberEmpty(b, wireNumbers);
}

CoreData convertEntries(const CoreBoxes& boxes, char separator)
{
    CoreData e;
    e.Marka = boxes.marka;
    convertNumbers(e, boxes, coreNumbers, separator);
    return e;
}

WireData convertEntries(const WireBoxes& boxes, char separator)
{
    WireData e;
    convertNumbers(e, boxes, wireNumbers, separator);
    return e;
}

std::optional<EntryRejection<CoreBox>> firstNonPositive(const CoreData& e)
{
    return firstNonPositiveOf<CoreBox>(e, coreNumbers);
}

std::optional<EntryRejection<WireBox>> firstNonPositive(const WireData& e)
{
    return firstNonPositiveOf<WireBox>(e, wireNumbers);
}
