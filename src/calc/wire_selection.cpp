/*
 * Settles the wire of each winding by one routine that serves both, from the catalogue or from the
 * user's dialog. A failed catalogue search falls back to the same dialog path as the manual
 * search. The accepted sections must be in the state beforehand, as they are the search keys.
 */
#include "calc/wire_selection.h"

#include "calc/dialog_readback.h"
#include "report/messages.h"

namespace {

// The references point into the DesignState, so assigning through them changes the design
// directly; calculated is a copy taken when the entry is built.
struct WindingWire {
    Winding winding;
    const char* notInCatalogueText;
    const char* enterText;
    Quantity& accepted; // Spr11 or Spr22
    double calculated;
    Quantity& dm;
    Quantity& g;
    Quantity& diz;
};

void takeWire(const WireData& data, WindingWire& wire)
{
    wire.dm = data.dm;
    wire.g = data.g;
    wire.diz = data.diz;
}

void enterWire(CalculationHost& host, WindingWire& wire)
{
    takeWire(readBack(host, host.showWireDialog(wire.winding)), wire);
    // The typed wire replaces the series value, so the section returns to the calculated one.
    wire.accepted = wire.calculated;
}

void findWire(CalculationHost& host, Catalogue& catalogue, WindingWire& wire)
{
    if (const auto data = catalogue.findWire(wire.accepted, host.decimalSeparator())) {
        takeWire(*data, wire);
        return;
    }
    host.showMessage(MessageKind::information, wire.notInCatalogueText);
    enterWire(host, wire);
}

} // namespace

void selectWires(CalculationHost& host, Catalogue& catalogue, DesignState& s)
{
    WindingWire windings[] = {
        {Winding::primary, messages::primaryWireNotInCatalogue, messages::enterPrimaryWire, s.Spr11, s.Spr1,
         s.dm1, s.g1, s.diz1},
        {Winding::secondary, messages::secondaryWireNotInCatalogue, messages::enterSecondaryWire, s.Spr22,
         s.Spr2, s.dm2, s.g2, s.diz2},
    };
    for (WindingWire& wire : windings) {
        if (s.options.wireSearch == SearchMode::automatic) {
            findWire(host, catalogue, wire);
        } else {
            host.showMessage(MessageKind::information, wire.enterText);
            enterWire(host, wire);
        }
    }
}
