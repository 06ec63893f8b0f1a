// The memory of answers for many designs: each question goes to the store once, a failure never.
#include "support/remembering_catalogue.h"

#include <gtest/gtest.h>

#include "base/platform_error.h"
#include "support/fake_catalogue.h"

namespace {

// A store that fails while `failing` is set.
class FailingCatalogue : public FakeCatalogue {
public:
    bool failing = false;
    std::optional<std::vector<CatalogueValue>> lookup(CatalogueTable table, std::string_view keyField,
                                                      double key, std::string_view fieldList) override
    {
        // Thrown before FakeCatalogue::lookup is reached, so the outcome depends on the flag
        // alone, even for a wire the store holds.
        if (failing)
            throw PlatformError("Cannot open the table");
        return FakeCatalogue::lookup(table, keyField, key, fieldList);
    }
};

TEST(RememberingCatalogue, AsksEachQuestionOnceFoundOrNot)
{
    FakeCatalogue store;
    store.withWire(0.0227, 0.17, 0.2018, 0.19);
    RememberingCatalogue catalogue(store);
    for (int i = 0; i < 3; ++i) {
        const auto wire = catalogue.findWire(0.0227, '.');
        ASSERT_TRUE(wire);
        EXPECT_EQ(wire->diz, 0.19);
        EXPECT_FALSE(catalogue.findWire(0.02545, '.'));
    }
    // Three rounds of two questions make six calls but two lookups, in the order first asked. Were
    // the miss not remembered, there would be 1 + 3 = 4. ASSERT stops the test before the indexing
    // below.
    ASSERT_EQ(store.lookups.size(), 2u);
    EXPECT_EQ(store.lookups[0].key, 0.0227);
    EXPECT_EQ(store.lookups[1].key, 0.02545);
}

// Both calls ask for the same wire, which the store holds throughout. The second succeeds only if
// it reaches the store again, not if the first left an error or a miss behind.
TEST(RememberingCatalogue, AFailureIsNotRemembered)
{
    FailingCatalogue store;
    store.withWire(0.0227, 0.17, 0.2018, 0.19);
    RememberingCatalogue catalogue(store);
    store.failing = true;
    EXPECT_THROW(catalogue.findWire(0.0227, '.'), PlatformError);
    store.failing = false;
    EXPECT_TRUE(catalogue.findWire(0.0227, '.'));
}

} // namespace
