#include "calc/wire_selection.h"

#include "calc/catalogue_values.h"
#include "calc/dialog_readback.h"

namespace {

struct WindingWire {
    Winding winding;
    const char* notInCatalogueText;
    const char* enterText;
    double& accepted; // Spr11 or Spr22
    double calculated;
    double& dm;
    double& g;
    double& diz;
};

void enterWire(CalculationHost& host, WindingWire& wire)
{
    const WireEntries entries = readBack(host, host.showWireDialog(wire.winding));
    wire.dm = entries.dm;
    wire.g = entries.g;
    wire.diz = entries.diz;
    wire.accepted = wire.calculated;
}

void findWire(CalculationHost& host, Catalogue& catalogue, WindingWire& wire)
{
    if (const auto row = catalogue.lookup(CatalogueTable::Table2, "Rassech", wire.accepted, "11;22;33")) {
        checkFieldCount(*row, 3);
        const char separator = host.decimalSeparator();
        const double dm = catalogueNumber((*row)[0], separator);
        const double g = catalogueNumber((*row)[1], separator);
        const double diz = catalogueNumber((*row)[2], separator);
        wire.dm = dm;
        wire.g = g;
        wire.diz = diz;
        return;
    }
    host.showMessage(MessageKind::information, wire.notInCatalogueText);
    enterWire(host, wire);
}

} // namespace

void selectWires(CalculationHost& host, Catalogue& catalogue, DesignState& s)
{
    WindingWire windings[] = {
        {Winding::primary, "Провода для первичной обмотки в базе нет.",
         "Ввод данных провода для первичной обмотки трансформатора.", s.Spr11, s.Spr1, s.dm1, s.g1, s.diz1},
        {Winding::secondary, "Провода для вторичной обмотки в базе нет.",
         "Ввод данных провода для вторичной обмотки трансформатора.", s.Spr22, s.Spr2, s.dm2, s.g2, s.diz2},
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
