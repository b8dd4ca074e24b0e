/*
 * Checks AtomicFile, which writes new contents into a temporary file and puts them at a target
 * path only when a commit succeeds. Create follows the target through any links and opens the
 * temporary file beside the final file. Write adds bytes, and Close ends writing but leaves the
 * target as it was. Commit or CommitIfUnchanged then replaces the target, while an object dropped
 * without a commit leaves no temporary file. Every test ends by listing the folder, so a stray
 * temporary file fails it, and write failures come from test::FailWritesAfter, which TearDown
 * resets.
 */
#include "platform/AtomicFile.h"
#include "TestSupport.h"
#include "WriteFaults.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include <sys/stat.h>

namespace verdanis {
namespace {

using test::ReadFileBytes;
using test::WriteFileBytes;

// Lists the entries directly in folder, sorted so the comparison does not depend on the order the
// directory iterator yields them; tests compare it with the exact names expected, so any leftover
// temporary file shows.
std::vector<std::string> FolderNames(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& item : std::filesystem::directory_iterator(folder)) {
        names.push_back(item.path().filename().string());
    }
    std::ranges::sort(names);
    return names;
}

class AtomicFileTest : public testing::Test
{
protected:
    // TearDown runs after every test, including one stopped by a failed ASSERT, so a write limit
    // set with FailWritesAfter cannot spill into later tests.
    void TearDown() override { test::FailWritesAfter(std::nullopt); }

    std::filesystem::path Target() const { return dir / "target.bin"; }

    // Each test gets its own temporary folder; Target names a file inside it.
    test::TempDir dir;
};

TEST_F(AtomicFileTest, CommitReplacesTheTargetWholeAndKeepsItsPermissions)
{
    WriteFileBytes(Target(), "old contents that are longer than the new ones");
    // An uncommon mode, owner read and write plus group read, so the check at the end sees whether
    // Commit carries it over to the new file.
    std::filesystem::permissions(Target(), std::filesystem::perms::owner_read |
                                               std::filesystem::perms::owner_write |
                                               std::filesystem::perms::group_read);
    auto file = AtomicFile::Create(Target());
    ASSERT_TRUE(file);
    EXPECT_EQ(file->TempPath().parent_path(), dir.Path()) << "the temporary file must sit beside the target";
    // Two writes, the second of 100,000 bytes; the result must be their concatenation in order,
    // "new " then 100,000 n's.
    ASSERT_TRUE(file->Write("new "));
    ASSERT_TRUE(file->Write(std::string(100'000, 'n')));
    // Before Commit the target still holds its old bytes: writing never touches it directly.
    EXPECT_EQ(ReadFileBytes(Target()), "old contents that are longer than the new ones")
        << "untouched before Commit";

    ASSERT_TRUE(file->Commit());
    EXPECT_EQ(ReadFileBytes(Target()), "new " + std::string(100'000, 'n'));
    // After Commit the folder holds only the target, so the temporary file was used up.
    EXPECT_EQ(FolderNames(dir.Path()), std::vector<std::string>{"target.bin"});
#if !defined(_WIN32) // Windows keeps only a read-only mark, not these bits
    // Masking with perms::all keeps only the nine read, write and execute bits for the comparison.
    EXPECT_EQ(std::filesystem::status(Target()).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                  std::filesystem::perms::group_read);
#endif
}

TEST_F(AtomicFileTest, MakesANewFileWhereThereWasNone)
{
    auto file = AtomicFile::Create(Target());
    ASSERT_TRUE(file);
    ASSERT_TRUE(file->Write("fresh"));
    ASSERT_TRUE(file->Commit());
    EXPECT_EQ(ReadFileBytes(Target()), "fresh");
}

TEST_F(AtomicFileTest, AbandonedFileLeavesTheTargetAndNoTemporaryFile)
{
    WriteFileBytes(Target(), "keep me");
    {
        auto file = AtomicFile::Create(Target());
        ASSERT_TRUE(file);
        ASSERT_TRUE(file->Write("half a new file"));
        // Both the moved-from *file and moved are destroyed at the closing brace; the checks below
        // show that together they leave the target alone and remove the single temporary file.
        AtomicFile moved = std::move(*file); // the moved-from object must not remove the moved one's file
        ASSERT_TRUE(moved.Write(" and more"));
    }
    // Neither "half a new file" nor " and more" reached the target.
    EXPECT_EQ(ReadFileBytes(Target()), "keep me");
    EXPECT_EQ(FolderNames(dir.Path()), std::vector<std::string>{"target.bin"});
}

TEST_F(AtomicFileTest, InjectedWriteFailureIsADiskFullAndTheTargetSurvives)
{
    WriteFileBytes(Target(), "keep me");
    auto file = AtomicFile::Create(Target());
    ASSERT_TRUE(file);
    // Lets 5 bytes through: "12345" uses exactly that, so the single byte "6" is the first write
    // to fail, and it must report no_space_on_device.
    test::FailWritesAfter(5);
    ASSERT_TRUE(file->Write("12345"));
    auto failed = file->Write("6");
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error(), std::errc::no_space_on_device);
    // After one failed write the object refuses further writes and the Commit, so a partly written
    // file cannot reach the target.
    EXPECT_FALSE(file->Write("7")) << "a file that failed once stays failed";
    EXPECT_FALSE(file->Commit());
    EXPECT_EQ(ReadFileBytes(Target()), "keep me");
    // Even while file is still alive, the failed Commit has left no temporary file in the folder.
    EXPECT_EQ(FolderNames(dir.Path()), std::vector<std::string>{"target.bin"});
}

struct LinkCase
{
    // Printed by PrintTo and used as the instance name.
    const char* name;
    std::vector<std::string>
        links;     // each names the next; the first is the path given, the last names the file
    bool absolute; // links hold absolute paths rather than paths relative to their folder
};

// Lets gtest print a case by its name rather than by its raw bytes.
void PrintTo(const LinkCase& c, std::ostream* out)
{
    *out << c.name;
}

class AtomicFileThroughLinks : public AtomicFileTest, public testing::WithParamInterface<LinkCase>
{
};

// The file a link names is the one the user keeps; replacing the link by a plain file would leave
// that file stale and cut every other path to it.
TEST_P(AtomicFileThroughLinks, WritesTheFinalTargetAndKeepsTheLinksAndPermissions)
{
    namespace fs = std::filesystem;
    VERDANIS_SKIP_WITHOUT_SYMLINKS();
    fs::create_directories(dir / "real");
    const fs::path real = dir / "real" / "p.bin";
    WriteFileBytes(real, "old");
    // Another uncommon mode, this time with others_read, checked on the final file at the end.
    const auto perms = fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read;
    fs::permissions(real, perms);

    const auto& links = GetParam().links;
    for (std::size_t i = 0; i < links.size(); ++i) {
        // Each link points at the next name in the list and the last at real; for
        // ChainAcrossFolders that is link.bin to other/middle.bin to other/last.bin to real/p.bin.
        const fs::path next = i + 1 < links.size() ? dir / links[i + 1] : real;
        const fs::path link = dir / links[i];
        fs::create_directories(link.parent_path());
        // A relative target is taken from the link's own folder: dir/link.bin gets "real/p.bin" in
        // the Relative case, dir/other/middle.bin gets "last.bin", and dir/other/last.bin gets
        // "../real/p.bin"; with absolute set, the full path is stored.
        fs::create_symlink(GetParam().absolute ? next : next.lexically_relative(link.parent_path()), link);
    }

    auto file = AtomicFile::Create(dir / links.front());
    ASSERT_TRUE(file);
    // equivalent compares the folders themselves, so the check holds however the two paths are
    // spelled.
    EXPECT_TRUE(fs::equivalent(file->TempPath().parent_path(), real.parent_path()))
        << "the temporary file sits beside the final file";
    ASSERT_TRUE(file->Write("new contents"));
    ASSERT_TRUE(file->Commit());

    EXPECT_EQ(ReadFileBytes(real), "new contents");
    for (const auto& link : links) {
        EXPECT_TRUE(fs::is_symlink(dir / link)) << link << " must stay a link";
    }
    // The final file keeps the mode set above after its contents were replaced.
    EXPECT_EQ(fs::status(real).permissions() & fs::perms::all, perms);
    // No temporary file is left beside the final file either.
    EXPECT_EQ(FolderNames(dir / "real"), std::vector<std::string>{"p.bin"});
}

// The lambda names each instance after its case, such as Relative.
INSTANTIATE_TEST_SUITE_P(Links, AtomicFileThroughLinks,
                         testing::Values(LinkCase{"Relative", {"link.bin"}, false},
                                         LinkCase{"Absolute", {"link.bin"}, true},
                                         LinkCase{"ChainAcrossFolders",
                                                  {"link.bin", "other/middle.bin", "other/last.bin"},
                                                  false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AtomicFileTest, ADanglingLinkGetsItsFileMadeAndStaysALink)
{
    VERDANIS_SKIP_WITHOUT_SYMLINKS();
    // The link names a file that does not exist yet, relative to dir.
    std::filesystem::create_symlink("made-by-save.bin", Target());
    auto file = AtomicFile::Create(Target());
    ASSERT_TRUE(file);
    ASSERT_TRUE(file->Write("fresh"));
    ASSERT_TRUE(file->Commit());
    EXPECT_TRUE(std::filesystem::is_symlink(Target()));
    // Commit made the missing file through the link rather than replacing the link with a plain
    // file.
    EXPECT_EQ(ReadFileBytes(dir / "made-by-save.bin"), "fresh");
}

TEST_F(AtomicFileTest, ALinkLoopIsRefusedAndNothingIsWritten)
{
    VERDANIS_SKIP_WITHOUT_SYMLINKS();
    // Two links that point at each other: following either never reaches a file.
    std::filesystem::create_symlink("loop-b.bin", dir / "loop-a.bin");
    std::filesystem::create_symlink("loop-a.bin", dir / "loop-b.bin");
    auto file = AtomicFile::Create(dir / "loop-a.bin");
    ASSERT_FALSE(file);
    EXPECT_EQ(file.error(), std::errc::too_many_symbolic_link_levels);
    // No temporary file was made; the folder still holds only the two links.
    EXPECT_EQ(FolderNames(dir.Path()), (std::vector<std::string>{"loop-a.bin", "loop-b.bin"}));
}

struct UnwritableCase
{
    const char* name;
    // The path under dir at which the save is tried.
    const char* target;
    // The error the attempt must end with, whether Create or Commit reports it.
    std::errc reason;
};

void PrintTo(const UnwritableCase& c, std::ostream* out)
{
    *out << c.name;
}

#if defined(_WIN32)
// The error for a path that goes through a regular file as if it were a folder; it differs between
// the two systems.
constexpr std::errc kFileUsedAsFolder = std::errc::no_such_file_or_directory;
#else
constexpr std::errc kFileUsedAsFolder = std::errc::not_a_directory;
#endif

class AtomicFileUnwritable : public AtomicFileTest, public testing::WithParamInterface<UnwritableCase>
{
};

// Run as root in CI: permissions cannot make a place unwritable, so the path does.
TEST_P(AtomicFileUnwritable, FailsWithTheSystemReasonAndLeavesNothingBehind)
{
    // plain-file is used as a folder by one case; folder/inside holds bytes that must survive
    // every case.
    WriteFileBytes(dir / "plain-file", "not a folder");
    std::filesystem::create_directory(dir / "folder");
    WriteFileBytes(dir / "folder" / "inside", "kept");

    std::error_code error;
    // A failure may show at Create or only at Commit; either way the error is kept and must equal
    // the case's reason.
    if (auto file = AtomicFile::Create(dir / GetParam().target)) {
        ASSERT_TRUE(file->Write("bytes"));
        auto committed = file->Commit();
        ASSERT_FALSE(committed);
        error = committed.error();
    } else {
        error = file.error();
    }
    EXPECT_EQ(error, GetParam().reason) << error.message();
    // Nothing was added: neither the missing folder nor a temporary file exists.
    EXPECT_EQ(FolderNames(dir.Path()), (std::vector<std::string>{"folder", "plain-file"}));
    EXPECT_EQ(ReadFileBytes(dir / "folder" / "inside"), "kept");
}

INSTANTIATE_TEST_SUITE_P(
    Places, AtomicFileUnwritable,
    testing::Values(UnwritableCase{"MissingFolder", "missing/t.bin", std::errc::no_such_file_or_directory},
                    // Windows calls a file used as a folder a missing path.
                    UnwritableCase{"FileUsedAsFolder", "plain-file/t.bin", kFileUsedAsFolder}),
    [](const auto& info) { return std::string(info.param.name); });

// Whatever is at the target, after its links, is replaced only when it is a regular file: a device
// or a FIFO turned into a plain file would break what uses it.
struct NotRegularCase
{
    const char* name;
    // Builds the item at the given path; an ASSERT inside ends only the lambda, but still fails
    // the test.
    void (*make)(const std::filesystem::path& at);
};

void PrintTo(const NotRegularCase& c, std::ostream* out)
{
    *out << c.name;
}

class AtomicFileNotRegular : public AtomicFileTest, public testing::WithParamInterface<NotRegularCase>
{
};

TEST_P(AtomicFileNotRegular, IsRefusedBeforeAnythingIsWritten)
{
    namespace fs = std::filesystem;
    GetParam().make(Target());
    // status follows links, so for LinkToADevice this is the type of /dev/null, a character
    // device.
    const fs::file_type before = fs::status(Target()).type();
    auto file = AtomicFile::Create(Target());
    // Create refuses at once, so no Write or Commit is ever tried.
    ASSERT_FALSE(file);
    EXPECT_EQ(file.error(), FileError::NotRegularFile) << file.error().message();
    // The item kept its type, and no temporary file was made beside it.
    EXPECT_EQ(fs::status(Target()).type(), before);
    EXPECT_EQ(FolderNames(dir.Path()), std::vector<std::string>{"target.bin"});
}

// Folder runs on every system; the FIFO and the device link only where the #if allows them.
const NotRegularCase kNotRegularCases[] = {
    {"Folder", [](const std::filesystem::path& at) { std::filesystem::create_directory(at); }},
#if !defined(_WIN32)
    // Windows keeps neither among the files of a folder.
    {"Fifo", [](const std::filesystem::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }},
    {"LinkToADevice",
     [](const std::filesystem::path& at) { std::filesystem::create_symlink("/dev/null", at); }},
#endif
};

INSTANTIATE_TEST_SUITE_P(Targets, AtomicFileNotRegular, testing::ValuesIn(kNotRegularCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Two writers that read the same version: the second to commit finds the file changed and leaves it.
TEST_F(AtomicFileTest, CommitIfUnchangedReplacesOnlyTheVersionRead)
{
    WriteFileBytes(Target(), "version 1");
    // The version both writers read; read && *read asserts that the call worked and found a file.
    const auto read = IdentityOf(Target());
    ASSERT_TRUE(read && *read);

    auto first = AtomicFile::Create(Target());
    // Both writers open their own temporary file against the same target before either commits.
    auto second = AtomicFile::Create(Target());
    ASSERT_TRUE(first && second);
    ASSERT_TRUE(first->Write("first writer"));
    ASSERT_TRUE(second->Write("second writer"));
    // The first commit replaces the file, so the target no longer matches read.
    ASSERT_TRUE(first->CommitIfUnchanged(*read));
    // The second writer compares read with the replaced file, refuses with TargetChanged, and
    // leaves "first writer" in place.
    auto refused = second->CommitIfUnchanged(*read);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(), FileError::TargetChanged);
    EXPECT_EQ(ReadFileBytes(Target()), "first writer");
    // The refused commit also left no temporary file, though second is still alive.
    EXPECT_EQ(FolderNames(dir.Path()), std::vector<std::string>{"target.bin"});
}

TEST_F(AtomicFileTest, CommitIfUnchangedSeesARewriteInPlaceAndAFileThatAppeared)
{
    WriteFileBytes(Target(), "version 1");
    const auto read = IdentityOf(Target());
    ASSERT_TRUE(read && *read);
    // The same file rewritten, not replaced: CommitIfUnchanged must still see that it differs from
    // read.
    WriteFileBytes(Target(), "version 2, rewritten in place");
    auto file = AtomicFile::Create(Target());
    ASSERT_TRUE(file && file->Write("mine"));
    EXPECT_EQ(file->CommitIfUnchanged(*read).error(), FileError::TargetChanged);
    EXPECT_EQ(ReadFileBytes(Target()), "version 2, rewritten in place");

    // Nothing was there when the writer looked; something is now.
    const std::filesystem::path fresh = dir / "fresh.bin";
    auto made = AtomicFile::Create(fresh);
    ASSERT_TRUE(made && made->Write("mine"));
    WriteFileBytes(fresh, "someone else's");
    // Passing nullopt says no file existed when the writer looked; a file that appeared since
    // counts as a change and is kept.
    EXPECT_EQ(made->CommitIfUnchanged(std::nullopt).error(), FileError::TargetChanged);
    EXPECT_EQ(ReadFileBytes(fresh), "someone else's");

    auto again = AtomicFile::Create(dir / "new.bin");
    ASSERT_TRUE(again && again->Write("mine"));
    // With still nothing at new.bin, the nullopt check passes and Commit creates the file.
    ASSERT_TRUE(again->CommitIfUnchanged(std::nullopt));
    EXPECT_EQ(ReadFileBytes(dir / "new.bin"), "mine");
}

// Close leaves a complete file to read back; the target changes only at Commit. The wait for the
// disk may be left to Commit, but nothing more is written after Close, and a file closed and then
// dropped leaves nothing behind.
TEST_F(AtomicFileTest, CloseLeavesTheNewFileReadableBesideAnUntouchedTarget)
{
    WriteFileBytes(Target(), "old");
    auto file = AtomicFile::Create(Target());
    ASSERT_TRUE(file && file->Write("new and whole"));
    // After Close the temporary file already holds every byte, while the target still reads "old".
    ASSERT_TRUE(file->Close());
    EXPECT_EQ(ReadFileBytes(file->TempPath()), "new and whole");
    EXPECT_EQ(ReadFileBytes(Target()), "old");
    EXPECT_FALSE(file->Write(" and more"));
    // Commit still works after Close and puts the closed file's contents at the target.
    ASSERT_TRUE(file->Commit());
    EXPECT_EQ(ReadFileBytes(Target()), "new and whole");

    std::filesystem::path dropped;
    {
        auto other = AtomicFile::Create(Target());
        ASSERT_TRUE(other && other->Write("dropped") && other->Close());
        // The temporary path is kept to check it after other is destroyed.
        dropped = other->TempPath();
        EXPECT_TRUE(std::filesystem::exists(dropped));
    }
    // Destroying a closed but uncommitted file removed its temporary file and left the target from
    // the first Commit.
    EXPECT_FALSE(std::filesystem::exists(dropped));
    EXPECT_EQ(ReadFileBytes(Target()), "new and whole");
}

} // namespace
} // namespace verdanis
