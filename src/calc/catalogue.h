// What the calculation needs of the component catalogues: the core of a kind, and the winding wire,
// whose key equals a given one exactly. A store (src/catalogue) knows where the rows are kept.
#pragma once

#include <optional>

#include "calc/component_data.h"
#include "calc/design_state.h"

class Catalogue {
public:
    virtual ~Catalogue() = default;

    // A calculation begins. A store that keeps rows in memory looks at its file again at the next
    // lookup; the others have nothing to do.
    virtual void beginCalculation() {}

    // The core of `kind` whose product SstSok (cm^4) is `key`; nothing when no row has that key. Every
    // field of the row is taken in the table's order, a number stored as text converted like a typed
    // one (with `decimalSeparator`). Throws PlatformError when the table cannot be read or a field of
    // the found row is missing, holds no value or is not a number.
    virtual std::optional<CoreData> findCore(CoreKind kind, double key, char decimalSeparator) = 0;

    // The wire whose copper cross-section Rassech (mm^2) is `key`, as findCore.
    virtual std::optional<WireData> findWire(double key, char decimalSeparator) = 0;
};
