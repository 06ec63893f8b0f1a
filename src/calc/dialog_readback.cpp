/*
 * Turns the texts left in a closed dialog into data for the calculation, or ends the run by
 * exception, so a returned result has passed all the checks.
 */
#include "calc/dialog_readback.h"

#include "calc/errors.h"
#include "report/messages.h"

namespace {

// The box type selects the convertEntries overload, and with it CoreData or WireData as the
// result.
template <class Boxes> auto readBoxes(CalculationHost& host, const Boxes& boxes)
{
    if (anyEmpty(boxes))
        abortCalculation(host, messages::dataNotEntered, MessageKind::stop);
    const auto entries = convertEntries(boxes, host.decimalSeparator());
    if (const auto rejection = firstNonPositive(entries))
        abortCalculation(host, rejection->message, MessageKind::stop);
    return entries;
}

} // namespace

CoreData readBack(CalculationHost& host, const CoreBoxes& boxes)
{
    return readBoxes(host, boxes);
}

WireData readBack(CalculationHost& host, const WireBoxes& boxes)
{
    return readBoxes(host, boxes);
}
