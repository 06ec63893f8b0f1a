/*
 * Checks the JSON text that jsonRecord builds from a RunRecord: the spelling of numbers, truth
 * values and strings, and the error for a number that JSON cannot hold. Each test fills only the
 * fields it needs and searches the raw text for a fragment, because parsing would hide how a value
 * was spelled. Where the value read back matters too, the text is also parsed with the JSON
 * library.
 */
#include "report/json_record.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <nlohmann/json.hpp>

#include "base/platform_error.h"
#include "report/utf8_text.h"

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
    // The sign bit is compared because -0.0 == 0.0 is true, so an ordinary comparison would accept
    // a lost sign.
    EXPECT_TRUE(std::signbit(json["inputs"]["Uo"].get<double>()));
    EXPECT_FALSE(std::signbit(json["inputs"]["Io"].get<double>()));
    EXPECT_TRUE(std::signbit(json["design"]["C"].get<double>()));
}

TEST(JsonRecord, EveryOtherNumberIsItsShortestText)
{
    RunRecord record;
    // A whole double is written without a decimal point, and the smallest subnormal as 5e-324, the
    // fewest digits that still read back as the same double.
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
    // JSON has no spelling for NaN or infinity, and the library would write null in their place,
    // so the record must throw instead.
    record.design = {{"a", std::numeric_limits<double>::quiet_NaN(), ""}};
    EXPECT_THROW(jsonRecord(record), PlatformError);
    record.design = {{"a", -std::numeric_limits<double>::infinity(), ""}};
    EXPECT_THROW(jsonRecord(record), PlatformError);
}

// Every text of the record is written as the library writes the repaired string: each byte below
// 0x80 alone and among others, multi-byte UTF-8, and byte sequences that are not UTF-8.
TEST(JsonRecord, TextsAreWrittenAsTheLibraryWritesThem)
{
    // The literal with C0 80 is split before its b because a hex escape takes in every hex digit
    // that follows, and b is one.
    std::vector<std::string> texts = {"",
                                      "Ш14x15 — «ок»",
                                      "\xF0\x9F\x94\x8C",
                                      "\xFF",
                                      "a\xC0\x80"
                                      "b",
                                      "\xD0",
                                      "\xED\xA0\x80",
                                      "\xF4\x90\x80\x80",
                                      "x\xE2\x82"};
    std::string everyByte;
    for (int c = 1; c < 0x80; ++c) {
        texts.push_back(std::string(1, static_cast<char>(c)));
        everyByte += static_cast<char>(c);
    }
    // The zero byte needs the constructor with a count: a string made from the literal "\0" would
    // be empty.
    texts.push_back(std::string(1, '\0'));
    texts.push_back(everyByte + "\xD0\xA8" + everyByte);
    for (const std::string& text : texts) {
        RunRecord record;
        record.endingKind = "complete";
        record.messages = {{"error", text}};
        record.Marka = text;
        record.members = {{"s", text}};
        record.report = std::vector<std::string>{text, text};
        // dump throws on bytes that are not UTF-8 by default, so the expected text is made from
        // the repaired string.
        const std::string written = Json(validUtf8(text)).dump();
        const std::string record_text = jsonRecord(record);
        EXPECT_NE(record_text.find("\"text\":" + written + "}"), std::string::npos) << record_text;
        EXPECT_NE(record_text.find("\"Marka\":" + written + "}"), std::string::npos) << record_text;
        EXPECT_NE(record_text.find("\"s\":" + written + ","), std::string::npos) << record_text;
        EXPECT_NE(record_text.find("\"report\":[" + written + "," + written + "]}"), std::string::npos)
            << record_text;
        EXPECT_EQ(Json::parse(record_text)["report"][1].get<std::string>(), validUtf8(text));
    }
}

TEST(JsonRecord, IntegersAndTruthValuesAreTheLibrarysText)
{
    RunRecord record;
    record.endingKind = "stopped";
    // The smallest 32-bit int is built by subtraction, since the literal 2147483648 does not fit
    // an int.
    record.exitStatus = -2147483647 - 1;
    record.options = RecordedOptions{
        .searchStep = 5, .coreSearch = "manual", .coreKind = "tape", .wireSearch = "automatic"};
    record.members = {{"yes", true}, {"no", false}, {"n", 12.5}};
    const std::string text = jsonRecord(record);
    EXPECT_NE(text.find("\"ending\":{\"kind\":\"stopped\",\"exitStatus\":-2147483648}"), std::string::npos)
        << text;
    EXPECT_NE(text.find("\"searchStep\":5,"), std::string::npos) << text;
    EXPECT_NE(text.find("\"yes\":true,\"no\":false,\"n\":12.5"), std::string::npos) << text;
}

} // namespace
