/*
 * Runs the command-line tool in-process through Cli, or through RunCli where the test needs
 * progress on, and checks exit codes, both streams and the files left on disk. ExpectOneLineError
 * fixes the shape of every refusal: one line on standard error that starts with the tool's name,
 * and an empty standard output. Parameterised suites send usage mistakes through the argument
 * parser and a damaged project through each command that opens one. SavedProject gives tests a
 * saved project whose map is a plain file, enough for commands that never open the map as an
 * archive. The fixture-map tests first create a real project, then build, import or export against
 * it.
 */
#include "cli/Commands.h"
#include "CliRun.h"
#include "TestArchive.h"
#include "TestSupport.h"
#include "cli/CliMessages.h"
#include "project/model/KtrProject.h"

#include "Version.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace verdanis {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

// An error is one line on standard error, nothing on standard output.
void ExpectOneLineError(const CliRun& run, int code, const std::string& mentions)
{
    // The exit code is checked first, and standard error is printed on a mismatch so that a wrong
    // code shows the message that came with it.
    EXPECT_EQ(run.Code, code) << run.Err;
    EXPECT_THAT(run.Err, StartsWith("verdanis-cli: "));
    EXPECT_THAT(run.Err, HasSubstr(mentions));
    // Exactly one line break: the message ends in one and holds no other.
    EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 1) << run.Err;
    EXPECT_EQ(run.Out, "");
}

constexpr const char* kMapFixture = "maps/edemium/test.w3x";
// The fixture path is resolved once, when the test program starts, and is shared by every test
// below.
const fs::path kMap = test::Fixture(kMapFixture);

// name labels the generated test, arguments are passed without a program name, and mentions must
// appear somewhere in the error line.
struct UsageCase
{
    const char* name;
    std::vector<std::string> arguments;
    const char* mentions;
};

class UsageErrors : public testing::TestWithParam<UsageCase>
{
};

TEST_P(UsageErrors, AreOneLineWithExitCodeTwo)
{
    // Every case, from an empty argument list to an unknown code page or file extension, must end
    // with kExitUsage.
    ExpectOneLineError(Cli(GetParam().arguments), kExitUsage, GetParam().mentions);
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, UsageErrors,
    testing::Values(UsageCase{"NoCommand", {}, "no command"},
                    UsageCase{"UnknownCommand", {"translate"}, "\"translate\""},
                    UsageCase{"MissingArgument", {"create", "p.ktr"}, "create takes PROJECT MAP"},
                    UsageCase{"ExtraArgument", {"info", "p.ktr", "q.ktr"}, "info takes PROJECT"},
                    UsageCase{"UnknownOption", {"info", "p.ktr", "--protect"}, "--protect"},
                    UsageCase{"OptionWithoutValue", {"build", "p.ktr", "--output"}, "--output needs a value"},
                    UsageCase{
                        "UnknownCodePage", {"export", "p.ktr", "f.po", "--codepage=klingon"}, "klingon"},
                    UsageCase{"ExportUnknownExtension", {"export", "p.ktr", "f.xlsx"}, "f.xlsx"},
                    UsageCase{"ImportNoExtension", {"import", "p.ktr", "translations"}, "translations"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Help, EveryCommandHasItsOwn)
{
    const CliRun overview = Cli({"--help"});
    EXPECT_EQ(overview.Code, kExitOk);
    // Each command must appear in the overview indented by two spaces and followed by a space, so
    // a name that only contains another name does not match. Its own help goes to standard output,
    // begins with its usage line and exits ok.
    for (const char* command : {"create", "info", "export", "import", "build", "ls"}) {
        SCOPED_TRACE(command);
        EXPECT_THAT(overview.Out, HasSubstr(std::string("  ") + command + " "));
        const CliRun help = Cli({command, "--help"});
        EXPECT_EQ(help.Code, kExitOk);
        EXPECT_THAT(help.Out, StartsWith(std::string("Usage: verdanis-cli ") + command));
        EXPECT_EQ(help.Err, "");
    }
}

TEST(Help, VersionIsTheProjectsOwn)
{
    // The version line is kVersion from Version.h after the tool's name, with nothing on standard
    // error.
    const CliRun run = Cli({"--version"});
    EXPECT_EQ(run.Code, kExitOk);
    EXPECT_EQ(run.Out, std::string("verdanis-cli ") + kVersion + "\n");
    EXPECT_EQ(run.Err, "");
}

TEST(Create, AMissingMapIsRefusedAndWritesNoProject)
{
    test::TempDir dir;
    // The map does not exist, so create is refused with a message naming it and writes no project
    // file.
    const CliRun run = Cli({"create", (dir / "p.ktr").string(), (dir / "none.w3x").string()});
    ExpectOneLineError(run, kExitRefused, "none.w3x");
    EXPECT_FALSE(fs::exists(dir / "p.ktr"));
}

TEST(Create, AnExistingProjectIsKeptWithoutForce)
{
    test::TempDir dir;
    // The file is not a project at all; without --force create must leave its bytes as they were
    // and point the user to the flag.
    test::WriteFileBytes(dir / "p.ktr", "work of a week");
    ExpectOneLineError(Cli({"create", (dir / "p.ktr").string(), kMap.string()}), kExitRefused, "--force");
    EXPECT_EQ(test::ReadFileBytes(dir / "p.ktr"), "work of a week");
}

// Each parameter is an argument list whose placeholders PROJECT and FILE are replaced by real
// paths in the test body.
class DamagedProject : public testing::TestWithParam<std::vector<std::string>>
{
};

TEST_P(DamagedProject, IsRefusedByEveryCommandThatOpensIt)
{
    test::TempDir dir;
    const fs::path project = dir / "p.ktr";
    // A six-byte file that no command can read as a project.
    test::WriteFileBytes(project, std::string("\x01\x00\x00\x00\xff\xff", 6));
    // t.po exists, so import fails because of the project and not because the file is missing.
    test::WriteFileBytes(dir / "t.po", "");
    std::vector<std::string> arguments = GetParam();
    for (auto& argument : arguments) {
        if (argument == "PROJECT") {
            argument = project.string();
        } else if (argument == "FILE") {
            argument = (dir / "t.po").string();
        }
    }
    // Every command must refuse with a message naming the project path.
    ExpectOneLineError(Cli(arguments), kExitRefused, project.string());
}

INSTANTIATE_TEST_SUITE_P(Commands, DamagedProject,
                         testing::Values(std::vector<std::string>{"info", "PROJECT"},
                                         std::vector<std::string>{"export", "PROJECT", "FILE"},
                                         std::vector<std::string>{"import", "PROJECT", "FILE"},
                                         std::vector<std::string>{"build", "PROJECT"}),
                         [](const auto& info) { return info.param.front(); });

TEST(Info, AMissingProjectIsRefused)
{
    test::TempDir dir;
    ExpectOneLineError(Cli({"info", (dir / "none.ktr").string()}), kExitRefused, "none.ktr");
}

TEST(Ls, AFileThatIsNoArchiveIsRefused)
{
    test::TempDir dir;
    test::WriteFileBytes(dir / "fake.w3x", "not an archive at all, just some text");
    // A text file posing as a map and a file that does not exist are both refused, each naming its
    // path.
    ExpectOneLineError(Cli({"ls", (dir / "fake.w3x").string()}), kExitRefused, "fake.w3x");
    ExpectOneLineError(Cli({"ls", (dir / "none.w3x").string()}), kExitRefused, "none.w3x");
}

// A protected map: no list of names, a script under its usual name, a file nobody can name, and one
// name stored for two languages. Every file shows once; the unnamed one by the number it opens under.
TEST(Ls, AMapWithoutItsListShowsEveryFile)
{
    test::TempDir dir;
    const fs::path map = dir / "protected.w3x";
    // The archive is written without a list of names and without attributes. Two entries share the
    // name war3map.w3s, the second with locale 0x407, shown below as [deDE].
    test::MakeTestArchive(map,
                          {{.Name = "war3map.j", .Bytes = std::string(1234, 'j')},
                           {.Name = "secret\\unusual.bin", .Bytes = std::string(5678, 's')},
                           {.Name = "war3map.w3s", .Bytes = "neutral"},
                           {.Name = "war3map.w3s", .Bytes = "german!!", .Locale = 0x407}},
                          {.Listfile = false, .Attributes = false});

    const CliRun run = Cli({"ls", map.string()});
    ASSERT_EQ(run.Code, kExitOk) << run.Err;
    // Sizes are right-aligned with thousands separators, and the total is 1234 + 7 + 8 + 5678 =
    // 6,927. The unnamed file is shown as File00000001.xxx, and reading it back under that name
    // must return its bytes.
    EXPECT_EQ(run.Out, "        1,234  war3map.j\n"
                       "            7  war3map.w3s\n"
                       "            8  war3map.w3s [deDE]\n"
                       "        5,678  File00000001.xxx\n"
                       "4 files, 6,927 Bytes\n"
                       "The archive keeps no list of its names.\n"
                       "1 file has no known name and shows by number.\n");
    EXPECT_EQ(test::ReadArchivedFile(map, "File00000001.xxx"), std::string(5678, 's'));
}

// A saved project whose map is a plain file: enough for every command that does not open the map
// as an archive. Tests run as root, so an unwritable place is one whose folder is a plain file.
class SavedProject : public testing::Test
{
protected:
    // blocked is written as a plain file, so any path below it cannot be created; the
    // write-failure tests rely on this.
    void SetUp() override
    {
        test::WriteFileBytes(blocked, "a file, not a folder");
        test::WriteFileBytes(dir / "map.w3x", "stands in for a map");
        auto made = TKtrProject::NewProject(project.string(), (dir / "map.w3x").string());
        made->AddPair(EntryList::TriggerStrings, 1, 3, "Hello", "Hello", PairMark::Untranslated);
        made->AddPair(EntryList::TriggerStrings, 1, 3, "Hello again", "Hallo nochmal",
                      PairMark::Untranslated);
        made->AddPair(EntryList::ScriptLiterals, 17, 0, "Victory", "Sieg", PairMark::Translated);
        ASSERT_TRUE(made->SaveToFile().has_value());
    }

    test::TempDir dir;
    fs::path project = dir / "p.ktr";
    fs::path blocked = dir / "file";
};

TEST_F(SavedProject, InfoShowsNamesSizeBuildsAndCounts)
{
    const CliRun run = Cli({"info", project.string()});
    ASSERT_EQ(run.Code, kExitOk) << run.Err;
    // The map is "stands in for a map", 19 bytes. The output name is the map's stem with _localize
    // added, and a project that has never been built reports Builds: 1.
    EXPECT_THAT(run.Out, HasSubstr("Map:      " + (dir / "map.w3x").string() + "\n"));
    EXPECT_THAT(run.Out, HasSubstr("Output:   " + (dir / "map_localize.w3x").string() + "\n"));
    EXPECT_THAT(run.Out, HasSubstr("Map size: 19 Bytes\n"));
    EXPECT_THAT(run.Out, HasSubstr("Builds:   1\n"));
    EXPECT_THAT(run.Out, HasSubstr("Strings:  N: 2/2  J: 0/1\n"));
}

TEST_F(SavedProject, ExportAndImportThroughTheCommandsKeepTheProject)
{
    const std::string before = test::ReadFileBytes(project);
    // Round trips through both formats: the upper-case .CSV shows that the extension is matched
    // without regard to case. Importing an unchanged export changes no entry, and the project file
    // stays byte-identical.
    for (const char* name : {"t.po", "t.CSV"}) {
        SCOPED_TRACE(name);
        const std::string file = (dir / name).string();
        ASSERT_EQ(Cli({"export", project.string(), file}).Code, kExitOk);
        const CliRun run = Cli({"import", project.string(), file});
        ASSERT_EQ(run.Code, kExitOk) << run.Err;
        EXPECT_THAT(run.Out, HasSubstr("Imported 3 entries, 0 changed"));
        EXPECT_EQ(test::ReadFileBytes(project), before);
    }
}

TEST_F(SavedProject, ImportSavesTheEditedMarks)
{
    // wts:1:3 names GetTriggerString(1), whose source is Hello again. The j:17:0 row gives a new
    // translation but marks it no, so the literal changes and loses its mark, and the entry left
    // out of the file keeps its mark.
    test::WriteFileBytes(dir / "t.csv", "id,source,translation,translated\r\n"
                                        "wts:1:3,Hello again,Hallo nochmal,yes\r\n"
                                        "j:17:0,Victory,Triumph,no\r\n");
    const CliRun run = Cli({"import", project.string(), (dir / "t.csv").string()});
    ASSERT_EQ(run.Code, kExitOk) << run.Err;
    EXPECT_THAT(run.Out, HasSubstr("Imported 2 entries, 2 changed"));
    auto reopened = TKtrProject::OpenProject(project.string());
    ASSERT_TRUE(reopened.has_value());
    EXPECT_TRUE((*reopened)->GetTriggerString(1)->Translated());
    EXPECT_FALSE((*reopened)->GetTriggerString(0)->Translated());
    EXPECT_EQ((*reopened)->GetScriptLiteral(0)->Translation, "Triumph");
    EXPECT_FALSE((*reopened)->GetScriptLiteral(0)->Translated());
}

TEST_F(SavedProject, ImportRefusesABadOrUnmatchedFileAndLeavesTheProjectAsItWas)
{
    const std::string before = test::ReadFileBytes(project);
    // An unclosed quote makes the CSV unreadable, and the refusal names the file.
    test::WriteFileBytes(dir / "t.csv", "id,source,translation,translated\r\nwts:0:3,\"open\r\n");
    ExpectOneLineError(Cli({"import", project.string(), (dir / "t.csv").string()}), kExitRefused, "t.csv");

    // The first row matches. The second has a different source text, and the third has an id no
    // entry holds.
    test::WriteFileBytes(dir / "u.csv", "id,source,translation,translated\r\n"
                                        "wts:0:3,Hello,Hallo,yes\r\n"
                                        "wts:1:3,Hello AGAIN,x,yes\r\n"
                                        "wts:2:3,Hello,y,yes\r\n");
    // Without --partial, any row that does not fit refuses the whole import, and the project file
    // stays byte-identical.
    const CliRun run = Cli({"import", project.string(), (dir / "u.csv").string()});
    EXPECT_EQ(run.Code, kExitRefused);
    EXPECT_THAT(run.Err, HasSubstr("wts:1:3 \"Hello AGAIN\": the source text differs"));
    EXPECT_THAT(run.Err, HasSubstr("wts:2:3 \"Hello\": no entry of the project has this id"));
    EXPECT_THAT(run.Err, HasSubstr("project is unchanged"));
    EXPECT_EQ(test::ReadFileBytes(project), before);

    // With --partial the one fitting row is applied and exit is ok, while the rows left out are
    // still reported on standard error.
    const CliRun partial = Cli({"import", project.string(), (dir / "u.csv").string(), "--partial"});
    EXPECT_EQ(partial.Code, kExitOk) << partial.Err;
    EXPECT_THAT(partial.Out, HasSubstr("Imported 1 entries, 1 changed, 2 left out"));
    EXPECT_THAT(partial.Err, HasSubstr("wts:1:3"));
}

TEST_F(SavedProject, AMissingImportFileIsRefused)
{
    // A missing import file is refused for both formats, each message naming its path.
    ExpectOneLineError(Cli({"import", project.string(), (dir / "none.csv").string()}), kExitRefused,
                       "none.csv");
    ExpectOneLineError(Cli({"import", project.string(), (dir / "none.po").string()}), kExitRefused,
                       "none.po");
}

TEST_F(SavedProject, UnwritableExportFile)
{
    // The folder part of the path is a plain file, so the export cannot be written; both formats
    // end with kExitWriteFailed.
    ExpectOneLineError(Cli({"export", project.string(), (blocked / "t.po").string()}), kExitWriteFailed,
                       "t.po");
    ExpectOneLineError(Cli({"export", project.string(), (blocked / "t.csv").string()}), kExitWriteFailed,
                       "t.csv");
}

TEST_F(SavedProject, AReplacedMapIsRefused)
{
    // With the map gone the project is refused even by info, and the message names the map.
    fs::remove(dir / "map.w3x");
    ExpectOneLineError(Cli({"info", project.string()}), kExitRefused, "map.w3x");
}

TEST(CreateOnFixtureMap, ShowsProgressOnlyWhenAskedAndKeepsItOffStandardOutput)
{
    VERDANIS_REQUIRE_FIXTURE(kMapFixture);
    test::TempDir dir;
    std::ostringstream out;
    std::ostringstream err;
    // Only RunCli with progress set to true writes progress: carriage-return lines on standard
    // error that end in 100% and a line break, with none of it on standard output. Cli passes
    // false, so the second create leaves standard error empty.
    ASSERT_EQ(RunCli({"create", (dir / "p.ktr").string(), kMap.string()}, out, err, true), kExitOk)
        << err.str();
    EXPECT_THAT(err.str(), StartsWith("\rExtracting "));
    EXPECT_THAT(err.str(), testing::EndsWith("100%\n"));
    EXPECT_THAT(out.str(), Not(HasSubstr("%")));

    const CliRun quiet = Cli({"create", (dir / "q.ktr").string(), kMap.string()});
    EXPECT_EQ(quiet.Err, "");
}

TEST(CreateOnFixtureMap, UnwritableProjectFile)
{
    VERDANIS_REQUIRE_FIXTURE(kMapFixture);
    test::TempDir dir;
    test::WriteFileBytes(dir / "file", "a file, not a folder");
    // The project path lies below a plain file, so create fails with kExitWriteFailed and names
    // the project file.
    ExpectOneLineError(Cli({"create", (dir / "file" / "q.ktr").string(), kMap.string()}), kExitWriteFailed,
                       "q.ktr");
}

TEST(BuildOnFixtureMap, UnwritableOutputStillCountsTheRun)
{
    VERDANIS_REQUIRE_FIXTURE(kMapFixture);
    test::TempDir dir;
    test::WriteFileBytes(dir / "file", "a file, not a folder");
    const std::string project = (dir / "p.ktr").string();
    ASSERT_EQ(Cli({"create", project, kMap.string()}).Code, kExitOk);

    // The output path cannot be written, yet the build count still rises from 1 to 2, and the
    // failed path is not kept as the project's output.
    const CliRun run = Cli({"build", project, "--output", (dir / "file" / "out.w3x").string()});
    EXPECT_EQ(run.Code, kExitWriteFailed);
    EXPECT_THAT(run.Err, HasSubstr("out.w3x"));
    const CliRun info = Cli({"info", project});
    EXPECT_THAT(info.Out, HasSubstr("Builds:   2\n"));
    EXPECT_THAT(info.Out, Not(HasSubstr("out.w3x"))) << "a name that could not be written is not kept";
}

TEST(BuildOnFixtureMap, RefusesToWriteOverTheInputMap)
{
    VERDANIS_REQUIRE_FIXTURE(kMapFixture);
    test::TempDir dir;
    const std::string project = (dir / "p.ktr").string();
    const std::string before = test::ReadFileBytes(kMap);
    ASSERT_EQ(Cli({"create", project, kMap.string()}).Code, kExitOk);

    // An output equal to the input map is refused before anything is written: the map is
    // byte-identical and the project keeps its default output test_localize.w3x.
    ExpectOneLineError(Cli({"build", project, "--output", kMap.string()}), kExitRefused, "is the input map");
    EXPECT_EQ(test::ReadFileBytes(kMap), before);
    EXPECT_THAT(Cli({"info", project}).Out, HasSubstr("test_localize.w3x\n"));
}

TEST(BuildOnFixtureMap, RefusesAnOutputThatIsTheProjectOrNoRegularFile)
{
    VERDANIS_REQUIRE_FIXTURE(kMapFixture);
    test::TempDir dir;
    const std::string project = (dir / "p.ktr").string();
    ASSERT_EQ(Cli({"create", project, kMap.string()}).Code, kExitOk);

    // An output equal to the project file and /dev/null, a character device, are both refused, and
    // the default output is kept. The next line confirms that /dev/null really is a character file
    // here, so the refusal is not caused by a missing path.
    ExpectOneLineError(Cli({"build", project, "--output", project}), kExitRefused, "is the project file");
    ExpectOneLineError(Cli({"build", project, "--output", "/dev/null"}), kExitRefused, "not a regular file");
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
    EXPECT_THAT(Cli({"info", project}).Out, HasSubstr("test_localize.w3x\n"));
}

TEST(BuildOnFixtureMap, ListsTheEntriesItLeftOutWithTheirReasons)
{
    VERDANIS_REQUIRE_FIXTURE(kMapFixture);
    test::TempDir dir;
    const std::string project = (dir / "p.ktr").string();
    ASSERT_EQ(Cli({"create", project, kMap.string()}).Code, kExitOk);
    // "left" is the first counted literal of line 27 of this map's script.
    test::WriteFileBytes(dir / "t.csv", "id,source,translation,translated\r\n"
                                        "j:27:0,left,\"say \"\"hi\"\"\",yes\r\n"
                                        "wts:1:2,Player 1,\"Spieler\r\n}\",yes\r\n");
    ASSERT_EQ(Cli({"import", project, (dir / "t.csv").string()}).Code, kExitOk);

    // The build still succeeds, and it lists each entry it left out with its id and the reason.
    const CliRun run = Cli({"build", project, "--output", (dir / "out.w3x").string()});
    ASSERT_EQ(run.Code, kExitOk) << run.Err;
    EXPECT_THAT(run.Out, HasSubstr("Translation completed!\n"));
    EXPECT_THAT(run.Out, HasSubstr("Left out 2 entries:\n"));
    EXPECT_THAT(run.Out, HasSubstr("  j:27:0: the translation holds an unescaped double quote"));
    EXPECT_THAT(run.Out, HasSubstr("  wts:1:2: a line of the translation starts with \"}\""));
}

// A project, an output map or an export reached through a symbolic link is written at the file the
// link names: the link stays, the file gets the new contents and keeps its permissions.
TEST(BuildOnFixtureMap, WritesProjectOutputAndExportThroughSymbolicLinks)
{
    // Each link holds the relative path real/name and is resolved from dir. The project is given
    // owner read-write and group read, so a write that replaced the file instead of writing it
    // would show as changed permissions.
    VERDANIS_REQUIRE_FIXTURE(kMapFixture);
    test::TempDir dir;
    fs::create_directory(dir / "real");
    const fs::path realProject = dir / "real" / "p.ktr";
    ASSERT_EQ(Cli({"create", realProject.string(), kMap.string()}).Code, kExitOk);
    const auto projectPerms = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    fs::permissions(realProject, projectPerms);
    test::WriteFileBytes(dir / "real" / "out.w3x", "an old output");
    test::WriteFileBytes(dir / "real" / "t.po", "an old export");
    for (const char* name : {"p.ktr", "out.w3x", "t.po"}) {
        fs::create_symlink(fs::path("real") / name, dir / (std::string("link-") + name));
    }
    const std::string projectLink = (dir / "link-p.ktr").string();

    const CliRun built = Cli({"build", projectLink, "--output", (dir / "link-out.w3x").string()});
    ASSERT_EQ(built.Code, kExitOk) << built.Err;
    const CliRun exported = Cli({"export", projectLink, (dir / "link-t.po").string()});
    ASSERT_EQ(exported.Code, kExitOk) << exported.Err;

    // After the build and the export, each link is still a link. The real project counts the build
    // (1 + 1 = 2) and keeps its permissions, the real out.w3x is now an archive holding
    // war3map.wts, and the real t.po holds the export.
    for (const char* name : {"p.ktr", "out.w3x", "t.po"}) {
        EXPECT_TRUE(fs::is_symlink(dir / (std::string("link-") + name))) << name;
    }
    EXPECT_THAT(Cli({"info", realProject.string()}).Out, HasSubstr("Builds:   2\n"))
        << "the build count reaches the file the link names";
    EXPECT_EQ(fs::status(realProject).permissions() & fs::perms::all, projectPerms);
    EXPECT_TRUE(test::ReadArchivedFile(dir / "real" / "out.w3x", "war3map.wts"))
        << "the translated map stands where the old output was";
    EXPECT_THAT(test::ReadFileBytes(dir / "real" / "t.po"), HasSubstr("msgctxt \"wts:"));
}

} // namespace
} // namespace verdanis
