/*
 * Drives the built command-line binary through a shell, as a script would, against real map
 * fixtures, and checks what it prints and writes. Binary quotes every argument, redirects the
 * three standard streams to files in the test's temporary folder, and returns the exit code with
 * the captured output. The parameterised job runs create, export, a scripted edit of the PO file,
 * import, build, info and ls in that order, each step using the files the previous one left.
 * ReadArchived opens the built and original archives to compare their contents.
 */
#include "CliRun.h"
#include "TestSupport.h"
#include "archive/MpqClass.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace verdanis {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::Not;

// Wraps text in single quotes for the shell, so spaces and other shell characters reach the
// program unchanged.
std::string Quote(const std::string& text)
{
    std::string quoted = "'";
    for (char c : text) {
        // A quote cannot appear inside single quotes, so each one closes the quoting, adds an
        // escaped quote and reopens: it's becomes 'it'\''s'.
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

// Runs the real binary, the way a script would.
CliRun Binary(const test::TempDir& dir, const std::vector<std::string>& arguments)
{
    std::string command = Quote(VERDANIS_CLI_BINARY);
    for (const auto& argument : arguments) {
        command += " " + Quote(argument);
    }
    // Standard input reads /dev/null and both outputs go to files, so the tool never sees a
    // terminal; the create step checks that this silences progress output.
    command +=
        " >" + Quote((dir / "stdout").string()) + " 2>" + Quote((dir / "stderr").string()) + " </dev/null";
    // std::system returns a wait status: a normal exit yields its code, and a death by signal
    // yields -1.
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, test::ReadFileBytes(dir / "stdout"),
            test::ReadFileBytes(dir / "stderr")};
}

// Returns nullopt when either the archive or the named file inside it cannot be opened.
std::optional<std::string> ReadArchived(const fs::path& map, const std::string& name)
{
    TMpqArchive archive;
    if (!archive.OpenArchive(map.string(), true) || !archive.OpenFile(name)) {
        return std::nullopt;
    }
    // The buffer is sized from the file's reported size and then cut to the count actually read.
    std::string bytes(archive.GetFileInfo(TMpqArchive::kFileInfoSize), '\0');
    std::uint32_t read = 0;
    archive.Read(bytes.data(), static_cast<std::int32_t>(bytes.size()), read);
    bytes.resize(read);
    return bytes;
}

// Fills the msgstr of the first untranslated entry whose id starts with prefix and whose source is
// one plain line, as a translator would in an editor. Returns that entry's source.
std::string TranslateFirst(std::string& po, const std::string& prefix, const std::string& translation)
{
    const std::string opening = "msgctxt \"" + prefix;
    for (auto at = po.find(opening); at != std::string::npos; at = po.find(opening, at + 1)) {
        // The text between the closing quote of the msgctxt line and the source's opening quote is
        // 9 characters long: quote, newline, "msgid", space, quote.
        const auto idAt = po.find("\"\nmsgid \"", at);
        const auto sourceAt = idAt + 9;
        const auto sourceEnd = po.find('"', sourceAt);
        const std::string source = po.substr(sourceAt, sourceEnd - sourceAt);
        const std::string untranslated = "\"\nmsgstr \"\"\n";
        // Empty sources, sources holding escapes, and entries whose msgstr is not the empty string
        // directly after the source are skipped.
        if (source.empty() || source.find('\\') != std::string::npos ||
            po.compare(sourceEnd, untranslated.size(), untranslated) != 0) {
            continue;
        }
        po.replace(sourceEnd, untranslated.size(), "\"\nmsgstr \"" + translation + "\"\n");
        return source;
    }
    ADD_FAILURE() << "no untranslated " << prefix << " entry";
    return {};
}

// Moving the search on by one character also counts overlapping matches.
std::size_t Count(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

struct MapCase
{
    const char* name;
    const char* map;
};

class WholeJob : public testing::TestWithParam<MapCase>
{
};

TEST_P(WholeJob, CreateExportEditImportBuildAndReadBack)
{
    VERDANIS_REQUIRE_FIXTURE(GetParam().map);
    test::TempDir dir;
    const fs::path map = test::Fixture(GetParam().map);
    const std::string project = (dir / "job.ktr").string();
    const std::string po = (dir / "job.po").string();
    const fs::path output = dir / "out.w3x";

    CliRun run = Binary(dir, {"create", project, map.string(), "--codepage", "utf-8"});
    ASSERT_EQ(run.Code, 0) << run.Err;
    // Distinct sentinels keep the equality checks from passing by accident if parsing fails.
    int counts[4] = {-1, -2, -3, -4};
    const auto countsAt = run.Out.find("N: ");
    ASSERT_NE(countsAt, std::string::npos) << run.Out;
    // The summary line has the form "N: a/b  J: c/d". For a new project each pair must match, and
    // both second numbers must be positive, so the map yields entries in both counts.
    ASSERT_EQ(std::sscanf(run.Out.c_str() + countsAt, "N: %d/%d  J: %d/%d", &counts[0], &counts[1],
                          &counts[2], &counts[3]),
              4);
    EXPECT_EQ(counts[0], counts[1]) << "a new project starts untranslated";
    EXPECT_EQ(counts[2], counts[3]);
    EXPECT_GT(counts[1], 0);
    EXPECT_GT(counts[3], 0);
    EXPECT_EQ(run.Err, "") << "no progress when standard error is not a terminal";

    run = Binary(dir, {"export", project, po, "--codepage", "utf-8"});
    ASSERT_EQ(run.Code, 0) << run.Err;
    std::string text = test::ReadFileBytes(po);
    // The PO escapes \" must arrive in war3map.wts as plain quotes, as checked below.
    TranslateFirst(text, "wts:", "Übersetzt \\\"eins\\\"");
    const std::string literalSource = TranslateFirst(text, "j:", "Zwei – ⚔");
    test::WriteFileBytes(po, text);

    run = Binary(dir, {"import", project, po, "--codepage", "utf-8"});
    ASSERT_EQ(run.Code, 0) << run.Err;
    // Only the two entries edited above change.
    EXPECT_THAT(run.Out, HasSubstr(", 2 changed"));

    run = Binary(dir, {"build", project, "--output", output.string(), "--codepage", "utf-8"});
    ASSERT_EQ(run.Code, 0) << run.Err;
    EXPECT_THAT(run.Out, HasSubstr("Translation completed!"));

    const auto wts = ReadArchived(output, "war3map.wts");
    ASSERT_TRUE(wts.has_value());
    EXPECT_THAT(*wts, HasSubstr("{\r\nÜbersetzt \"eins\"\r\n}\r\n"));
    const auto script = ReadArchived(output, "war3map.j");
    ASSERT_TRUE(script.has_value());
    EXPECT_THAT(*script, HasSubstr("\"Zwei – ⚔\""));
    const auto original = ReadArchived(map, "war3map.j");
    ASSERT_TRUE(original.has_value());
    // Exactly one occurrence of the quoted source is translated: if the original script held it 3
    // times, the built one holds it 2 times.
    EXPECT_EQ(Count(*script, "\"" + literalSource + "\""), Count(*original, "\"" + literalSource + "\"") - 1);

    run = Binary(dir, {"info", project});
    ASSERT_EQ(run.Code, 0) << run.Err;
    // The hostile-command tests show a fresh project already counts 1 build, so this single build
    // makes 2.
    EXPECT_THAT(run.Out, HasSubstr("Builds:   2\n"));
    EXPECT_THAT(run.Out, HasSubstr("Output:   " + output.string() + "\n"));

    run = Binary(dir, {"ls", output.string()});
    ASSERT_EQ(run.Code, 0) << run.Err;
    EXPECT_THAT(run.Out, HasSubstr("  war3map.j\n"));
    EXPECT_THAT(run.Out, HasSubstr("  war3map.wts\n"));
}

// The name lambda turns each case's name into the test's name.
INSTANTIATE_TEST_SUITE_P(Fixtures, WholeJob,
                         testing::Values(MapCase{"Edemium", "maps/edemium/test.w3x"},
                                         MapCase{"CrainaxOldFormat", "maps/crainax-lh/testtest.w3m"},
                                         MapCase{"CrainaxEscapes", "maps/crainax-lh/testfile.w3x"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A protected build moves the script to scripts\war3map.j, drops (listfile) and war3map.wtg, and
// ls then reports that the archive keeps no list of its names.
TEST(WholeJobProtectedFixture, LsShowsTheScriptMovedAndTheEditorFilesGone)
{
    VERDANIS_REQUIRE_FIXTURE("maps/edemium/test.w3x");
    test::TempDir dir;
    const std::string project = (dir / "p.ktr").string();
    const fs::path output = dir / "out.w3x";
    ASSERT_EQ(Binary(dir, {"create", project, test::Fixture("maps/edemium/test.w3x").string()}).Code, 0);

    CliRun run = Binary(dir, {"build", project, "--output", output.string(), "--protect"});
    ASSERT_EQ(run.Code, 0) << run.Err;
    EXPECT_THAT(run.Out, HasSubstr("Translation & Protection completed!"));

    run = Binary(dir, {"ls", output.string()});
    ASSERT_EQ(run.Code, 0) << run.Err;
    EXPECT_THAT(run.Out, HasSubstr("  scripts\\war3map.j\n"));
    EXPECT_THAT(run.Out, Not(HasSubstr("  war3map.j\n")));
    EXPECT_THAT(run.Out, Not(HasSubstr("(listfile)")));
    EXPECT_THAT(run.Out, Not(HasSubstr("war3map.wtg")));
    EXPECT_THAT(run.Out, HasSubstr("keeps no list of its names"));
    // Every file is listed now, named or not: none without a name means nothing removed lingers.
    EXPECT_THAT(run.Out, Not(HasSubstr("no known name")));
    EXPECT_THAT(run.Out, Not(HasSubstr(".xxx")));
    // The moved script stays readable under its new name.
    EXPECT_TRUE(ReadArchived(output, "scripts\\war3map.j").has_value());
}

} // namespace
} // namespace verdanis
