// Where the aliases lead: the environment variable, else the bundled file beside the program (build
// tree) or in the install tree's data folder.
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>

#include "catalogue/sqlite_catalogue.h"
#include "temporary_database.h"

namespace {

struct AliasCase {
    const char* name;
    std::optional<std::string> variable; // the environment variable's value; nullopt: not set
    bool besideProgram;                  // bin/catalogues.db exists
    bool inDataFolder;                   // share/psu-designer/catalogues.db exists
    const char* expected;                // relative to the install root, or the variable's file
};

const AliasCase aliasCases[] = {
    {"VariableWins", "/elsewhere/other.db", true, true, "/elsewhere/other.db"},
    {"EmptyVariableIsUnset", "", true, true, "bin/catalogues.db"},
    {"BesideTheProgram", std::nullopt, true, true, "bin/catalogues.db"},
    {"InTheDataFolder", std::nullopt, false, true, "share/psu-designer/catalogues.db"},
    // Nowhere: the lookup will say where the file was looked for.
    {"Nowhere", std::nullopt, false, false, "bin/catalogues.db"},
};

class ConfiguredAliasesTest : public ::testing::TestWithParam<AliasCase> {
protected:
    void SetUp() override
    {
        if (const char* value = std::getenv(catalogueDatabaseVariable))
            saved = value;
        const AliasCase& c = GetParam();
        if (c.variable)
            setenv(catalogueDatabaseVariable, c.variable->c_str(), 1);
        else
            unsetenv(catalogueDatabaseVariable);
        std::filesystem::create_directories(root.path() / "bin");
        std::filesystem::create_directories(root.path() / "share" / "psu-designer");
        if (c.besideProgram)
            writeText(root.path() / "bin" / "catalogues.db", "");
        if (c.inDataFolder)
            writeText(root.path() / "share" / "psu-designer" / "catalogues.db", "");
    }

    void TearDown() override
    {
        if (saved)
            setenv(catalogueDatabaseVariable, saved->c_str(), 1);
        else
            unsetenv(catalogueDatabaseVariable);
    }

    TemporaryDirectory root;
    std::optional<std::string> saved;
};

TEST_P(ConfiguredAliasesTest, AllThreeAliasesLeadToTheSameFile)
{
    const AliasCase& c = GetParam();
    const std::string expected =
        c.expected[0] == '/' ? std::string(c.expected) : (root.path() / c.expected).string();
    const CatalogueAliases aliases = configuredAliases((root.path() / "bin").string());
    EXPECT_EQ(aliases,
              (CatalogueAliases{{"STANDARD1", expected}, {"STANDARD3", expected}, {"STANDARD4", expected}}));
}

INSTANTIATE_TEST_SUITE_P(Catalogue, ConfiguredAliasesTest, ::testing::ValuesIn(aliasCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
