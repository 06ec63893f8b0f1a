#include "calc/dialog_entries.h"

#include "calc/number_text.h"
#include "report/messages.h"

bool anyEmpty(const CoreBoxes& b)
{
    return b.marka.empty() || b.a.empty() || b.h.empty() || b.c.empty() || b.b.empty() || b.Sst.empty() ||
           b.Gst.empty();
}

bool anyEmpty(const WireBoxes& b)
{
    return b.dm.empty() || b.g.empty() || b.diz.empty();
}

CoreData convertEntries(const CoreBoxes& boxes, char separator)
{
    CoreData e;
    e.Marka = boxes.marka;
    e.a = textToNumber(boxes.a, separator);
    e.h = textToNumber(boxes.h, separator);
    e.c = textToNumber(boxes.c, separator);
    e.b = textToNumber(boxes.b, separator);
    e.Sst = textToNumber(boxes.Sst, separator);
    e.Gst = textToNumber(boxes.Gst, separator);
    return e;
}

WireData convertEntries(const WireBoxes& boxes, char separator)
{
    WireData e;
    e.dm = textToNumber(boxes.dm, separator);
    e.g = textToNumber(boxes.g, separator);
    e.diz = textToNumber(boxes.diz, separator);
    return e;
}

std::optional<EntryRejection<CoreBox>> firstNonPositive(const CoreData& e)
{
    if (e.a <= 0)
        return EntryRejection<CoreBox>{CoreBox::a, messages::badCoreA};
    if (e.h <= 0)
        return EntryRejection<CoreBox>{CoreBox::h, messages::badCoreH};
    if (e.c <= 0)
        return EntryRejection<CoreBox>{CoreBox::c, messages::badCoreC};
    if (e.b <= 0)
        return EntryRejection<CoreBox>{CoreBox::b, messages::badCoreB};
    if (e.Sst <= 0)
        return EntryRejection<CoreBox>{CoreBox::Sst, messages::badCoreSst};
    if (e.Gst <= 0)
        return EntryRejection<CoreBox>{CoreBox::Gst, messages::badCoreGst};
    return std::nullopt;
}

std::optional<EntryRejection<WireBox>> firstNonPositive(const WireData& e)
{
    if (e.dm <= 0)
        return EntryRejection<WireBox>{WireBox::dm, messages::badWireDm};
    if (e.g <= 0)
        return EntryRejection<WireBox>{WireBox::g, messages::badWireG};
    if (e.diz <= 0)
        return EntryRejection<WireBox>{WireBox::diz, messages::badWireDiz};
    return std::nullopt;
}
