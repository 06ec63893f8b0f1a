// The design inputs are one table (design_inputs.h): psu-calc's flags, the range checks and their
// messages, the JSON record, the design fields, the sweep's names and the CSV header all follow its
// rows, so that an input added there reaches every one of them.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

#include "calc/design_fields.h"
#include "calc/design_inputs.h"
#include "cli_run.h"
#include "sweep/sweep_csv.h"
#include "sweep/sweep_plan.h"

namespace {

std::string shortest(double value)
{
    std::ostringstream text;
    text << value;
    return text.str();
}

// Every input at its lowest value, which the check lets through, but `rejected` at twice its highest.
std::vector<std::string> argumentsRejecting(const DesignInput& rejected)
{
    std::vector<std::string> args{"--format", "json"};
    for (const DesignInput& input : designInputs) {
        args.push_back("--" + std::string(input.flag));
        args.push_back(shortest(&input == &rejected ? 2 * input.limits.highest : input.limits.lowest));
    }
    return args;
}

TEST(InputTable, PsuCalcChecksEachRowsFlagWithItsLimitsAndMessage)
{
    for (const DesignInput& input : designInputs) {
        SCOPED_TRACE(std::string(input.name));
        const CliRun run = psuCalc(argumentsRejecting(input));
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, std::string("Error: ") + input.rangeMessage + "\n");
        const nlohmann::json record = nlohmann::json::parse(run.out);
        EXPECT_EQ(record["ending"]["kind"], "input-error");
        ASSERT_EQ(record["inputs"].size(), inputCount + 2); // and the mains, always
        EXPECT_EQ(record["inputs"][std::string(input.name)], 2 * input.limits.highest);
    }
}

TEST(InputTable, TheRecordTheSweepAndTheCsvNameEachRow)
{
    const auto fields = designFields();
    const auto columns = sweepCsvColumns();
    ASSERT_GE(fields.size(), inputCount);
    for (std::size_t i = 0; i < inputCount; ++i) {
        const DesignInput& input = designInputs[i];
        SCOPED_TRACE(std::string(input.name));
        EXPECT_EQ(inputIndex(input.box), i);
        EXPECT_EQ(&designInput(input.box), &input);
        EXPECT_EQ(fields[i].name, input.name);
        EXPECT_EQ(fields[i].member, input.member);
        EXPECT_EQ(columns[i], input.name);
        EXPECT_EQ(settingName(input.box), input.flag);

        const std::string low = shortest(input.limits.lowest);
        const SweepAxis axis = parseSweepAxis(std::string(input.flag) + "=" + low + ":" + low + ":1");
        EXPECT_EQ(axis.setting.input(), input.box);
        DesignSettings design;
        axis.apply(0, design, '.');
        for (const DesignInput& other : designInputs)
            EXPECT_EQ(design.inputs[other.box], other.box == input.box ? low : "");
    }
}

} // namespace
