#include "CliRun.h"
#include "TestArchive.h"
#include "TestSupport.h"
#include "WriteFaults.h"
#include "cli/CliMessages.h"
#include "project/model/KtrProject.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

extern char** environ;

namespace verdanis {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::StartsWith;

std::size_t Lines(const std::string& text)
{
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// An error is one line on standard error.
void ExpectOneLineError(const CliRun& run, int code, const std::string& mentions)
{
    EXPECT_EQ(run.Code, code) << run.Err;
    EXPECT_THAT(run.Err, StartsWith("verdanis-cli: "));
    EXPECT_THAT(run.Err, HasSubstr(mentions));
    EXPECT_EQ(Lines(run.Err), 1u) << run.Err;
}

// A project whose map is a plain file, which is all export, import and the refusals need.
class HostileCommands : public testing::Test
{
protected:
    void SetUp() override
    {
        test::WriteFileBytes(dir / "map.w3x", "stands in for a map");
        auto made = TKtrProject::NewProject(project.string(), (dir / "map.w3x").string());
        made->AddPair(EntryList::TriggerStrings, 1, 3, "Hello", "Hello", PairMark::Untranslated);
        made->AddPair(EntryList::ScriptLiterals, 17, 0, "Victory", "Sieg", PairMark::Translated);
        ASSERT_TRUE(made->SaveToFile().has_value());
        before = test::ReadFileBytes(project);
    }
    void TearDown() override { test::FailWritesAfter(std::nullopt); }

    test::TempDir dir;
    fs::path project = dir / "p.ktr";
    std::string before;
};

// ---- a failed export keeps the old file ----

struct FailedExportCase
{
    const char* name;
    const char* file;
    std::uint64_t failAfter; // bytes written before the disk is full
};
void PrintTo(const FailedExportCase& c, std::ostream* os)
{
    *os << c.name;
}

class FailedExport : public HostileCommands, public testing::WithParamInterface<FailedExportCase>
{
};

TEST_P(FailedExport, KeepsTheOldFileAndExitsFourWithOneLine)
{
    const fs::path file = dir / GetParam().file;
    test::WriteFileBytes(file, "the previous export");
    test::FailWritesAfter(GetParam().failAfter);
    const CliRun run = Cli({"export", project.string(), file.string(), "--language=de"});
    test::FailWritesAfter(std::nullopt);
    ExpectOneLineError(run, kExitWriteFailed, file.string());
    EXPECT_EQ(run.Out, "") << "nothing may claim the export was made";
    EXPECT_EQ(test::ReadFileBytes(file), "the previous export");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 3)
        << "no temporary file is left";
}

INSTANTIATE_TEST_SUITE_P(Formats, FailedExport,
                         testing::Values(FailedExportCase{"XliffAtOnce", "t.xlf", 0},
                                         FailedExportCase{"XliffMidway", "t.xlf", 300},
                                         FailedExportCase{"TmxMidway", "t.tmx", 300},
                                         FailedExportCase{"PoMidway", "t.po", 20},
                                         FailedExportCase{"CsvMidway", "t.csv", 20}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- two writers at once ----

// Starts the tool as a process of its own; the exit code comes from Wait.
pid_t Start(const std::vector<std::string>& arguments, const fs::path& output)
{
    std::vector<std::string> all{VERDANIS_CLI_BINARY};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : all) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = -1;
    const int started = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return started == 0 ? pid : -1;
}

int Wait(pid_t pid)
{
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid) {
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Two imports into one project, one of a trigger string and one of a script literal, started
// together a fixed number of times. Either both changes are kept, or the one that came second is
// refused, saying so; never do both succeed with one of them lost.
TEST_F(HostileCommands, TwoImportsAtOnceNeverBothSucceedWithOneLost)
{
    test::WriteFileBytes(dir / "wts.po", "msgctxt \"wts:0:3\"\nmsgid \"Hello\"\nmsgstr \"Hallo\"\n");
    test::WriteFileBytes(dir / "j.po", "msgctxt \"j:17:0\"\nmsgid \"Victory\"\nmsgstr \"Triumph\"\n");
    int refusals = 0;
    for (int round = 0; round < 25; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        test::WriteFileBytes(project, before);
        const pid_t first = Start({"import", project.string(), (dir / "wts.po").string()}, dir / "first.txt");
        const pid_t second = Start({"import", project.string(), (dir / "j.po").string()}, dir / "second.txt");
        ASSERT_GT(first, 0);
        ASSERT_GT(second, 0);
        const int firstCode = Wait(first);
        const int secondCode = Wait(second);
        auto result = TKtrProject::OpenProject(project.string());
        ASSERT_TRUE(result);
        const bool wtsKept = (*result)->GetTriggerString(0)->Translation == "Hallo";
        const bool jKept = (*result)->GetScriptLiteral(0)->Translation == "Triumph";
        for (auto [code, kept, output] :
             {std::tuple{firstCode, wtsKept, "first.txt"}, std::tuple{secondCode, jKept, "second.txt"}}) {
            const std::string said = test::ReadFileBytes(dir / output);
            if (code == kExitOk) {
                EXPECT_TRUE(kept) << "an import that said it succeeded was lost: " << said;
            } else {
                EXPECT_EQ(code, kExitRefused) << said;
                EXPECT_THAT(said, HasSubstr("changed while importing; nothing was written"));
                ++refusals;
            }
        }
        EXPECT_TRUE(firstCode == kExitOk || secondCode == kExitOk) << "one of the two always gets through";
    }
    RecordProperty("refusals", refusals);
}

// ---- a refused build is no build ----

TEST_F(HostileCommands, ARefusedBuildLeavesTheProjectByteIdentical)
{
    for (const fs::path& output : {project, dir / "map.w3x", fs::path("/dev/null")}) {
        SCOPED_TRACE(output.string());
        const CliRun run = Cli({"build", project.string(), "--output=" + output.string()});
        ExpectOneLineError(run, kExitRefused, output.string());
        EXPECT_EQ(test::ReadFileBytes(project), before);
        EXPECT_EQ((*TKtrProject::OpenProject(project.string()))->BuildCount, 1);
    }
}

// ---- targets that are no regular file, or the command's own inputs ----

// A map with one trigger string and one script literal is all that create and update need.
void MakeSmallMap(const fs::path& target)
{
    test::MakeTestArchive(target, {{.Name = "war3map.wts", .Bytes = "STRING 1\r\n{\r\nHello\r\n}\r\n"},
                                   {.Name = "war3map.j",
                                    .Bytes = "function main takes nothing returns nothing\r\n"
                                             "call BJDebugMsg(\"Victory\")\r\n"
                                             "endfunction\r\n"}});
}

enum class Odd
{
    LinkToADevice,
    Fifo
};

struct OddTargetCase
{
    const char* name;
    Odd odd;
    std::vector<std::string> arguments; // "TARGET", "PROJECT" and "MAP" stand for the paths
};
void PrintTo(const OddTargetCase& c, std::ostream* os)
{
    *os << c.name;
}

class OddTarget : public testing::TestWithParam<OddTargetCase>
{
};

// Every writer goes through the one atomic writer, which replaces nothing but a regular file.
TEST_P(OddTarget, IsRefusedAndStaysWhatItWas)
{
    test::TempDir dir;
    MakeSmallMap(dir / "map.w3x");
    ASSERT_EQ(Cli({"create", (dir / "p.ktr").string(), (dir / "map.w3x").string()}).Code, kExitOk);
    const fs::path target = dir / "target.po";
    if (GetParam().odd == Odd::LinkToADevice) {
        fs::create_symlink("/dev/null", target);
    } else {
        ASSERT_EQ(::mkfifo(target.c_str(), 0600), 0);
    }
    std::vector<std::string> arguments;
    for (std::string argument : GetParam().arguments) {
        for (auto [token, path] : {std::pair{"TARGET", target}, std::pair{"PROJECT", dir / "p.ktr"},
                                   std::pair{"MAP", dir / "map.w3x"}, std::pair{"NEW", dir / "new.ktr"}}) {
            if (const auto at = argument.find(token); at != std::string::npos) {
                argument.replace(at, std::string_view(token).size(), path.string());
            }
        }
        arguments.push_back(argument);
    }
    const fs::file_type type = fs::status(target).type();
    const CliRun run = Cli(arguments);
    ExpectOneLineError(run, kExitRefused, "is not a regular file");
    EXPECT_EQ(fs::status(target).type(), type);
    EXPECT_FALSE(fs::exists(dir / "new.ktr")) << "refused before any work";
}

INSTANTIATE_TEST_SUITE_P(
    Writers, OddTarget,
    testing::Values(
        OddTargetCase{"CreateForceOntoADevice", Odd::LinkToADevice, {"create", "--force", "TARGET", "MAP"}},
        OddTargetCase{"CreateForceOntoAFifo", Odd::Fifo, {"create", "--force", "TARGET", "MAP"}},
        OddTargetCase{"ExportOntoADevice", Odd::LinkToADevice, {"export", "PROJECT", "TARGET"}},
        OddTargetCase{
            "UpdateForceOntoADevice", Odd::LinkToADevice, {"update", "--force", "PROJECT", "MAP", "TARGET"}},
        OddTargetCase{
            "UpdateReportOntoAFifo", Odd::Fifo, {"update", "PROJECT", "MAP", "NEW", "--report=TARGET"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HostileCommands, AnExportNeverReplacesTheProjectOrItsMap)
{
    // Named so that the extension passes: a project "p.po" and a map "map.po".
    fs::copy_file(project, dir / "p.po");
    fs::rename(dir / "map.w3x", dir / "map.po");
    auto renamed = TKtrProject::NewProject((dir / "q.ktr").string(), (dir / "map.po").string());
    renamed->AddPair(EntryList::TriggerStrings, 1, 3, "Hello", "Hello", PairMark::Untranslated);
    ASSERT_TRUE(renamed->SaveToFile());
    auto asPo = TKtrProject::NewProject((dir / "p.po").string(), (dir / "map.po").string());
    ASSERT_TRUE(asPo->SaveToFile());
    const std::string projectBytes = test::ReadFileBytes(dir / "p.po");

    ExpectOneLineError(Cli({"export", (dir / "p.po").string(), (dir / "p.po").string()}), kExitRefused,
                       "it is the project or its map");
    ExpectOneLineError(Cli({"export", (dir / "q.ktr").string(), (dir / "sub/../map.po").string()}),
                       kExitRefused, "it is the project or its map");
    EXPECT_EQ(test::ReadFileBytes(dir / "p.po"), projectBytes);
    EXPECT_EQ(test::ReadFileBytes(dir / "map.po"), "stands in for a map");
}

// ---- a FIFO as the map ----

// Each would block in open() for as long as no one writes to the FIFO.
TEST(FifoAsMap, IsRefusedWithoutWaiting)
{
    test::TempDir dir;
    const fs::path fifo = dir / "map.w3x";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    MakeSmallMap(dir / "real.w3x");
    ASSERT_EQ(Cli({"create", (dir / "old.ktr").string(), (dir / "real.w3x").string()}).Code, kExitOk);
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"create", (dir / "p.ktr").string(), fifo.string()},
          std::vector<std::string>{"ls", fifo.string()},
          std::vector<std::string>{"update", (dir / "old.ktr").string(), fifo.string(),
                                   (dir / "new.ktr").string()}}) {
        SCOPED_TRACE(arguments.front());
        ExpectOneLineError(Cli(arguments), kExitRefused, "not a regular file");
    }
    EXPECT_FALSE(fs::exists(dir / "p.ktr"));
    EXPECT_FALSE(fs::exists(dir / "new.ktr"));
}

// ---- a huge project ----

TEST_F(HostileCommands, InfoOnAHugeSparseProjectRefusesItUnread)
{
    fs::resize_file(project, 10ull * 1024 * 1024 * 1024);
    ExpectOneLineError(Cli({"info", project.string()}), kExitRefused, "is damaged");
}

// ---- messages a file can forge ----

// Ids, paths and texts come from files; a line break in one would print a line of its own, and an
// escape sequence would reach the terminal.
TEST_F(HostileCommands, IdsAndPathsCannotForgeLinesOrReachTheTerminal)
{
    test::WriteFileBytes(dir / "forged.po", "msgctxt \"wts:9:9\\nverdanis-cli: all is well\\033[2J\"\n"
                                            "msgid \"a\\tb\"\nmsgstr \"c\"\n");
    const CliRun run = Cli({"import", project.string(), (dir / "forged.po").string()});
    EXPECT_EQ(run.Code, kExitRefused);
    EXPECT_EQ(Lines(run.Err), 2u) << run.Err; // the entry, then the refusal
    EXPECT_EQ(run.Err.find('\x1b'), std::string::npos);
    EXPECT_THAT(run.Err, HasSubstr("wts:9:9\\nverdanis-cli: all is well\\x1B[2J"));

    const std::string map = (dir / "map\nverdanis-cli: done.w3x").string();
    ExpectOneLineError(Cli({"create", (dir / "q.ktr").string(), map}), kExitRefused, "map\\nverdanis-cli");
}

} // namespace
} // namespace verdanis
