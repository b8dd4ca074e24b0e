// ExtractStrings on whole maps: real archives made by the map editor, and unpacked fixture maps
// packed into archives here.
#include "TestArchive.h"
#include "TestSupport.h"
#include "project/model/KtrProject.h"
#include "project/text/CodePage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace verdanis {
namespace {

using Reports = std::vector<std::pair<std::int64_t, std::int64_t>>;

// Every test gets a UTF-8 code page, a temporary folder, at most one project, and the progress
// pairs that extraction reported.
class ExtractStringsTest : public testing::Test
{
protected:
    void SetUp() override { SetAnsiCodePage(ParseCodePage("utf-8")); }
    void TearDown() override { SetAnsiCodePage(std::nullopt); }

    // This replaces any earlier project with a new one at temp/p.ktr for the given map, then runs
    // ExtractStrings. Each progress call is appended to reports as a (position, total) pair.
    std::expected<void, ProjectError> Extract(const std::filesystem::path& map)
    {
        project = TKtrProject::NewProject((temp / "p.ktr").string(), map.string());
        return project->ExtractStrings(
            [this](std::int64_t p, std::int64_t t) { reports.emplace_back(p, t); });
    }

    const TStrPair* Literal(std::int32_t line, std::int32_t index) const
    {
        const auto& list = project->ScriptLiterals();
        auto found = std::ranges::find_if(
            list, [&](const TStrPair& p) { return p.Line == -line && p.Index == index; });
        return found == list.end() ? nullptr : &*found;
    }

    // This returns the first trigger string with the index, or nullptr if there is none.
    const TStrPair* TriggerString(std::int32_t index) const
    {
        const auto& list = project->TriggerStrings();
        auto found = std::ranges::find_if(list, [&](const TStrPair& p) { return p.Index == index; });
        return found == list.end() ? nullptr : &*found;
    }

    // Trigger-string lines are reported first, then every script line; Total is never 0.
    void ExpectReportsEndWithScript(std::int64_t scriptLines) const
    {
        ASSERT_FALSE(reports.empty());
        // Every report must have a positive total and a position that does not exceed it.
        EXPECT_TRUE(
            std::ranges::all_of(reports, [](const auto& r) { return r.second > 0 && r.first <= r.second; }));
        // The last report must be the final script line of the final total, for example (263,
        // 263).
        EXPECT_EQ(reports.back(), std::make_pair(scriptLines, scriptLines));
        const auto scriptReports =
            std::ranges::count_if(reports, [&](const auto& r) { return r.second == scriptLines; });
        // For 263 script lines there must be at least 263 reports whose total is 263, which is one
        // or more per line.
        EXPECT_GE(scriptReports, scriptLines);
    }

    // The temporary folder holds the project file and any archive a test builds.
    test::TempDir temp;
    std::unique_ptr<TKtrProject> project;
    Reports reports;
};

// This holds the expected counts for one real archive, plus one trigger string and one literal
// looked up by their positions.
struct ArchiveCase
{
    const char* name;
    const char* path;
    std::size_t triggerStrings;
    std::int32_t knownIndex;
    const char* knownTriggerString;
    std::int64_t scriptLines;
    std::size_t literals;
    std::int32_t knownLine;
    std::int32_t knownLiteralIndex;
    const char* knownLiteral;
};

void PrintTo(const ArchiveCase& c, std::ostream* os)
{
    *os << c.name;
}

class RealArchiveTest : public ExtractStringsTest, public testing::WithParamInterface<ArchiveCase>
{
};

TEST_P(RealArchiveTest, ExtractsBothFiles)
{
    const ArchiveCase& c = GetParam();
    VERDANIS_REQUIRE_FIXTURE(c.path);
    ASSERT_TRUE(Extract(test::Fixture(c.path)).has_value());
    EXPECT_EQ(project->TriggerStrings().size(), c.triggerStrings);
    EXPECT_EQ(project->ScriptLiterals().size(), c.literals);
    ASSERT_NE(TriggerString(c.knownIndex), nullptr);
    EXPECT_EQ(TriggerString(c.knownIndex)->SourceText, c.knownTriggerString);
    ASSERT_NE(Literal(c.knownLine, c.knownLiteralIndex), nullptr);
    EXPECT_EQ(Literal(c.knownLine, c.knownLiteralIndex)->SourceText, c.knownLiteral);
    // The script line count is checked only through the progress reports.
    ExpectReportsEndWithScript(c.scriptLines);
}

// Expected texts are written as UTF-8 byte escapes. The zero in each case is the literal index
// within its line.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, RealArchiveTest,
    testing::Values(ArchiveCase{"EdemiumW3x", "maps/edemium/test.w3x", 3, 3,
                                "\xD0\x9A\xD0\xBB\xD0\xB0\xD0\xBD 1", 263, 10, 27, 0, "left"},
                    ArchiveCase{"CrainaxW3m", "maps/crainax-lh/testtest.w3m", 2, 2,
                                "\xE9\x98\x9F\xE4\xBC\x8D 1", 295, 27, 65, 0, "I"},
                    ArchiveCase{"CrainaxW3xEscapes", "maps/crainax-lh/testfile.w3x", 31, 1,
                                "Demo [strcut - 7.2]", 11631, 1142, 785, 0,
                                "Unable to allocate id for an object of type: OnlyAttackBase"}),
    [](const testing::TestParamInfo<ArchiveCase>& info) { return std::string(info.param.name); });

TEST_F(ExtractStringsTest, EscapedQuotesAndNewlinesOfAFixtureStayInsideTheirLiterals)
{
    VERDANIS_REQUIRE_FIXTURE("maps/crainax-lh/testfile.w3x");
    ASSERT_TRUE(Extract(test::Fixture("maps/crainax-lh/testfile.w3x")).has_value());
    std::size_t escapedQuotes = 0;
    std::size_t escapedNewlines = 0;
    for (const TStrPair& pair : project->ScriptLiterals()) {
        // A literal that started with ", " or held a closing quote followed by ")" would mean its
        // bounds had been taken at an escaped quote.
        EXPECT_FALSE(pair.SourceText.starts_with(", ")) << pair.SourceText;
        EXPECT_EQ(pair.SourceText.find("\")"), std::string::npos) << pair.SourceText;
        // The search steps two characters past each match, so a backslash and quote pair is
        // counted once.
        for (std::size_t i = pair.SourceText.find("\\\""); i != std::string::npos;
             i = pair.SourceText.find("\\\"", i + 2)) {
            ++escapedQuotes;
        }
        // Escaped newlines are counted the same way as escaped quotes, two characters at a time.
        for (std::size_t i = pair.SourceText.find("\\n"); i != std::string::npos;
             i = pair.SourceText.find("\\n", i + 2)) {
            ++escapedNewlines;
        }
    }
    // Every escape of the script outside comments is inside a stored literal.
    EXPECT_GT(escapedQuotes, 0u);
    // Both counts must be positive, so the archive really has both kinds of escape inside
    // literals.
    EXPECT_GT(escapedNewlines, 0u);
}

// The project is still created before extraction fails, so its lists can be checked. Nothing has
// been read, so no progress is reported.
TEST_F(ExtractStringsTest, MissingMapIsAnError)
{
    const auto result = Extract(temp / "no such map.w3x");
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error().Code, ProjectErrorCode::MapMissing);
    EXPECT_EQ(result.error().Path, (temp / "no such map.w3x").string());
    EXPECT_TRUE(project->TriggerStrings().empty());
    EXPECT_TRUE(reports.empty());
}

TEST_F(ExtractStringsTest, FileThatIsNoArchiveIsAnError)
{
    // The bytes are valid trigger-string text, so this failure comes only from the file not being
    // an archive.
    test::WriteFileBytes(temp / "war3map.wts", "\xEF\xBB\xBFSTRING 1\r\n{\r\nGoten & Trunks\r\n}\r\n");
    const auto result = Extract(temp / "war3map.wts");
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error().Code, ProjectErrorCode::MapNotArchive);
    EXPECT_TRUE(project->TriggerStrings().empty());
    EXPECT_TRUE(project->ScriptLiterals().empty());
}

// This is like ArchiveCase for an unpacked map folder, which is packed before extraction. There is
// no script line count here.
struct FolderCase
{
    const char* name;
    const char* folder;
    std::size_t triggerStrings;
    std::int32_t knownIndex;
    const char* knownTriggerString; // the entry's text begins with it
    std::size_t literals;
    std::int32_t knownLine;
    std::int32_t knownLiteralIndex;
    const char* knownLiteral;
};

void PrintTo(const FolderCase& c, std::ostream* os)
{
    *os << c.name;
}

class PackedFolderTest : public ExtractStringsTest, public testing::WithParamInterface<FolderCase>
{
};

TEST_P(PackedFolderTest, ExtractsEveryEntryAndLiteral)
{
    const FolderCase& c = GetParam();
    VERDANIS_REQUIRE_FIXTURE(c.folder);
    const auto map = temp / "map.w3x";
    // The folder's files are packed into a fresh archive with a 256-slot hash table.
    test::MakeTestArchive(map, test::FilesOfFolder(test::Fixture(c.folder)), {.HashTableSize = 256});
    ASSERT_TRUE(Extract(map).has_value());

    EXPECT_EQ(project->TriggerStrings().size(), c.triggerStrings);
    ASSERT_NE(TriggerString(c.knownIndex), nullptr);
    EXPECT_TRUE(TriggerString(c.knownIndex)->SourceText.starts_with(c.knownTriggerString));
    EXPECT_EQ(project->ScriptLiterals().size(), c.literals);
    // A null knownLiteral marks a case with no literals, where no lookup is possible.
    if (c.knownLiteral) {
        ASSERT_NE(Literal(c.knownLine, c.knownLiteralIndex), nullptr);
        EXPECT_EQ(Literal(c.knownLine, c.knownLiteralIndex)->SourceText, c.knownLiteral);
    }
    // Only the report bounds are checked, since these cases carry no script line count.
    EXPECT_TRUE(
        std::ranges::all_of(reports, [](const auto& r) { return r.second > 0 && r.first <= r.second; }));
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, PackedFolderTest,
    testing::Values(
        FolderCase{"TributeAlliance", "maps/tribute-alliance", 538, 10, "Goten & Trunks", 30, 205, 0,
                   "SetTimerData: Wrong handle id, only use SetTimerData on timers created by NewTimer"},
        // The script is kept only as scripts\war3map.j; lines end in lone CR.
        FolderCase{"LastGuardsScriptsFolder", "maps/lastguards", 23, 4,
                   "\xD0\xA1\xD1\x82\xD1\x80\xD0\xB0\xD0\xB6\xD0\xB8", 2223, 511, 1, "HeroAcksEAX"},
        FolderCase{"Xlhs", "maps/xlhs", 3, 2, "\xE6\xB8\xB8\xE6\x88\x8F\xE6\xA8\xA1\xE5\xBC\x8F\r\n", 508,
                   6532, 0,
                   "|c00FFFFFF\xE7\x94\x9F\xE5\xAD\x98\xE6\x97\xB6\xE9\x97\xB4\xE4\xB8\xBA"
                   "2\xE5\x88\x86\xE9"
                   "\x92\x9F"},
        // No script at all, trigger strings with LF alone.
        FolderCase{"EdemiumLfOnly", "maps/edemium/map", 1759, 146, "\xD0\x90\xD1\x80\xD0\xBA\xD1\x82", 0, 0,
                   0, nullptr},
        // An empty war3map.j.
        FolderCase{"CrainaxMixedLineEnds", "maps/crainax-lh/map", 8571, 10,
                   "\xE4\xBD\xA0\xE4\xBB\xAC\xE6\xB2\xA1\xE5\x9C\xA8", 0, 0, 0, nullptr},
        // The script is war3map.lua (LF line ends).
        FolderCase{"DbzTributeLua", "maps/dbz-tribute", 22774, 10, "Player 5", 10907, 1230, 0, "default"}),
    [](const testing::TestParamInfo<FolderCase>& info) { return std::string(info.param.name); });

TEST_F(ExtractStringsTest, ReadsWar3mapJAndNotTheScriptsFolderWhenBothArePresent)
{
    const auto map = temp / "both.w3x";
    // The two scripts differ only in their literal, so the one extracted shows which file was
    // read.
    test::MakeTestArchive(map, {{.Name = "war3map.j", .Bytes = "call f(\"root\")\r\n"},
                                {.Name = "scripts\\war3map.j", .Bytes = "call f(\"folder\")\r\n"}});
    ASSERT_TRUE(Extract(map).has_value());
    ASSERT_EQ(project->ScriptLiterals().size(), 1u);
    EXPECT_EQ(project->ScriptLiterals()[0].SourceText, "root");
}

TEST_F(ExtractStringsTest, MapWithoutTriggerStringsStillGivesItsLiterals)
{
    const auto map = temp / "script-only.w3x";
    test::MakeTestArchive(map, {{.Name = "scripts\\war3map.j", .Bytes = "a\r\ncall f(\"x\", \"y\")\r\n"}});
    ASSERT_TRUE(Extract(map).has_value());
    EXPECT_TRUE(project->TriggerStrings().empty());
    ASSERT_EQ(project->ScriptLiterals().size(), 2u);
    EXPECT_EQ(project->ScriptLiterals()[1].Line, -2);
    EXPECT_EQ(project->ScriptLiterals()[1].Index, 1);
    // Without a trigger-string file only the two script lines are reported, each against a total
    // of 2.
    EXPECT_EQ(reports, (Reports{{1, 2}, {2, 2}}));
}

TEST_F(ExtractStringsTest, ArchiveWithNeitherFileIsAnEmptyProject)
{
    const auto map = temp / "bare.w3x";
    // The archive holds only an unrelated file, so extraction succeeds with nothing to read and
    // nothing to report.
    test::MakeTestArchive(map, {{.Name = "war3map.w3i", .Bytes = "info"}});
    ASSERT_TRUE(Extract(map).has_value());
    EXPECT_TRUE(project->TriggerStrings().empty());
    EXPECT_TRUE(project->ScriptLiterals().empty());
    EXPECT_TRUE(reports.empty());
}

TEST_F(ExtractStringsTest, OneLineScriptReportsPositionsThenItsLine)
{
    const auto map = temp / "one-line.w3x";
    test::MakeTestArchive(map, {{.Name = "war3map.wts", .Bytes = "STRING 1\n{\nA\n}\n"},
                                {.Name = "war3map.j", .Bytes = "f(\"a\")"}});
    ASSERT_TRUE(Extract(map).has_value());
    // The four trigger-string lines come first, as 1 to 4 of 4. The pairs with total 6 match the
    // script's six-byte length, and {1, 1} is its single line.
    EXPECT_EQ(reports, (Reports{{1, 4}, {2, 4}, {3, 4}, {4, 4}, {0, 6}, {5, 6}, {1, 1}}));
}

// A file whose packed data is damaged: the archive's tables are intact, the file opens, but it
// cannot be read whole.
std::filesystem::path MapWithDamagedFile(const test::TempDir& temp, const std::string& damagedName)
{
    // There are 4000 lines whose numbers vary through i * 7919 % 10007, so the damaged file is
    // long and its lines are not all alike.
    std::string script;
    for (int i = 0; i < 4000; ++i) {
        script += "call DisplayTextToPlayer(p, 0, 0, \"line " + std::to_string(i * 7919 % 10007) + "\")\r\n";
    }
    const auto map = temp / "damaged.w3x";
    std::vector<test::TestFile> files{{.Name = damagedName, .Bytes = script}};
    // The other file is the undamaged one of the pair, kept small and readable.
    const std::string other = damagedName == "war3map.j" ? "war3map.wts" : "war3map.j";
    files.push_back(
        {.Name = other, .Bytes = other == "war3map.j" ? "call f(\"x\")\r\n" : "STRING 1\r\n{\r\nA\r\n}\r\n"});
    // A listfile is written and no attributes file, and the damaged file is listed first.
    test::MakeTestArchive(map, files, {.Listfile = true, .Attributes = false});
    // The first file's data follows the 32-byte header; spoil a run in its middle.
    std::string bytes = test::ReadFileBytes(map);
    // XOR with 0x5A flips bits across bytes 2000 to 2599, inside the large first file and away
    // from the archive's tables.
    for (std::size_t i = 2000; i < 2600; ++i) {
        bytes[i] = static_cast<char>(bytes[i] ^ 0x5A);
    }
    test::WriteFileBytes(map, bytes);
    return map;
}

TEST_F(ExtractStringsTest, UnreadableTriggerStringFileIsAnError)
{
    // The error must name the damaged file in Detail, which separates it from a damaged script.
    const auto result = Extract(MapWithDamagedFile(temp, "war3map.wts"));
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error().Code, ProjectErrorCode::MapFileUnreadable);
    EXPECT_EQ(result.error().Detail, "war3map.wts");
}

TEST_F(ExtractStringsTest, UnreadableScriptIsAnError)
{
    const auto result = Extract(MapWithDamagedFile(temp, "war3map.j"));
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error().Code, ProjectErrorCode::MapFileUnreadable);
    EXPECT_EQ(result.error().Detail, "war3map.j");
}

// The command line's create writes the project file straight from the map. It must be the file an
// extraction into a project followed by a save gives, byte for byte.
struct StreamCase
{
    const char* name;
    // When fixture is set, files is left empty and ignored.
    const char* fixture; // an archive or a folder to pack; nullptr: files
    std::vector<test::TestFile> files;
};

void PrintTo(const StreamCase& c, std::ostream* os)
{
    *os << c.name;
}

class ExtractToFileTest : public ExtractStringsTest, public testing::WithParamInterface<StreamCase>
{
protected:
    // An archive fixture is opened in place. A folder fixture, or the case's own files when there
    // is no fixture, is packed into temp/map.w3x.
    std::filesystem::path Map()
    {
        const StreamCase& c = GetParam();
        if (c.fixture && std::filesystem::is_regular_file(test::Fixture(c.fixture))) {
            return test::Fixture(c.fixture);
        }
        const auto map = temp / "map.w3x";
        test::MakeTestArchive(map, c.fixture ? test::FilesOfFolder(test::Fixture(c.fixture)) : c.files,
                              {.HashTableSize = 256});
        return map;
    }
};

TEST_P(ExtractToFileTest, WritesTheFileAnExtractionAndASaveWrite)
{
    if (GetParam().fixture) {
        // The small cases have no fixture to require.
        VERDANIS_REQUIRE_FIXTURE(GetParam().fixture);
    }
    const auto map = Map();
    auto held = TKtrProject::NewProject((temp / "held.ktr").string(), map.string());
    ASSERT_TRUE(held->ExtractStrings({}).has_value());
    ASSERT_TRUE(held->SaveToFile().has_value());

    auto streamed = TKtrProject::NewProject((temp / "streamed.ktr").string(), map.string());
    // Copying OutputFile gives both projects the same setting, so any difference between the two
    // saved files comes from how they were written.
    streamed->OutputFile = held->OutputFile;
    const auto counts = streamed->ExtractStringsToFile(
        [this](std::int64_t p, std::int64_t t) { reports.emplace_back(p, t); });
    ASSERT_TRUE(counts.has_value()) << counts.error().Detail;

    EXPECT_TRUE(test::ReadFileBytes(temp / "held.ktr") == test::ReadFileBytes(temp / "streamed.ktr"));
    EXPECT_EQ(counts->TriggerStrings, held->TriggerStrings().size());
    EXPECT_EQ(counts->ScriptLiterals, held->ScriptLiterals().size());
    EXPECT_EQ(CountsText(*counts), CountsText(*held));
    // Streaming writes the entries to the file without keeping the trigger strings in the project.
    EXPECT_TRUE(streamed->TriggerStrings().empty());
    // Both readings of a file share one bar, which ends full.
    EXPECT_TRUE(
        std::ranges::all_of(reports, [](const auto& r) { return r.second > 0 && r.first <= r.second; }));
    // The "Neither" case reads no file and so reports nothing, which makes this final check
    // conditional.
    if (!reports.empty()) {
        EXPECT_EQ(reports.back().first, reports.back().second);
    }
}

// These cases cover a byte order mark, an escaped quote inside a literal, a Lua long-bracket
// string spanning a newline, and a map with neither file.
INSTANTIATE_TEST_SUITE_P(
    Small, ExtractToFileTest,
    testing::Values(
        StreamCase{"TriggerStringsAndJass",
                   nullptr,
                   {{.Name = "war3map.wts",
                     .Bytes = "\xEF\xBB\xBFSTRING 1\r\n{\r\nGoten & Trunks\r\n}\r\n\r\nSTRING 3\r\n{\r\n"
                              "\xD0\x9A\xD0\xBB\xD0\xB0\xD0\xBD\r\n}\r\n"},
                    {.Name = "war3map.j", .Bytes = "a\r\ncall f(\"x\", \"y\\\"z\")\r\n"}}},
        StreamCase{"OneLineScriptOnly", nullptr, {{.Name = "war3map.j", .Bytes = "f(\"a\")"}}},
        StreamCase{"Lua", nullptr, {{.Name = "war3map.lua", .Bytes = "print(\"a\", [[b\nc]])\n"}}},
        StreamCase{"Neither", nullptr, {{.Name = "war3map.w3i", .Bytes = "info"}}}),
    [](const testing::TestParamInfo<StreamCase>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Fixtures, ExtractToFileTest,
                         testing::Values(StreamCase{"CrainaxW3xEscapes", "maps/crainax-lh/testfile.w3x", {}},
                                         StreamCase{"TributeAlliance", "maps/tribute-alliance", {}},
                                         StreamCase{"DbzTributeLua", "maps/dbz-tribute", {}}),
                         [](const testing::TestParamInfo<StreamCase>& info) {
                             return std::string(info.param.name);
                         });

// A map that fails half-way leaves what was at the project's path as it was.
TEST_F(ExtractStringsTest, ExtractionToFileThatFailsKeepsTheOldFile)
{
    const auto projectFile = temp / "p.ktr";
    test::WriteFileBytes(projectFile, "earlier work");
    // Each pass rebuilds damaged.w3x with a different damaged file. The old project file must
    // survive both.
    for (const char* damaged : {"war3map.wts", "war3map.j"}) {
        SCOPED_TRACE(damaged);
        project = TKtrProject::NewProject(projectFile.string(), MapWithDamagedFile(temp, damaged).string());
        project->AdoptProjectFileOnDisk();
        const auto result = project->ExtractStringsToFile({});
        ASSERT_FALSE(result.has_value());
        EXPECT_EQ(result.error().Code, ProjectErrorCode::MapFileUnreadable);
        EXPECT_EQ(result.error().Detail, damaged);
        // The failed extraction must leave the earlier bytes exactly as they were.
        EXPECT_EQ(test::ReadFileBytes(projectFile), "earlier work");
    }
    // A missing map fails before anything is read, and it too must leave the file as it was.
    project = TKtrProject::NewProject(projectFile.string(), (temp / "no such map.w3x").string());
    EXPECT_EQ(project->ExtractStringsToFile({}).error().Code, ProjectErrorCode::MapMissing);
    EXPECT_EQ(test::ReadFileBytes(projectFile), "earlier work");
}

} // namespace
} // namespace verdanis
