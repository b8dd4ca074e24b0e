// Lua maps: which script extraction and the builder choose, the builder's Lua rules, and a real Lua
// map created, marked, built, protected and read back.
#include "TestArchive.h"
#include "TestSupport.h"
#include "project/model/KtrProject.h"
#include "project/script/LuaRewriter.h"
#include "project/script/LuaScanner.h"
#include "project/script/MapInfo.h"
#include "project/script/ScriptSyntax.h"
#include "project/text/CodePage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace verdanis {
namespace {

namespace fs = std::filesystem;
using test::ReadArchivedFile;
using test::TestFile;

// Builds a TStrPair by aggregate initialization from line, index, source and translation. In these
// tests a positive Line marks a literal for replacement and a negative one leaves it alone, as the
// expectations show.
TStrPair Marked(std::int32_t line, std::int32_t index, std::string source, std::string translation)
{
    return {line, index, std::move(source), std::move(translation)};
}

// ---- the rewriter on its own ----

// Byte-order mark, both line ends, comments and untranslated literals come back as they were. The
// text has CR, so the lone LF stays inside line 2, as in a JASS script.
TEST(LuaRewrite, ReplacesTheMarkedLiteralsAndNothingElse)
{
    const std::string script = "\xEF\xBB\xBF"
                               "-- \"comment\"\r\n"
                               "f(\"Hello\", 'World') --[[ 'x' ]]\n"
                               "s = [==[\nLong]==] .. \"keep\"\r\n";
    // The long string's source "\nLong" is the exact byte run between [==[ and ]==]. Its
    // translation contains ]] and both quote kinds, which is allowed because only ]==] closes a
    // level-2 string.
    const std::deque<TStrPair> literals = {Marked(2, 0, "Hello", "Bonjour"), Marked(-2, 1, "World", "Monde"),
                                           Marked(2, 2, "\nLong", "Longue ]] \"x\" 'y'"),
                                           Marked(2, 3, "keep", "keep")};
    const ScriptRewrite rewrite = RewriteLuaScript(script, literals, {});
    EXPECT_TRUE(rewrite.Skipped.empty());
    // Three replacements: Hello, the long string and "keep", which counts even though its text is
    // unchanged. World is not replaced because its Line is negative.
    EXPECT_EQ(rewrite.ReplacedLiterals, 3);
    EXPECT_EQ(rewrite.Script, "\xEF\xBB\xBF"
                              "-- \"comment\"\r\n"
                              "f(\"Bonjour\", 'World') --[[ 'x' ]]\n"
                              "s = [==[Longue ]] \"x\" 'y']==] .. \"keep\"\r\n");
}

TEST(LuaRewrite, ReportsProgressPerEntry)
{
    std::vector<std::pair<std::int64_t, std::int64_t>> calls;
    const std::deque<TStrPair> literals = {Marked(-1, 0, "a", "a"), Marked(1, 0, "a", "b")};
    RewriteLuaScript("f('a')", literals, [&](std::int64_t p, std::int64_t t) { calls.emplace_back(p, t); });
    // Two entries give a single call, reporting 2 of 2.
    EXPECT_EQ(calls, (std::vector<std::pair<std::int64_t, std::int64_t>>{{2, 2}}));
}

struct SkipCase
{
    const char* name;
    TStrPair entry;
    SkipReason reason;
};
void PrintTo(const SkipCase& c, std::ostream* os)
{
    *os << c.name;
}

class LuaRewriteSkip : public testing::TestWithParam<SkipCase>
{
};

// Entry 0 is the unmarked Hello, so the case's entry sits at position 1. A skipped entry must
// leave the script byte for byte as it was.
TEST_P(LuaRewriteSkip, EntryIsLeftOutAndTheScriptKept)
{
    const std::string script = "f(\"Hello\", 'World')\nt = [[Long]] .. [=[Lev]=]\n";
    const std::deque<TStrPair> literals = {Marked(-1, 0, "Hello", "x"), GetParam().entry};
    const ScriptRewrite rewrite = RewriteLuaScript(script, literals, {});
    ASSERT_EQ(rewrite.Skipped.size(), 1u);
    EXPECT_EQ(rewrite.Skipped[0].List, EntryList::ScriptLiterals);
    EXPECT_EQ(rewrite.Skipped[0].Position, 1);
    EXPECT_EQ(rewrite.Skipped[0].Reason, GetParam().reason);
    EXPECT_EQ(rewrite.ReplacedLiterals, 0);
    EXPECT_EQ(rewrite.Script, script);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LuaRewriteSkip,
    testing::Values(
        SkipCase{"SourceChanged", Marked(1, 0, "Hallo", "Bonjour"), SkipReason::SourceMismatch},
        SkipCase{"IndexBeyondTheLine", Marked(1, 2, "Hello", "Bonjour"), SkipReason::LiteralNotFound},
        SkipCase{"LineBeyondTheEnd", Marked(5, 0, "Hello", "Bonjour"), SkipReason::LiteralNotFound},
        SkipCase{"OwnDoubleQuote", Marked(1, 0, "Hello", "say \"hi\""), SkipReason::BreaksLuaLiteral},
        SkipCase{"OwnSingleQuote", Marked(1, 1, "World", "it's"), SkipReason::BreaksLuaLiteral},
        SkipCase{"TrailingBackslash", Marked(1, 1, "World", "C:\\"), SkipReason::BreaksLuaLiteral},
        SkipCase{"RawLineBreak", Marked(1, 0, "Hello", "two\r\nlines"), SkipReason::BreaksLuaLiteral},
        SkipCase{"EscapeLuaRefuses", Marked(1, 0, "Hello", "50\\%"), SkipReason::BreaksLuaLiteral},
        SkipCase{"LongBracketsClose", Marked(2, 0, "Long", "a]]b"), SkipReason::BreaksLuaLiteral},
        SkipCase{"LeveledBracketsClose", Marked(2, 1, "Lev", "a]=]"), SkipReason::BreaksLuaLiteral}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- which script: extraction and the builder choose alike ----

const std::string kJass = "call f(\"jass\")\r\n";
// The comment's quoted text must not be listed, so extraction finds one literal per script.
const std::string kLua = "f(\"lua\") -- \"not this\"\n";

constexpr const char* kFixtureInfo = "maps/dbz-tribute/war3map.w3i";

// The cases are made before any test runs (and when the tests are listed), so a missing fixture
// must not stop the program: its cases are then skipped.
std::string InfoNaming(char language)
{
    // If the file is missing, this returns a placeholder text instead of throwing.
    const auto file = test::Fixture(kFixtureInfo);
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        return "missing " + file.string();
    }
    std::string info = test::ReadFileBytes(file);
    // The file must be longer than 0xF3 bytes, since operator[] does no bounds check.
    info[0xF3] = language;
    return info;
}

struct ChoiceCase
{
    const char* name;
    std::vector<TestFile> files;
    std::string chosen;     // the name of the script whose literal is listed and translated
    const char* needs = ""; // the fixture its files are made of, if any
};
void PrintTo(const ChoiceCase& c, std::ostream* os)
{
    *os << c.name;
}

class ScriptChoice : public testing::TestWithParam<ChoiceCase>
{
};

// Extraction and build must pick the same script: the one ReadScriptSyntax names.
TEST_P(ScriptChoice, ExtractionAndBuilderTakeTheScriptTheGameRuns)
{
    VERDANIS_REQUIRE_FIXTURE(GetParam().needs);
    test::TempDir dir;
    const fs::path map = dir / "map.w3x";
    test::MakeTestArchive(map, GetParam().files);
    // A case expects Lua exactly when it names war3map.lua as the chosen script.
    const bool lua = GetParam().chosen == "war3map.lua";
    auto syntax = ReadScriptSyntax(map.string());
    ASSERT_TRUE(syntax);
    // With both scripts present, the Fixtures cases expect Lua when the info byte is 1 and JASS in
    // the other cases: the byte set to 0, the info cut to 0xF5 bytes, or its first byte set to
    // 0x19. A lone war3map.lua is Lua whatever the info says.
    EXPECT_EQ(syntax->Language(), lua ? ScriptLanguage::Lua : ScriptLanguage::Jass);

    auto project = TKtrProject::NewProject((dir / "map.ktr").string(), map.string());
    ASSERT_TRUE(project->ExtractStrings({}));
    // Exactly one literal, so only the chosen script was read and Lua comments were skipped.
    ASSERT_EQ(project->ScriptLiteralCount(), 1);
    TStrPair* literal = project->GetScriptLiteral(0);
    EXPECT_EQ(literal->SourceText, lua ? "lua" : "jass");
    literal->Translation = "T";
    literal->SetTranslated(true);

    auto built = project->BuildLocalizedMap({});
    ASSERT_TRUE(built) << built.error().Detail;
    EXPECT_EQ(built->ReplacedLiterals, 1);
    EXPECT_TRUE(built->Skipped.empty());
    const fs::path output = project->OutputFile;
    if (lua) {
        // Only the literal changes; the comment's quoted text stays.
        EXPECT_EQ(ReadArchivedFile(output, "war3map.lua"), "f(\"T\") -- \"not this\"\n");
    } else {
        EXPECT_EQ(ReadArchivedFile(output, "war3map.j"), "call f(\"T\")\r\n");
        // A JASS build writes its script to the root war3map.j, never to scripts\.
        EXPECT_EQ(ReadArchivedFile(output, "scripts\\war3map.j"), std::nullopt);
    }
    // The script not run stays as the map has it.
    for (const TestFile& file : GetParam().files) {
        const bool script = file.Name == "war3map.lua" || file.Name.ends_with("war3map.j");
        // For a Lua build, every JASS file, at the root or in scripts\, must be unchanged. For a
        // JASS build only war3map.lua is checked.
        if (script && file.Name != GetParam().chosen && (lua || file.Name == "war3map.lua")) {
            EXPECT_EQ(ReadArchivedFile(output, file.Name), file.Bytes) << file.Name;
        }
    }
}

// With no war3map.w3i, a lone Lua script is chosen, and when both scripts are present JASS is
// chosen.
INSTANTIATE_TEST_SUITE_P(
    Maps, ScriptChoice,
    testing::Values(ChoiceCase{"LuaOnly", {{.Name = "war3map.lua", .Bytes = kLua}}, "war3map.lua"},
                    ChoiceCase{
                        "BothWithoutInfo",
                        {{.Name = "war3map.j", .Bytes = kJass}, {.Name = "war3map.lua", .Bytes = kLua}},
                        "war3map.j"}),
    [](const auto& info) { return std::string(info.param.name); });

// The map information is the fixture's, with its language field set.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, ScriptChoice,
    testing::Values(ChoiceCase{"LuaOnlyWhateverTheInfoSays",
                               {{.Name = "war3map.lua", .Bytes = kLua},
                                {.Name = "war3map.w3i", .Bytes = InfoNaming(0)}},
                               "war3map.lua",
                               kFixtureInfo},
                    ChoiceCase{"BothInfoSaysLua",
                               {{.Name = "war3map.j", .Bytes = kJass},
                                {.Name = "war3map.lua", .Bytes = kLua},
                                {.Name = "war3map.w3i", .Bytes = InfoNaming(1)}},
                               "war3map.lua",
                               kFixtureInfo},
                    ChoiceCase{"BothInScriptsFolderInfoSaysLua",
                               {{.Name = "scripts\\war3map.j", .Bytes = kJass},
                                {.Name = "war3map.lua", .Bytes = kLua},
                                {.Name = "war3map.w3i", .Bytes = InfoNaming(1)}},
                               "war3map.lua",
                               kFixtureInfo},
                    ChoiceCase{"BothInfoSaysJass",
                               {{.Name = "war3map.j", .Bytes = kJass},
                                {.Name = "war3map.lua", .Bytes = kLua},
                                {.Name = "war3map.w3i", .Bytes = InfoNaming(0)}},
                               "war3map.j",
                               kFixtureInfo},
                    ChoiceCase{"BothInfoDamaged",
                               {{.Name = "war3map.j", .Bytes = kJass},
                                {.Name = "war3map.lua", .Bytes = kLua},
                                {.Name = "war3map.w3i", .Bytes = InfoNaming(1).substr(0, 0xF5)}},
                               "war3map.j",
                               kFixtureInfo},
                    ChoiceCase{"BothInfoTooOld",
                               {{.Name = "war3map.j", .Bytes = kJass},
                                {.Name = "war3map.lua", .Bytes = kLua},
                                {.Name = "war3map.w3i", .Bytes = "\x19" + InfoNaming(1).substr(1)}},
                               "war3map.j",
                               kFixtureInfo}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- a real Lua map ----

class LuaFixtureMap : public testing::Test
{
protected:
    void SetUp() override
    {
        // The fixture check comes first, so a skipped test sets no code page; TearDown resets it
        // either way.
        VERDANIS_REQUIRE_FIXTURE("maps/dbz-tribute");
        SetAnsiCodePage(ParseCodePage("utf-8"));
        // The archive is built from every file in the fixture folder.
        test::MakeTestArchive(map, test::FilesOfFolder(test::Fixture("maps/dbz-tribute")));
        script = test::ReadFileBytes(test::Fixture("maps/dbz-tribute/war3map.lua"));
    }
    void TearDown() override { SetAnsiCodePage(std::nullopt); }

    test::TempDir dir;
    // This initializer uses dir, which is declared before map, so dir is already constructed when
    // it runs.
    fs::path map = dir / "map.w3x";
    std::string script;
};

// The script without its literals' texts: what a build must leave as it was.
std::string OutsideLiterals(std::string_view text)
{
    // Copies the text with each literal's span from Begin to End replaced by '|'. This assumes the
    // scanner returns literals in ascending order without overlap; otherwise Begin - cursor would
    // wrap around.
    std::string out;
    std::size_t cursor = 0;
    for (const LuaLiteral& literal : ScanLuaLiterals(text)) {
        out.append(text.substr(cursor, literal.Begin - cursor));
        out += '|';
        cursor = literal.End;
    }
    out.append(text.substr(cursor));
    return out;
}

TEST_F(LuaFixtureMap, CreateMarkBuildProtectAndReadBack)
{
    const std::string mapBytes = test::ReadFileBytes(map);
    auto project = TKtrProject::NewProject((dir / "map.ktr").string(), map.string());
    ASSERT_TRUE(project->ExtractStrings({}));
    // 22774 matches the DbzTributeLarge trigger string count.
    EXPECT_EQ(project->TriggerStringCount(), 22774);
    const std::vector<LuaLiteral> literals = ScanLuaLiterals(script);
    // Extraction lists exactly the scanner's literals, in the scanner's order, as the loop below
    // checks entry by entry.
    ASSERT_EQ(static_cast<std::size_t>(project->ScriptLiteralCount()), literals.size());
    ASSERT_GT(literals.size(), 10000u);

    // Every other literal is marked; the rest stay as they are.
    for (std::int32_t i = 0; i < project->ScriptLiteralCount(); ++i) {
        TStrPair* pair = project->GetScriptLiteral(i);
        // Extracted literals carry the negated line.
        ASSERT_EQ(pair->Line, -literals[static_cast<std::size_t>(i)].Line);
        ASSERT_EQ(pair->Index, literals[static_cast<std::size_t>(i)].Index);
        ASSERT_EQ(pair->SourceText, literals[static_cast<std::size_t>(i)].Text(script));
        // Even positions are marked, so the replaced count is (n + 1) / 2. For example, n = 5
        // marks positions 0, 2 and 4, giving 3.
        if (i % 2 == 0) {
            pair->Translation = "<" + pair->SourceText + ">";
            pair->SetTranslated(true);
        }
    }
    auto built = project->BuildLocalizedMap({});
    ASSERT_TRUE(built) << static_cast<int>(built.error().Code) << " " << built.error().Detail;
    EXPECT_TRUE(built->Skipped.empty());
    EXPECT_EQ(built->ReplacedLiterals, (project->ScriptLiteralCount() + 1) / 2);
    // Compared with == inside EXPECT_TRUE, so a failure does not print the whole archive.
    EXPECT_TRUE(test::ReadFileBytes(map) == mapBytes);

    const fs::path output = project->OutputFile;
    const std::optional<std::string> builtScript = ReadArchivedFile(output, "war3map.lua");
    ASSERT_TRUE(builtScript);
    // The build neither adds a JASS script nor moves the Lua script into scripts\.
    EXPECT_EQ(ReadArchivedFile(output, "war3map.j"), std::nullopt);
    EXPECT_EQ(ReadArchivedFile(output, "scripts\\war3map.lua"), std::nullopt);
    EXPECT_EQ(ReadArchivedFile(output, "war3map.w3i"), ReadArchivedFile(map, "war3map.w3i"));
    EXPECT_TRUE(ReadArchivedFile(output, "war3map.wts").has_value());
    // Rescanning must find the same number of literals, so no translation opened or closed a
    // literal.
    const std::vector<LuaLiteral> rebuilt = ScanLuaLiterals(*builtScript);
    ASSERT_EQ(rebuilt.size(), literals.size());
    for (std::size_t i = 0; i < literals.size(); ++i) {
        const std::string source(literals[i].Text(script));
        ASSERT_EQ(rebuilt[i].Text(*builtScript), i % 2 == 0 ? "<" + source + ">" : source) << i;
    }
    // Compared whole, not diffed: a diff of two 2 MB texts would take the test's memory.
    EXPECT_TRUE(OutsideLiterals(*builtScript) == OutsideLiterals(script));

    // Read back as a user would: a project made from the copy lists the translations.
    auto reread = TKtrProject::NewProject((dir / "out.ktr").string(), output.string());
    ASSERT_TRUE(reread->ExtractStrings({}));
    ASSERT_EQ(reread->ScriptLiteralCount(), project->ScriptLiteralCount());
    for (std::int32_t i = 0; i < project->ScriptLiteralCount(); ++i) {
        // The check covers every literal, marked or not.
        ASSERT_EQ(reread->GetScriptLiteral(i)->SourceText, project->GetScriptLiteral(i)->Translation) << i;
    }

    // Protected in the build: the script stays war3map.lua, byte for byte what the plain build wrote.
    project->OutputFile = (dir / "protected.w3x").string();
    // The second argument asks for a protected build.
    auto builtProtected = project->BuildLocalizedMap({}, true);
    ASSERT_TRUE(builtProtected) << builtProtected.error().Detail;
    EXPECT_EQ(builtProtected->ReplacedLiterals, built->ReplacedLiterals);
    const fs::path protectedMap = project->OutputFile;
    EXPECT_TRUE(ReadArchivedFile(protectedMap, "war3map.lua") == builtScript);
    EXPECT_EQ(ReadArchivedFile(protectedMap, "scripts\\war3map.lua"), std::nullopt);
    EXPECT_EQ(ReadArchivedFile(protectedMap, "scripts\\war3map.j"), std::nullopt);
    // The protected map has no (listfile).
    EXPECT_EQ(ReadArchivedFile(protectedMap, "(listfile)"), std::nullopt);
    EXPECT_EQ(ReadArchivedFile(protectedMap, "war3map.w3i"), ReadArchivedFile(map, "war3map.w3i"));

    // Protecting the plain build afterwards keeps the script where it is, too.
    project->OutputFile = output.string();
    // ProtectMap works on OutputFile, which was set back to the plain build just before.
    ASSERT_TRUE(project->ProtectMap());
    EXPECT_TRUE(ReadArchivedFile(output, "war3map.lua") == builtScript);
    EXPECT_EQ(ReadArchivedFile(output, "(listfile)"), std::nullopt);
    // The source map stays untouched after all three writes.
    EXPECT_TRUE(test::ReadFileBytes(map) == mapBytes);
}

} // namespace
} // namespace verdanis
