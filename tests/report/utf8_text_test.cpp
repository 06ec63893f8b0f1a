// The repair of text that is not UTF-8, shared by the JSON record and a sweep's CSV table: each bad
// sequence one U+FFFD, exactly as the JSON library's own replacement did before the record used it.
#include "report/utf8_text.h"

#include <array>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

#include "report/json_record.h"

namespace {

using Json = nlohmann::json;

const std::string fffd = "\uFFFD";

struct RepairCase {
    std::string text;
    std::string repaired;
};

// The cases of the Unicode standard's "U+FFFD substitution of maximal subparts" (section 3.9).
const RepairCase repairCases[] = {
    {"", ""},
    {"Ш12x10", "Ш12x10"},
    {"\xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF", "\xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF"}, // U+1F600, U+10FFFF
    {"A\xFF\x80\xFE"
     "B",
     "A" + fffd + fffd + fffd + "B"},
    {"\xC0\xAF", fffd + fffd},                       // an overlong "/"
    {"\xE0\x80\x80", fffd + fffd + fffd},            // an overlong 0
    {"\xED\xA0\x80", fffd + fffd + fffd},            // a surrogate
    {"\xF4\x90\x80\x80", fffd + fffd + fffd + fffd}, // above U+10FFFF
    {"\xE2\x82"
     "A",
     fffd + "A"},                                               // a cut sequence is one
    {"\xF0\x9F\x98", fffd},                                     // also at the end
    {"\xE2\x82\xE2\x82\xAC", fffd + "\xE2\x82\xAC"},            // the next sequence's lead stays
    {"\xF8\x88\x80\x80\x80", fffd + fffd + fffd + fffd + fffd}, // five bytes are not UTF-8
};

TEST(Utf8Text, ReplacesEachMaximalBadPartWithOneReplacementCharacter)
{
    for (const RepairCase& c : repairCases)
        EXPECT_EQ(validUtf8(c.text), c.repaired) << testing::PrintToString(c.text);
}

// The JSON library's replacement of the texts it dumps, read back.
std::string libraryRepair(const std::string& text)
{
    return Json::parse(Json(text).dump(-1, ' ', false, Json::error_handler_t::replace)).get<std::string>();
}

// Every text of up to four bytes from the bytes at the edges of the ranges of UTF-8's table.
TEST(Utf8Text, AgreesWithTheJsonLibrarysReplacement)
{
    constexpr std::array<unsigned char, 22> bytes{0x41, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF,
                                                  0xC0, 0xC1, 0xC2, 0xDF, 0xE0, 0xE1, 0xEC, 0xED,
                                                  0xEE, 0xF0, 0xF1, 0xF4, 0xF5, 0xFF};
    std::size_t compared = 0;
    std::string text;
    const auto compareLonger = [&](auto& self, std::size_t left) -> void {
        ASSERT_EQ(validUtf8(text), libraryRepair(text)) << testing::PrintToString(text);
        ++compared;
        if (left == 0)
            return;
        for (const unsigned char byte : bytes) {
            text.push_back(static_cast<char>(byte));
            self(self, left - 1);
            text.pop_back();
        }
    };
    compareLonger(compareLonger, 4);
    EXPECT_EQ(compared, 1u + 22 + 22 * 22 + 22 * 22 * 22 + 22 * 22 * 22 * 22);
}

TEST(Utf8Text, TheJsonRecordWritesItsTextsRepaired)
{
    RunRecord record;
    record.Marka = "A\xFF\x80\xFE"
                   "B";
    record.messages = {{"platform-error", "\xE2\x82"}};
    const Json json = Json::parse(jsonRecord(record));
    EXPECT_EQ(json["design"]["Marka"], validUtf8(*record.Marka));
    EXPECT_EQ(json["messages"][0]["text"], fffd);
}

} // namespace
