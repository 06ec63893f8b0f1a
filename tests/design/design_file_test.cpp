// The design file: what is saved reads back the same, and every file that is not a whole design file
// of this version is refused with a message that names it and what is wrong, never a crash.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "base/platform_error.h"
#include "design/design_file.h"

namespace {

namespace fs = std::filesystem;
using Kind = DesignFileError::Kind;

// Every member set, the texts as a user may type them: a designation in Cyrillic with a ';', a comma,
// an empty box, a text that is no number.
DesignFile everyMember()
{
    // primaryWire is left without a value while secondaryWire gets one, so the written file has
    // wires.secondary alone; the comparison tests and the line numbers expected further down count
    // on that.
    DesignFile d;
    d.inputs[InputBox::Uo] = "12,5";
    d.inputs[InputBox::Io] = "";
    d.inputs[InputBox::Kz] = " 0,05";
    d.inputs[InputBox::Upr] = "1x";
    d.decimalSeparator = ',';
    d.searchStep = 4;
    d.coreSearch = SearchMode::manual;
    d.coreKind = CoreKind::tape;
    d.wireSearch = SearchMode::automatic;
    d.mainsVoltage = "110,5";
    d.mainsFrequency = 60;
    // The second core has nothing but empty boxes. It must come back as a second entry and not be
    // dropped as blank.
    d.cores = {{"Ш14x15;A", "14", "35", "14", "15", "2.1", "190.3"}, {"", "", "", "", "", "", ""}};
    d.secondaryWire = WireBoxes{"0.57", "2.27", "0.616"};
    d.language = ReportLanguage::en;
    return d;
}

// The name given here is the one the messages quote, so it has to agree with the text in the
// constant file below.
DesignFileReading parsed(std::string_view bytes)
{
    return parseDesignFile(bytes, "d.psud");
}

TEST(DesignFile, WhatIsWrittenReadsBackTheSame)
{
    // The default design covers the parts that may be absent from a file, everyMember the parts
    // that are written when set.
    for (const DesignFile& d : {DesignFile{}, everyMember()}) {
        const std::string text = designFileText(d);
        const DesignFileReading back = parsed(text);
        // Stops this test when the reading was refused, because the lines below dereference
        // design; the parser's message then explains the failure.
        ASSERT_TRUE(back.design) << back.error->message;
        EXPECT_FALSE(back.error);
        EXPECT_TRUE(*back.design == d) << text;
        // Writing what was read gives the same bytes, so opening and saving a design again does
        // not alter its file.
        EXPECT_EQ(designFileText(*back.design), text);
    }
    // The comparison sees each member.
    DesignFile other = everyMember();
    // The last box of the second core: a comparison that looked only at the first core, or at the
    // number of cores, would miss it.
    other.cores[1].Gst = "1";
    EXPECT_FALSE(other == everyMember());
    other = everyMember();
    // A wire whose three boxes are empty is not the same as no wire given, and the comparison must
    // tell the two apart.
    other.primaryWire = WireBoxes{};
    EXPECT_FALSE(other == everyMember());
}

TEST(DesignFile, TheTextIsIndentedJsonOfTheTypedTexts)
{
    // Only some members are set, to show what is written for the rest. Language, separator and
    // mains appear with their defaults, while options holds just the coreSearch that was changed
    // and wires just the winding that has a value.
    DesignFile d;
    d.inputs[InputBox::Uo] = "12";
    d.inputs[InputBox::Io] = "1";
    d.inputs[InputBox::Kz] = "0.05";
    d.inputs[InputBox::Upr] = "1";
    d.coreSearch = SearchMode::manual;
    d.cores = {{"Ш14x15", "14", "35", "14", "15", "2.1", "190.3"}};
    d.primaryWire = WireBoxes{"0.16", "0.179", "0.18"};
    // Compared as a whole, so the order of the members, the indent of two spaces and the line feed
    // after the last brace are all fixed by this text. Numbers typed by the user stay texts, such
    // as "12"; the frequency is a JSON number.
    EXPECT_EQ(designFileText(d), R"({
  "format": "psu-design/1",
  "language": "ru",
  "decimalSeparator": ".",
  "inputs": {
    "Uo": "12",
    "Io": "1",
    "Kz": "0.05",
    "Upr": "1"
  },
  "mains": {
    "voltage": "220",
    "frequency": 50
  },
  "options": {
    "coreSearch": "manual"
  },
  "cores": [
    {
      "Marka": "Ш14x15",
      "a": "14",
      "h": "35",
      "c": "14",
      "b": "15",
      "Sst": "2.1",
      "Gst": "190.3"
    }
  ],
  "wires": {
    "primary": {
      "dm": "0.16",
      "g": "0.179",
      "diz": "0.18"
    }
  }
}
)");
}

// A whole file with one member's text replaced: `from` by `to`.
std::string edited(const std::string& from, const std::string& to)
{
    // Starts from a file that reads correctly, so the edit is the one thing for the parser to
    // object to.
    std::string text = designFileText(everyMember());
    // Only the first match is replaced, and the rows below use this: an empty "Sst" is found in
    // the second core, because the first has "2.1" there, and so the message names cores[1].
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    // When the text to replace is not found, the file comes back unedited and the expectation
    // above names the search text.
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// One file that must be refused. The description becomes the test's name, and kind and message are
// both compared exactly.
struct BadFile {
    const char* what;
    std::string bytes;
    Kind kind;
    std::string message;
};

const std::string whole = designFileText(everyMember());
const std::string file = "The design file \"d.psud\" ";

// clang-format off
const BadFile badFiles[] = {
    {"empty", "", Kind::damaged, file + "is empty"},
    {"blank", " \n\t\r\n", Kind::damaged, file + "is empty"},
    {"not JSON", "Uo=12\n", Kind::damaged, file + "is damaged: it is not JSON at line 1, column 1"},
    {"a broken line", "{\n  \"format\": \"psu-design/1\",\n  \"inputs\": {,\n", Kind::damaged,
     file + "is damaged: it is not JSON at line 3, column 14"},
    {"cut short", whole.substr(0, whole.size() / 2), Kind::damaged,
     file + "is damaged: it ends at line 23, column 6 before its JSON does (cut short?)"},
    {"cut before its last brace", whole.substr(0, whole.size() - 2), Kind::damaged,
     file + "is damaged: it ends at line 48, column 1 before its JSON does (cut short?)"},
    {"something after the JSON", whole + "{}", Kind::damaged, file + "is damaged: it is not JSON at line 49, column 1"},
    {"not UTF-8", edited("\"1x\"", "\"1\xff\""), Kind::damaged, file + "is damaged: it is not JSON at line 9, column 14"},
    {"a NUL byte", edited("\"1x\"", std::string("\"1\0\"", 4)), Kind::damaged,
     file + "is damaged: it holds a NUL byte at line 9, column 14"},
    {"NUL bytes after the JSON", whole + std::string(3, '\0') + "{", Kind::damaged,
     file + "is damaged: it holds a NUL byte at line 49, column 1"},
    {"a list", "[1, 2]", Kind::notDesignFile, file + "is not a design file: it has no \"format\": \"psu-design/1\""},
    {"a number", "12", Kind::notDesignFile, file + "is not a design file: it has no \"format\": \"psu-design/1\""},
    {"no format", "{\"inputs\": {}}", Kind::notDesignFile,
     file + "is not a design file: it has no \"format\": \"psu-design/1\""},
    {"psu-calc's record", "{\"format\": \"psu-calc/1\", \"version\": \"0.1.0\"}", Kind::notDesignFile,
     file + "is not a design file: its \"format\" is \"psu-calc/1\", not \"psu-design/1\""},
    {"a format that is no text", "{\"format\": 1}", Kind::notDesignFile,
     file + "is not a design file: its \"format\" is 1, not \"psu-design/1\""},
    {"version 0", "{\"format\": \"psu-design/0\"}", Kind::notDesignFile,
     file + "is not a design file of any version: its \"format\" is \"psu-design/0\""},
    {"a version that is no number", "{\"format\": \"psu-design/1.1\"}", Kind::notDesignFile,
     file + "is not a design file of any version: its \"format\" is \"psu-design/1.1\""},
    {"version 2", "{\"format\": \"psu-design/2\", \"thermal\": {}}", Kind::newerFormat,
     file + "is from a newer version of the program (format \"psu-design/2\"); this version reads \"psu-design/1\""},
    {"version 10", edited("psu-design/1", "psu-design/10"), Kind::newerFormat,
     file + "is from a newer version of the program (format \"psu-design/10\"); this version reads \"psu-design/1\""},
    {"version 1 and nothing else", "{\"format\": \"psu-design/1\"}", Kind::invalid,
     file + "is not valid: language is missing"},
    {"an unknown member", edited("\"language\"", "\"colour\": \"red\", \"language\""), Kind::invalid,
     file + "is not valid: colour is not a member of a design file"},
    {"an unknown option", edited("\"searchStep\"", "\"coreSize\": 3, \"searchStep\""), Kind::invalid,
     file + "is not valid: options.coreSize is not a member of a design file"},
    {"a member twice", edited("\"Io\": \"\"", "\"Io\": \"1\", \"Io\": \"\""), Kind::invalid,
     file + "is not valid: inputs.Io is given twice"},
    {"a core's member twice", edited("\"Gst\": \"190.3\"", "\"Gst\": \"190.3\", \"a\": \"1\""), Kind::invalid,
     file + "is not valid: cores[0].a is given twice"},
    {"an input missing", edited("\"Kz\": \" 0,05\",", ""), Kind::invalid, file + "is not valid: inputs.Kz is missing"},
    {"an input as a number", edited("\"12,5\"", "12.5"), Kind::invalid, file + "is not valid: inputs.Uo must be a text \"...\""},
    {"an input as null", edited("\"12,5\"", "null"), Kind::invalid, file + "is not valid: inputs.Uo must be a text \"...\""},
    {"inputs as a text", "{\"format\": \"psu-design/1\", \"language\": \"ru\", \"decimalSeparator\": \".\", \"inputs\": \"12\"}",
     Kind::invalid, file + "is not valid: inputs must be an object {...}"},
    {"a line break in an input", edited("\"1x\"", "\"1\\n2\""), Kind::invalid,
     file + "is not valid: inputs.Upr holds a control character"},
    {"a NUL in an input", edited("\"1x\"", "\"1\\u0000\""), Kind::invalid,
     file + "is not valid: inputs.Upr holds a control character"},
    {"a tab in a designation", edited("Ш14x15;A", "Ш14\\tx15"), Kind::invalid,
     file + "is not valid: cores[0].Marka holds a control character"},
    {"an input too long", edited("\"1x\"", "\"" + std::string(designTextLimit + 1, '1') + "\""), Kind::invalid,
     file + "is not valid: inputs.Upr is longer than 32767 characters"},
    {"an unknown language", edited("\"en\"", "\"de\""), Kind::invalid,
     file + "is not valid: language must be \"ru\" or \"en\", not \"de\""},
    {"another separator", edited("\"decimalSeparator\": \",\"", "\"decimalSeparator\": \";\""), Kind::invalid,
     file + "is not valid: decimalSeparator must be \".\" or \",\", not \";\""},
    {"an unknown core kind", edited("\"tape\"", "\"toroid\""), Kind::invalid,
     file + "is not valid: options.coreKind must be \"plate\" or \"tape\", not \"toroid\""},
    {"an unknown search", edited("\"automatic\"", "\"auto\""), Kind::invalid,
     file + "is not valid: options.wireSearch must be \"manual\" or \"automatic\", not \"auto\""},
    {"a step out of range", edited("\"searchStep\": 4", "\"searchStep\": 6"), Kind::invalid,
     file + "is not valid: options.searchStep must be a whole number 1, 2, 3, 4, 5, not 6"},
    {"a step as a text", edited("\"searchStep\": 4", "\"searchStep\": \"4\""), Kind::invalid,
     file + "is not valid: options.searchStep must be a whole number 1, 2, 3, 4, 5, not \"4\""},
    {"a step with a fraction", edited("\"searchStep\": 4", "\"searchStep\": 4.5"), Kind::invalid,
     file + "is not valid: options.searchStep must be a whole number 1, 2, 3, 4, 5, not 4.5"},
    {"a frequency not offered", edited("\"frequency\": 60", "\"frequency\": 400"), Kind::invalid,
     file + "is not valid: mains.frequency must be the number 50 or 60, not 400"},
    {"a number beyond a double", edited("\"frequency\": 60", "\"frequency\": 1E400"), Kind::invalid,
     file + "is not valid: it holds a number beyond the range of a double"},
    {"a number beyond a double alone", "9999999999999999999999E999999999999999", Kind::invalid,
     file + "is not valid: it holds a number beyond the range of a double"},
    {"a frequency as a text", edited("\"frequency\": 60", "\"frequency\": \"60\""), Kind::invalid,
     file + "is not valid: mains.frequency must be the number 50 or 60, not \"60\""},
    {"the mains voltage missing", edited("\"voltage\": \"110,5\",", ""), Kind::invalid,
     file + "is not valid: mains.voltage is missing"},
    {"cores as an object", edited("\"cores\": [", "\"cores\": {\"x\": 1}, \"y\": ["), Kind::invalid,
     file + "is not valid: y is not a member of a design file"},
    {"a core as a text", edited("\"cores\": [", "\"cores\": [\"Ш14x15\", "), Kind::invalid,
     file + "is not valid: cores[0] must be an object {...}"},
    {"a core's box missing", edited("\"Sst\": \"\",", ""), Kind::invalid, file + "is not valid: cores[1].Sst is missing"},
    {"a wire's box as a number", edited("\"0.616\"", "0.616"), Kind::invalid,
     file + "is not valid: wires.secondary.diz must be a text \"...\""},
    {"a third winding", edited("\"secondary\"", "\"tertiary\""), Kind::invalid,
     file + "is not valid: wires.tertiary is not a member of a design file"},
    {"too large", std::string(designFileSizeLimit + 1, ' '), Kind::tooLarge,
     file + "is larger than a design file can be (1024 KiB)"},
    {"nested deeply", std::string(designFileSizeLimit / 2, '[') + std::string(designFileSizeLimit / 2, ']'),
     Kind::notDesignFile, file + "is not a design file: it has no \"format\": \"psu-design/1\""},
};
// clang-format on

class BadDesignFile : public testing::TestWithParam<BadFile> {};

// Each row must give an error and no design: a refused file does not yield a partly filled one.
TEST_P(BadDesignFile, IsRefusedWithItsMessage)
{
    const BadFile& c = GetParam();
    const DesignFileReading reading = parsed(c.bytes);
    EXPECT_FALSE(reading.design);
    // The two comparisons below dereference error, so the test stops here if there is none.
    ASSERT_TRUE(reading.error);
    EXPECT_EQ(reading.error->kind, c.kind);
    EXPECT_EQ(reading.error->message, c.message);
}

// GoogleTest accepts only letters, digits and underscores in these names and wants them unique.
// Other characters become '_', so "psu-calc's record" turns into "psu_calc_s_record"; two
// descriptions that differ only in punctuation would clash.
INSTANTIATE_TEST_SUITE_P(Files, BadDesignFile, testing::ValuesIn(badFiles), [](const auto& info) {
    std::string name;
    // The cast to unsigned char is needed because std::isalnum is undefined for negative values,
    // which a plain char can hold.
    for (const char ch : std::string(info.param.what))
        name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return name;
});

// Gives each test an empty folder of its own and removes it afterwards, whatever the test left in
// it. Tests may therefore count the folder's entries to find stray files.
class DesignFileOnDisk : public testing::Test {
protected:
    void SetUp() override
    {
        // The process id separates test processes that run at once, the test's name separates the
        // tests within one process.
        folder = fs::temp_directory_path() / ("design_file_test_" + std::to_string(::getpid()) + "_" +
                                              testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that broke off may have left a folder of the same name, and its files would spoil
        // the counts of entries.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    // Runs after a failed ASSERT too. A file without permissions does not hinder it, since
    // removing a file needs rights on its folder, not on the file.
    void TearDown() override { fs::remove_all(folder); }

    // Reads in binary mode, so a comparison sees the bytes as they are on disk. A file that cannot
    // be opened gives an empty string.
    static std::string bytesOf(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path folder;
};

TEST_F(DesignFileOnDisk, AWrittenFileReadsBack)
{
    const std::string path = (folder / "p.psud").string();
    writeDesignFile(path, everyMember());
    // The file holds just the text that designFileText makes, with nothing before or after it.
    EXPECT_EQ(bytesOf(path), designFileText(everyMember()));
    const DesignFileReading reading = readDesignFile(path);
    ASSERT_TRUE(reading.design);
    EXPECT_TRUE(*reading.design == everyMember());
    // Rewritten with another design: the new one, and no temporary file beside it.
    writeDesignFile(path, DesignFile{});
    // The default design is shorter than the first one, so anything left over from the old file
    // would make this reading fail.
    EXPECT_TRUE(*readDesignFile(path).design == DesignFile{});
    // One entry is the design file itself; a temporary file left by either write would make it
    // two.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

TEST_F(DesignFileOnDisk, AFailedWriteLeavesTheOldFile)
{
    const std::string path = (folder / "p.psud").string();
    writeDesignFile(path, everyMember());
    // Kept to prove, after each failed write, that the earlier file is still there byte for byte.
    const std::string before = bytesOf(path);
    // A design that the file could not give back is not written.
    DesignFile bad = everyMember();
    // The parser refuses a control character in an input, so a file with this text could be
    // written but not opened again. designFileProblem names the member, and writeDesignFile
    // refuses the design with invalid_argument, which tells it apart from the PlatformError of a
    // failing file system.
    bad.inputs[InputBox::Uo] = "1\n2";
    EXPECT_EQ(designFileProblem(bad), "inputs.Uo holds a control character");
    EXPECT_THROW(writeDesignFile(path, bad), std::invalid_argument);
    EXPECT_EQ(bytesOf(path), before);
    // A folder where the file should be, and a folder that is not there.
    fs::create_directory(folder / "sub.psud");
    // The name is taken by a folder, so no file can take its place.
    EXPECT_THROW(writeDesignFile((folder / "sub.psud").string(), DesignFile{}), PlatformError);
    // The parent folder is missing, and writing does not create it.
    EXPECT_THROW(writeDesignFile((folder / "none" / "p.psud").string(), DesignFile{}), PlatformError);
    EXPECT_EQ(bytesOf(path), before);
    // The two entries are p.psud and the folder sub.psud: the failed writes left no temporary file
    // behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2);
}

TEST(DesignFile, WhatAFileCannotKeepIsNamed)
{
    // Applies one change to a fresh copy of everyMember and returns what designFileProblem says.
    // As the unchanged design has no problem, the answer comes from that change alone.
    const auto problem = [](auto change) {
        DesignFile d = everyMember();
        change(d);
        return designFileProblem(d);
    };
    // No value means that the design can be written; the other expectations rest on this one.
    EXPECT_EQ(designFileProblem(everyMember()), std::nullopt);
    EXPECT_EQ(problem([](DesignFile& d) { d.inputs[InputBox::Kz] = "\xff"; }), "inputs.Kz is not UTF-8");
    // The length is given because a string built from the literal alone would end at the NUL and
    // hold just "1".
    EXPECT_EQ(problem([](DesignFile& d) { d.inputs[InputBox::Io] = std::string("1\0", 2); }),
              "inputs.Io holds a control character");
    // The delete character 0x7f counts as a control character, although it lies above the
    // printable ASCII range and not below the space.
    EXPECT_EQ(problem([](DesignFile& d) { d.mainsVoltage = "2\x7f"; }),
              "mains.voltage holds a control character");
    // One character over the limit, in the second core, so the message must carry the right index.
    EXPECT_EQ(problem([](DesignFile& d) { d.cores[1].b = std::string(designTextLimit + 1, 'x'); }),
              "cores[1].b is longer than 32767 characters");
    // The limit counts characters, not bytes.
    EXPECT_EQ(problem([](DesignFile& d) {
                  // The letter takes two bytes in UTF-8, so the loop builds 32767 characters in
                  // 65534 bytes. A check on the byte size would refuse this designation.
                  d.cores[1].marka.clear();
                  for (std::size_t i = 0; i < designTextLimit; ++i)
                      d.cores[1].marka += "Ш";
              }),
              std::nullopt);
    // The arrow is allowed here because everyMember gives secondaryWire a value; primaryWire has
    // none to change.
    EXPECT_EQ(problem([](DesignFile& d) { d.secondaryWire->g = "\r"; }),
              "wires.secondary.g holds a control character");
    // This member and the next two are not typed texts, yet the program can set them to values
    // that the parser would refuse, so they are checked before writing too.
    EXPECT_EQ(problem([](DesignFile& d) { d.decimalSeparator = ';'; }),
              "decimalSeparator must be ',' or '.'");
    // 0 lies just below the permitted steps; the table of bad files tries 6, just above them.
    EXPECT_EQ(problem([](DesignFile& d) { d.searchStep = 0; }),
              "options.searchStep must be one of 1, 2, 3, 4, 5");
    EXPECT_EQ(problem([](DesignFile& d) { d.mainsFrequency = 55; }), "mains.frequency must be 50 or 60");
}

TEST_F(DesignFileOnDisk, AFileThatCannotBeReadIsNamedWithTheReason)
{
    // Returns kind and message as a pair, so that one comparison covers both. If a file is read
    // after all, the pair holds "read" with Kind::invalid, which none of the expectations below
    // accept.
    const auto error = [](const fs::path& path) {
        const DesignFileReading reading = readDesignFile(path.string());
        EXPECT_FALSE(reading.design);
        return reading.error ? std::pair(reading.error->kind, reading.error->message)
                             : std::pair(Kind::invalid, std::string("read"));
    };
    const std::string name = "The design file \"" + (folder / "none.psud").string() + "\"";
    // The message quotes the full path and ends with the system's own wording for the error.
    EXPECT_EQ(error(folder / "none.psud"),
              std::pair(Kind::unreadable, "Cannot read the design file \"" + (folder / "none.psud").string() +
                                              "\": No such file or directory"));
    // A folder gets a reason of its own instead of a system error text.
    EXPECT_EQ(error(folder), std::pair(Kind::unreadable, "Cannot read the design file \"" + folder.string() +
                                                             "\": it is a folder"));
    // A FIFO without a writer: refused at once, not waited on.
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
    EXPECT_EQ(error(folder / "fifo"),
              std::pair(Kind::unreadable, "Cannot read the design file \"" + (folder / "fifo").string() +
                                              "\": it is not a regular file"));
    // A device that never runs out of bytes: reading until the end would not return. Only the kind
    // is compared here.
    EXPECT_EQ(error("/dev/zero").first, Kind::unreadable);
    // A file larger than the limit, however large: no more of it is read than the limit and a byte.
    {
        std::ofstream big(folder / "big.psud", std::ios::binary);
        big << designFileText(DesignFile{});
    }
    fs::resize_file(folder / "big.psud", std::uintmax_t{1} << 40); // sparse: a terabyte of zeros
    EXPECT_EQ(error(folder / "big.psud").first, Kind::tooLarge);
    // Exactly the limit is still permitted; the table above refuses one byte more. The file is
    // therefore read and fails for its content instead of its size.
    fs::resize_file(folder / "big.psud", designFileSizeLimit);
    EXPECT_EQ(error(folder / "big.psud").first, Kind::damaged); // read whole: the zeros after the JSON
    // A file the user may not read.
    std::ofstream(folder / "locked.psud") << designFileText(DesignFile{});
    fs::permissions(folder / "locked.psud", fs::perms::none);
    // Removing the permissions does not stop root, for whom the file stays readable and the
    // expected message would not appear. Asking the system first lets the test pass under either
    // kind of user.
    if (::access((folder / "locked.psud").c_str(), R_OK) != 0) { // not as root
        EXPECT_EQ(error(folder / "locked.psud"),
                  std::pair(Kind::unreadable, "Cannot read the design file \"" +
                                                  (folder / "locked.psud").string() +
                                                  "\": Permission denied"));
    }
}

// The README's example is a design file as this version reads it.
TEST(DesignFile, TheReadmeExampleReads)
{
    std::ifstream in(PSU_README);
    const std::string readme{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The line feed in front makes the search match a heading at the start of a line and not a
    // mention of it within a sentence.
    const std::size_t section = readme.find("\n## The design file");
    ASSERT_NE(section, std::string::npos);
    // Searching from the heading skips JSON blocks of earlier sections. The asserts after each
    // search matter, because npos in the arithmetic below would cut out a meaningless piece.
    const std::size_t start = readme.find("```json\n", section);
    ASSERT_NE(start, std::string::npos);
    // The opening fence "```json" and its line feed are 8 characters, so start + 8 is the first
    // character of the example.
    const std::size_t end = readme.find("```\n", start + 8);
    ASSERT_NE(end, std::string::npos);
    // Ends right before the closing fence and so keeps the line feed after the last brace, which
    // the written form has as well.
    const std::string example = readme.substr(start + 8, end - start - 8);
    const DesignFileReading reading = parsed(example);
    ASSERT_TRUE(reading.design) << reading.error->message;
    // Being readable is not enough: the example must be exactly what the program would write for
    // this design, with the same order, indent and omitted members. A change of the written form
    // therefore calls for a change of the README.
    EXPECT_EQ(designFileText(*reading.design), example);
}

} // namespace
