// Where the aliases lead: the environment variable, else the user's own catalogue, else the bundled
// file beside the program (build tree) or in the install tree's data folder.
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>

#include "catalogue/sqlite_catalogue.h"
#include "temporary_database.h"

namespace {

// XDG_DATA_HOME: not set, set but empty, the folder root/xdg, or the relative name "xdg" (which
// names root/xdg from the working folder, root).
enum class DataHome { unset, empty, absolute, relative };
// Where the user's psu-designer/catalogues.db exists: nowhere, under root/xdg, under
// root/home/.local/share.
enum class UserFile { none, inXdg, inHome, inBoth };

struct AliasCase {
    const char* name;
    std::optional<std::string> variable; // the environment variable's value; nullopt: not set
    DataHome dataHome;
    bool homeSet; // HOME is root/home; else not set
    UserFile userFile;
    bool besideProgram;   // bin/catalogues.db exists
    bool inDataFolder;    // the install tree's catalogues.db exists
    const char* expected; // relative to the root, or the variable's file
};

using enum DataHome;
using enum UserFile;
constexpr const char* xdgFile = "xdg/psu-designer/catalogues.db";
constexpr const char* homeFile = "home/.local/share/psu-designer/catalogues.db";
// The bundled file in the install tree's data folder, wherever the install layout puts it.
constexpr const char* installedFile = "installed";

const AliasCase aliasCases[] = {
    {"VariableWins", "/elsewhere/other.db", absolute, true, inBoth, true, true, "/elsewhere/other.db"},
    {"EmptyVariableIsUnset", "", unset, true, none, true, true, "bin/catalogues.db"},
    {"BesideTheProgram", std::nullopt, unset, true, none, true, true, "bin/catalogues.db"},
    {"InTheDataFolder", std::nullopt, unset, true, none, false, true, installedFile},
    // Nowhere: the lookup will say where the file was looked for.
    {"Nowhere", std::nullopt, unset, true, none, false, false, "bin/catalogues.db"},
    {"UserFileBeforeTheBundledOne", std::nullopt, absolute, true, inBoth, true, true, xdgFile},
    {"UserFileInstalledOnly", std::nullopt, absolute, true, inXdg, false, true, xdgFile},
    {"HomeDataFolderWhenXdgIsUnset", std::nullopt, unset, true, inBoth, true, true, homeFile},
    {"HomeDataFolderWhenXdgIsEmpty", "", empty, true, inBoth, true, true, homeFile},
    {"RelativeXdgIsIgnored", std::nullopt, relative, true, inBoth, true, true, homeFile},
    // XDG_DATA_HOME replaces ~/.local/share: a file there is not looked at.
    {"XdgReplacesTheHomeDataFolder", std::nullopt, absolute, true, inHome, true, true, "bin/catalogues.db"},
    {"NoUserFile", std::nullopt, absolute, true, none, false, true, installedFile},
    {"NoHomeAndNoXdg", std::nullopt, unset, false, inBoth, true, true, "bin/catalogues.db"},
};

class SavedVariable {
public:
    explicit SavedVariable(const char* name) : name_(name)
    {
        if (const char* value = std::getenv(name))
            saved_ = value;
    }
    ~SavedVariable()
    {
        if (saved_)
            setenv(name_, saved_->c_str(), 1);
        else
            unsetenv(name_);
    }
    SavedVariable(const SavedVariable&) = delete;
    SavedVariable& operator=(const SavedVariable&) = delete;

    void set(const std::optional<std::string>& value) const
    {
        if (value)
            setenv(name_, value->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> saved_;
};

class ConfiguredAliasesTest : public ::testing::TestWithParam<AliasCase> {
protected:
    void SetUp() override
    {
        const AliasCase& c = GetParam();
        std::filesystem::current_path(root.path());
        variable.set(c.variable);
        home.set(c.homeSet ? std::optional((root.path() / "home").string()) : std::nullopt);
        switch (c.dataHome) {
        case unset:
            dataHome.set(std::nullopt);
            break;
        case empty:
            dataHome.set("");
            break;
        case absolute:
            dataHome.set((root.path() / "xdg").string());
            break;
        case relative:
            dataHome.set("xdg");
            break;
        }
        for (const char* folder : {"bin", "xdg/psu-designer", "home/.local/share/psu-designer"})
            std::filesystem::create_directories(root.path() / folder);
        std::filesystem::create_directories(installed().parent_path());
        if (c.besideProgram)
            writeText(root.path() / "bin" / "catalogues.db", "");
        if (c.inDataFolder)
            writeText(installed(), "");
        if (c.userFile == inXdg || c.userFile == inBoth)
            writeText(root.path() / xdgFile, "");
        if (c.userFile == inHome || c.userFile == inBoth)
            writeText(root.path() / homeFile, "");
    }

    void TearDown() override { std::filesystem::current_path(workingFolder); }

    std::filesystem::path installed() const
    {
        return (root.path() / "bin" / installedCatalogueFolder / "catalogues.db").lexically_normal();
    }

    const std::filesystem::path workingFolder = std::filesystem::current_path();
    TemporaryDirectory root;
    SavedVariable variable{catalogueDatabaseVariable};
    SavedVariable home{"HOME"};
    SavedVariable dataHome{"XDG_DATA_HOME"};
};

TEST_P(ConfiguredAliasesTest, AllThreeAliasesLeadToTheSameFile)
{
    const AliasCase& c = GetParam();
    const std::string expected = std::string_view(c.expected) == installedFile ? installed().string()
                                 : c.expected[0] == '/'                        ? std::string(c.expected)
                                                        : (root.path() / c.expected).string();
    const CatalogueAliases aliases = configuredAliases((root.path() / "bin").string());
    EXPECT_EQ(aliases,
              (CatalogueAliases{{"STANDARD1", expected}, {"STANDARD3", expected}, {"STANDARD4", expected}}));
}

INSTANTIATE_TEST_SUITE_P(Catalogue, ConfiguredAliasesTest, ::testing::ValuesIn(aliasCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
