#include "calc/dialog_entries.h"

#include "calc/number_text.h"
#include "report/messages.h"

bool anyEmpty(const CoreBoxes& b)
{
    return b.Edit1.empty() || b.Edit2.empty() || b.Edit3.empty() || b.Edit4.empty() || b.Edit7.empty() ||
           b.Edit8.empty() || b.Edit11.empty();
}

bool anyEmpty(const WireBoxes& b)
{
    return b.Edit1.empty() || b.Edit2.empty() || b.Edit3.empty();
}

CoreData convertEntries(const CoreBoxes& boxes, char separator)
{
    CoreData e;
    e.Marka = boxes.Edit1;
    e.a = textToNumber(boxes.Edit2, separator);
    e.h = textToNumber(boxes.Edit3, separator);
    e.c = textToNumber(boxes.Edit4, separator);
    e.b = textToNumber(boxes.Edit7, separator);
    e.Sst = textToNumber(boxes.Edit8, separator);
    e.Gst = textToNumber(boxes.Edit11, separator);
    return e;
}

WireData convertEntries(const WireBoxes& boxes, char separator)
{
    WireData e;
    e.dm = textToNumber(boxes.Edit1, separator);
    e.g = textToNumber(boxes.Edit2, separator);
    e.diz = textToNumber(boxes.Edit3, separator);
    return e;
}

std::optional<EntryRejection<CoreBox>> firstNonPositive(const CoreData& e)
{
    if (e.a <= 0)
        return EntryRejection<CoreBox>{CoreBox::Edit2, messages::badCoreA};
    if (e.h <= 0)
        return EntryRejection<CoreBox>{CoreBox::Edit3, messages::badCoreH};
    if (e.c <= 0)
        return EntryRejection<CoreBox>{CoreBox::Edit4, messages::badCoreC};
    if (e.b <= 0)
        return EntryRejection<CoreBox>{CoreBox::Edit7, messages::badCoreB};
    if (e.Sst <= 0)
        return EntryRejection<CoreBox>{CoreBox::Edit8, messages::badCoreSst};
    if (e.Gst <= 0)
        return EntryRejection<CoreBox>{CoreBox::Edit11, messages::badCoreGst};
    return std::nullopt;
}

std::optional<EntryRejection<WireBox>> firstNonPositive(const WireData& e)
{
    if (e.dm <= 0)
        return EntryRejection<WireBox>{WireBox::Edit1, messages::badWireDm};
    if (e.g <= 0)
        return EntryRejection<WireBox>{WireBox::Edit2, messages::badWireG};
    if (e.diz <= 0)
        return EntryRejection<WireBox>{WireBox::Edit3, messages::badWireDiz};
    return std::nullopt;
}
