#include "calc/dialog_entries.h"

#include "calc/number_text.h"

std::string& boxText(CoreBoxes& boxes, CoreBox box)
{
    switch (box) {
    case CoreBox::Edit1:
        return boxes.Edit1;
    case CoreBox::Edit2:
        return boxes.Edit2;
    case CoreBox::Edit3:
        return boxes.Edit3;
    case CoreBox::Edit4:
        return boxes.Edit4;
    case CoreBox::Edit7:
        return boxes.Edit7;
    case CoreBox::Edit8:
        return boxes.Edit8;
    case CoreBox::Edit11:
        break;
    }
    return boxes.Edit11;
}

std::string& boxText(WireBoxes& boxes, WireBox box)
{
    switch (box) {
    case WireBox::Edit1:
        return boxes.Edit1;
    case WireBox::Edit2:
        return boxes.Edit2;
    case WireBox::Edit3:
        break;
    }
    return boxes.Edit3;
}

bool anyEmpty(const CoreBoxes& b)
{
    return b.Edit1.empty() || b.Edit2.empty() || b.Edit3.empty() || b.Edit4.empty() || b.Edit7.empty() ||
           b.Edit8.empty() || b.Edit11.empty();
}

bool anyEmpty(const WireBoxes& b)
{
    return b.Edit1.empty() || b.Edit2.empty() || b.Edit3.empty();
}

CoreEntries convertEntries(const CoreBoxes& boxes, char separator)
{
    CoreEntries e;
    e.Marka = boxes.Edit1;
    e.a = textToNumber(boxes.Edit2, separator);
    e.h = textToNumber(boxes.Edit3, separator);
    e.c = textToNumber(boxes.Edit4, separator);
    e.b = textToNumber(boxes.Edit7, separator);
    e.Sst = textToNumber(boxes.Edit8, separator);
    e.Gst = textToNumber(boxes.Edit11, separator);
    return e;
}

WireEntries convertEntries(const WireBoxes& boxes, char separator)
{
    WireEntries e;
    e.dm = textToNumber(boxes.Edit1, separator);
    e.g = textToNumber(boxes.Edit2, separator);
    e.diz = textToNumber(boxes.Edit3, separator);
    return e;
}

std::optional<EntryRejection<CoreBox>> firstNonPositive(const CoreEntries& e)
{
    // The size letters of these messages are Latin.
    if (e.a <= 0)
        return EntryRejection<CoreBox>{CoreBox::Edit2, "Неверный ввод размера a."};
    if (e.h <= 0)
        return EntryRejection<CoreBox>{CoreBox::Edit3, "Неверный ввод размера h."};
    if (e.c <= 0)
        return EntryRejection<CoreBox>{CoreBox::Edit4, "Неверный ввод размера c."};
    if (e.b <= 0)
        return EntryRejection<CoreBox>{CoreBox::Edit7, "Неверный ввод размера b."};
    if (e.Sst <= 0)
        return EntryRejection<CoreBox>{CoreBox::Edit8,
                                       "Неверный ввод активной площади сечения среднего стержня."};
    if (e.Gst <= 0)
        return EntryRejection<CoreBox>{CoreBox::Edit11, "Неверный ввод веса магнитопровода."};
    return std::nullopt;
}

std::optional<EntryRejection<WireBox>> firstNonPositive(const WireEntries& e)
{
    if (e.dm <= 0)
        return EntryRejection<WireBox>{WireBox::Edit1,
                                       "Неверный ввод номинального диаметра провода по меди."};
    if (e.g <= 0)
        return EntryRejection<WireBox>{WireBox::Edit2, "Неверный ввод веса 1м медного провода."};
    if (e.diz <= 0)
        return EntryRejection<WireBox>{WireBox::Edit3, "Неверный ввод диаметра провода по изоляции."};
    return std::nullopt;
}
