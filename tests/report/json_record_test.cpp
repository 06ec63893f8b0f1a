#include "report/json_record.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <nlohmann/json.hpp>

#include "base/platform_error.h"

namespace {

using Json = nlohmann::json;

TEST(JsonRecord, ANegativeZeroReadsBackWithItsSign)
{
    // psu-calc --uo -0 records the converted input -0.0; written "-0", a parser reads the integer 0.
    RunRecord record;
    record.endingKind = "input-error";
    record.inputs = {{"Uo", -0.0, ""}, {"Io", 0.0, ""}};
    record.design = {{"C", -0.0, "uF"}};
    const std::string text = jsonRecord(record);
    EXPECT_NE(text.find("\"inputs\":{\"Uo\":-0.0,\"Io\":0}"), std::string::npos) << text;
    const Json json = Json::parse(text);
    EXPECT_TRUE(std::signbit(json["inputs"]["Uo"].get<double>()));
    EXPECT_FALSE(std::signbit(json["inputs"]["Io"].get<double>()));
    EXPECT_TRUE(std::signbit(json["design"]["C"].get<double>()));
}

TEST(JsonRecord, EveryOtherNumberIsItsShortestText)
{
    RunRecord record;
    record.design = {{"a", 0.05, ""},
                     {"b", -12, ""},
                     {"c", std::numeric_limits<double>::denorm_min(), ""},
                     {"d", -std::numeric_limits<double>::max(), ""}};
    const std::string text = jsonRecord(record);
    EXPECT_NE(text.find("\"design\":{\"a\":0.05,\"b\":-12,\"c\":5e-324,\"d\":-1.7976931348623157e+308}"),
              std::string::npos)
        << text;
}

TEST(JsonRecord, ANumberThatIsNotFiniteIsAPlatformError)
{
    RunRecord record;
    record.design = {{"a", std::numeric_limits<double>::quiet_NaN(), ""}};
    EXPECT_THROW(jsonRecord(record), PlatformError);
    record.design = {{"a", -std::numeric_limits<double>::infinity(), ""}};
    EXPECT_THROW(jsonRecord(record), PlatformError);
}

} // namespace
