// The answers of the data dialogs, --core "MARKA;a;h;c;b;Sst;Gst" and --wire1/--wire2 "dm;g;diz", split
// at every ';': an empty field is a field, and a designation may hold ';' itself.
#include <gtest/gtest.h>

#include "cli/arguments.h"

namespace {

// One text given to --core with the boxes it should fill.
struct CoreCase {
    const char* text;
    std::optional<CoreBoxes> boxes; // none: a usage error
};

TEST(DialogAnswerFields, CoreTakesTheLastSixFieldsAsTheNumbers)
{
    // The split counts from the end: the last six fields are the numbers and whatever comes before
    // them is the designation. "A;B;;1;2;3;4;5;6" has nine fields, so the first three, joined
    // again, give "A;B;". Six separators alone make seven empty fields, which is accepted, while
    // six fields are one too few.
    const CoreCase cases[] = {
        {"X;1;2;3;4;5;6", CoreBoxes{"X", "1", "2", "3", "4", "5", "6"}},
        {"A;B;;1;2;3;4;5;6", CoreBoxes{"A;B;", "1", "2", "3", "4", "5", "6"}},
        {";1;2;3;4;5;", CoreBoxes{"", "1", "2", "3", "4", "5", ""}},
        {";;;;;;", CoreBoxes{}},
        {"1;2;3;4;5;6", std::nullopt},
        {"", std::nullopt},
    };
    for (const CoreCase& c : cases) {
        SCOPED_TRACE(c.text);
        if (!c.boxes) {
            EXPECT_THROW(parseArguments({"--core", c.text}), UsageError);
            continue;
        }
        const Arguments parsed = parseArguments({"--core", c.text});
        ASSERT_EQ(parsed.cores.size(), 1u);
        const CoreBoxes& b = parsed.cores[0];
        EXPECT_EQ(std::tie(b.marka, b.a, b.h, b.c, b.b, b.Sst, b.Gst),
                  std::tie(c.boxes->marka, c.boxes->a, c.boxes->h, c.boxes->c, c.boxes->b, c.boxes->Sst,
                           c.boxes->Gst));
    }
}

TEST(DialogAnswerFields, AWireIsExactlyThreeFields)
{
    const Arguments parsed = parseArguments({"--wire1", "0.16;;0.18", "--wire2", ";;"});
    // Both must be present before they are dereferenced below.
    ASSERT_TRUE(parsed.wire1 && parsed.wire2);
    EXPECT_EQ(std::tie(parsed.wire1->dm, parsed.wire1->g, parsed.wire1->diz),
              std::make_tuple("0.16", "", "0.18"));
    EXPECT_EQ(std::tie(parsed.wire2->dm, parsed.wire2->g, parsed.wire2->diz), std::make_tuple("", "", ""));
    // These have one, two, four and four fields: a separator at the end starts one more, empty
    // field, so "1;2;3;" is refused.
    for (const char* refused : {"", "1;2", "1;2;3;", ";;;"}) {
        SCOPED_TRACE(refused);
        EXPECT_THROW(parseArguments({"--wire1", refused}), UsageError);
    }
}

} // namespace
