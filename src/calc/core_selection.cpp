#include "calc/core_selection.h"

#include <array>
#include <string_view>

#include "calc/catalogue_values.h"
#include "calc/dialog_readback.h"
#include "calc/key_series.h"

namespace {

constexpr const char* coreNotInCatalogueText = "Магнитопровода в базе нет.";
constexpr const char* enterCoreText = "Ввод данных магнитопровода.";

struct CoreCatalogue {
    CatalogueTable table;
    std::span<const double> keys;
    std::string_view fields;
    std::size_t fieldCount;
};

CoreCatalogue coreCatalogue(CoreKind kind)
{
    if (kind == CoreKind::plate)
        return {CatalogueTable::Table1, PlateCoreKeys, "1;2;3;4;5;6;7;8;9;10;11;12", 12};
    return {CatalogueTable::Table3, TapeCoreKeys, "1;2;3;4;5;6;7;8;9;10;11", 11};
}

// Every field is converted in list order, also those that no stage uses ("5", "6", "9", "10", "12").
void takeCatalogueRow(const std::vector<CatalogueValue>& row, std::size_t fieldCount, char separator,
                      DesignState& s)
{
    checkFieldCount(row, fieldCount);
    const std::string Marka = catalogueText(row[0], separator);
    std::array<double, 13> field{}; // field[n] holds field "n"
    for (std::size_t n = 2; n <= fieldCount; ++n)
        field[n] = catalogueNumber(row[n - 1], separator);
    s.Marka = Marka;
    s.a = field[2];
    s.h = field[3];
    s.c = field[4];
    s.b = field[7];
    s.Sst = field[8];
    s.Gst = field[11];
}

void enterCore(CalculationHost& host, DesignState& s)
{
    const CoreEntries core = readBack(host, host.showCoreDialog());
    s.Marka = core.Marka;
    s.a = core.a;
    s.h = core.h;
    s.c = core.c;
    s.b = core.b;
    s.Sst = core.Sst;
    s.Gst = core.Gst;
    s.SstSok12 = s.SstSok11;
}

} // namespace

double searchCoreKey(std::span<const double> keys, double requirement, int step, double previous)
{
    const double R = requirement;
    const auto s = static_cast<std::size_t>(step);
    double found = previous;
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (i + s < keys.size() && keys[i] <= R && R <= keys[i + s])
            found = keys[i + s];
    return found;
}

void selectCore(CalculationHost& host, Catalogue& catalogue, DesignState& s)
{
    const DesignOptions& options = s.options;
    if (options.coreSearch == SearchMode::manual) {
        host.showMessage(MessageKind::information, enterCoreText);
        enterCore(host, s);
        return;
    }

    // The smallest plate core; the caption already shows the unraised requirement.
    if (options.coreKind == CoreKind::plate && 1.62 > s.SstSok11)
        s.SstSok11 = 1.62;
    const CoreCatalogue core = coreCatalogue(options.coreKind);
    s.SstSok12 = searchCoreKey(core.keys, s.SstSok11, options.searchStep, s.SstSok12);
    if (const auto row = catalogue.lookup(core.table, "SstSok", s.SstSok12, core.fields)) {
        takeCatalogueRow(*row, core.fieldCount, host.decimalSeparator(), s);
        return;
    }
    host.showMessage(MessageKind::information, coreNotInCatalogueText);
    enterCore(host, s);
}
