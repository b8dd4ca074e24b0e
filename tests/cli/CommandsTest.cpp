#include "CliMessages.h"
#include "Commands.h"
#include "TestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace verdanis {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::StartsWith;

struct CliRun
{
    int Code;
    std::string Out;
    std::string Err;
};

CliRun Cli(const std::vector<std::string>& arguments)
{
    std::ostringstream out;
    std::ostringstream err;
    const int code = RunCli(arguments, out, err, false);
    return {code, out.str(), err.str()};
}

// An error is one line on standard error, nothing on standard output.
void ExpectOneLineError(const CliRun& run, int code, const std::string& mentions)
{
    EXPECT_EQ(run.Code, code) << run.Err;
    EXPECT_THAT(run.Err, StartsWith("verdanis-cli: "));
    EXPECT_THAT(run.Err, HasSubstr(mentions));
    EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 1) << run.Err;
    EXPECT_EQ(run.Out, "");
}

const fs::path kMap = test::Fixture("maps/edemium/test.w3x");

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
                    UsageCase{"UnknownCodePage", {"export", "p.ktr", "f.po", "--codepage=klingon"}, "klingon"},
                    UsageCase{"ExportUnknownExtension", {"export", "p.ktr", "f.xlsx"}, "f.xlsx"},
                    UsageCase{"ImportNoExtension", {"import", "p.ktr", "translations"}, "translations"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Help, EveryCommandHasItsOwn)
{
    const CliRun overview = Cli({"--help"});
    EXPECT_EQ(overview.Code, kExitOk);
    for (const char* command : {"create", "info", "export", "import", "build", "ls"}) {
        SCOPED_TRACE(command);
        EXPECT_THAT(overview.Out, HasSubstr(std::string("  ") + command + " "));
        const CliRun help = Cli({command, "--help"});
        EXPECT_EQ(help.Code, kExitOk);
        EXPECT_THAT(help.Out, StartsWith(std::string("Usage: verdanis-cli ") + command));
        EXPECT_EQ(help.Err, "");
    }
}

TEST(Create, AMissingMapIsRefusedAndWritesNoProject)
{
    test::TempDir dir;
    const CliRun run = Cli({"create", (dir / "p.ktr").string(), (dir / "none.w3x").string()});
    ExpectOneLineError(run, kExitRefused, "none.w3x");
    EXPECT_FALSE(fs::exists(dir / "p.ktr"));
}

TEST(Create, AnExistingProjectIsKeptWithoutForce)
{
    test::TempDir dir;
    test::WriteFileBytes(dir / "p.ktr", "work of a week");
    ExpectOneLineError(Cli({"create", (dir / "p.ktr").string(), kMap.string()}), kExitRefused, "--force");
    EXPECT_EQ(test::ReadFileBytes(dir / "p.ktr"), "work of a week");
}

class DamagedProject : public testing::TestWithParam<std::vector<std::string>>
{
};

TEST_P(DamagedProject, IsRefusedByEveryCommandThatOpensIt)
{
    test::TempDir dir;
    const fs::path project = dir / "p.ktr";
    test::WriteFileBytes(project, std::string("\x01\x00\x00\x00\xff\xff", 6));
    test::WriteFileBytes(dir / "t.po", "");
    std::vector<std::string> arguments = GetParam();
    for (auto& argument : arguments) {
        if (argument == "PROJECT") {
            argument = project.string();
        } else if (argument == "FILE") {
            argument = (dir / "t.po").string();
        }
    }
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
    ExpectOneLineError(Cli({"ls", (dir / "fake.w3x").string()}), kExitRefused, "fake.w3x");
    ExpectOneLineError(Cli({"ls", (dir / "none.w3x").string()}), kExitRefused, "none.w3x");
}

// Tests run as root, so an unwritable place is one whose folder is a plain file.
class FixtureProject : public testing::Test
{
protected:
    void SetUp() override
    {
        test::WriteFileBytes(dir / "file", "a file, not a folder");
        const CliRun created = Cli({"create", project.string(), kMap.string()});
        ASSERT_EQ(created.Code, kExitOk) << created.Err;
    }

    test::TempDir dir;
    fs::path project = dir / "p.ktr";
    fs::path blocked = dir / "file";
};

TEST_F(FixtureProject, UnwritableProjectOfCreate)
{
    ExpectOneLineError(Cli({"create", (blocked / "q.ktr").string(), kMap.string()}), kExitWriteFailed, "q.ktr");
}

TEST_F(FixtureProject, UnwritableExportFile)
{
    ExpectOneLineError(Cli({"export", project.string(), (blocked / "t.po").string()}), kExitWriteFailed, "t.po");
    ExpectOneLineError(Cli({"export", project.string(), (blocked / "t.csv").string()}), kExitWriteFailed, "t.csv");
}

TEST_F(FixtureProject, UnwritableMapOfBuildStillCountsTheRun)
{
    const CliRun run = Cli({"build", project.string(), "--output", (blocked / "out.w3x").string()});
    EXPECT_EQ(run.Code, kExitWriteFailed);
    EXPECT_THAT(run.Err, HasSubstr("out.w3x"));
    EXPECT_THAT(Cli({"info", project.string()}).Out, HasSubstr("Builds:   2\n"));
}

TEST_F(FixtureProject, ImportOfABadFileLeavesTheProjectAsItWas)
{
    const std::string before = test::ReadFileBytes(project);
    test::WriteFileBytes(dir / "t.csv", "id,source,translation,translated\r\nwts:0:1,\"open\r\n");
    ExpectOneLineError(Cli({"import", project.string(), (dir / "t.csv").string()}), kExitRefused, "t.csv");
    test::WriteFileBytes(dir / "u.csv", "id,source,translation,translated\r\nwts:999999:1,x,y,yes\r\n");
    const CliRun run = Cli({"import", project.string(), (dir / "u.csv").string()});
    EXPECT_EQ(run.Code, kExitRefused);
    EXPECT_THAT(run.Err, HasSubstr("wts:999999:1"));
    EXPECT_THAT(run.Err, HasSubstr("project is unchanged"));
    EXPECT_EQ(test::ReadFileBytes(project), before);
}

} // namespace
} // namespace verdanis
