#include "ArchiveTestUtil.h"
#include "TestArchive.h"
#include "TestSupport.h"
#include "archive/MpqClass.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace verdanis::test {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kMember = "Maps\\Chapter01.w3x";

// How the inner archive is kept in the outer one: as it is (read where it lies), or packed or
// encrypted (read through the library).
struct NestedCase
{
    const char* Label;
    Packing Pack;
    bool Encrypted;
    bool Noise = false; // the inner archive holds bytes that do not pack, as a map's own imports
};

constexpr std::string_view kNoiseName = "war3mapImported\\noise.mdx";
constexpr std::string_view kPackedNoiseName = "war3mapImported\\noise.mp3";

// Bytes no packer shrinks, so that a packed member keeps some of its sectors as they are; more than
// the archive leaves out of a scratch copy until they are read.
std::string Noise(std::uint64_t seed = 20261213)
{
    std::string bytes(400000, '\0');
    std::uint64_t state = seed;
    for (char& byte : bytes) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        byte = static_cast<char>(state >> 56);
    }
    return bytes;
}

void PrintTo(const NestedCase& c, std::ostream* out)
{
    *out << c.Label;
}

// An archive of archives, as a campaign holds its maps: VarietyFiles() with its header block, stored
// in an outer archive beside a file of the outer's own.
class NestedArchiveTest : public ::testing::TestWithParam<NestedCase>
{
protected:
    void SetUp() override
    {
        std::vector<TestFile> files = VarietyFiles();
        if (GetParam().Noise) {
            // One stored as it is, one in packed sectors that keep their bytes as they are.
            files.push_back({std::string(kNoiseName), Noise(), Packing::Stored});
            files.push_back({std::string(kPackedNoiseName), Noise(7), Packing::Zlib});
        }
        MakeTestArchive(m_inner, files, {.HeaderBlock = true});
        TestFile member{std::string(kMember), ReadFileBytes(m_inner), GetParam().Pack};
        member.Encrypted = GetParam().Encrypted;
        MakeTestArchive(m_outer, {{"war3campaign.w3f", "outer's own"}, member}, {.HeaderBlock = true});
        m_outerBytes = ReadFileBytes(m_outer);
        ASSERT_TRUE(m_archive.OpenArchive(m_outer.string(), true)) << m_archive.LastError().Detail;
    }

    // Every file of VarietyFiles() reads from nested as it was stored.
    static void ExpectVariety(TMpqArchive& nested)
    {
        for (const TestFile& file : VarietyFiles()) {
            auto bytes = nested.ReadLocaleFile(file.Name, file.Locale);
            ASSERT_TRUE(bytes) << file.Name << ": " << bytes.error().Detail;
            EXPECT_EQ(*bytes, file.Bytes) << file.Name;
        }
    }

    // output made a copy of the outer archive to be written to written, with the member's trigger
    // strings changed.
    void AddTranslatedMember(TMpqArchive& output, const fs::path& written)
    {
        ASSERT_TRUE(output.OpenArchiveCopy(m_outer.string(), written.string()));
        TMpqArchive nested;
        ASSERT_TRUE(nested.OpenNestedArchive(output, kMember, false)) << nested.LastError().Detail;
        ASSERT_GT(nested.AddFileFromMemory("translated", "war3map.wts",
                                           TMpqArchive::kAddReplace | TMpqArchive::kAddCompressed),
                  0);
        ASSERT_EQ(output.AddArchive(std::move(nested), kMember, TMpqArchive::kAddReplace), 2)
            << output.LastError().Detail;
    }

    TempDir m_dir;
    fs::path m_inner = m_dir / "inner.w3x";
    fs::path m_outer = m_dir / "outer.w3n";
    std::string m_outerBytes;
    TMpqArchive m_archive;
};

TEST_P(NestedArchiveTest, OpensTheStoredArchiveAndLeavesTheOuterAsItWas)
{
    {
        TMpqArchive nested;
        nested.SetFolder("");
        ASSERT_TRUE(nested.OpenNestedArchive(m_archive, kMember, true)) << nested.LastError().Detail;
        ExpectVariety(nested);
        if (GetParam().Noise) {
            EXPECT_EQ(nested.ReadWholeFile(kNoiseName).value_or(""), Noise());
            EXPECT_EQ(nested.ReadWholeFile(kPackedNoiseName).value_or(""), Noise(7));
        }
        // The outer archive still reads.
        auto own = m_archive.ReadWholeFile("war3campaign.w3f");
        ASSERT_TRUE(own);
        EXPECT_EQ(*own, "outer's own");
    }
    m_archive.CloseArchive();
    EXPECT_EQ(ReadFileBytes(m_outer), m_outerBytes);
}

// A nested archive changed and stored back is the archive its own rewrite would have been, byte for
// byte, and the outer's other files stay as they were.
TEST_P(NestedArchiveTest, AnArchiveAddedIsWrittenAsItsOwnRewriteWouldBe)
{
    auto edit = [](TMpqArchive& archive) {
        ASSERT_GT(archive.AddFileFromMemory("translated", "war3map.wts",
                                            TMpqArchive::kAddReplace | TMpqArchive::kAddCompressed),
                  0);
        ASSERT_TRUE(archive.RemoveFile("war3map.w3c"));
        ASSERT_TRUE(archive.RenameFile("war3map.wct", "war3map.wcx"));
    };
    const fs::path alone = m_dir / "alone.w3x";
    {
        TMpqArchive copy;
        ASSERT_TRUE(copy.OpenArchiveCopy(m_inner.string(), alone.string()));
        edit(copy);
        ASSERT_TRUE(copy.CloseArchive()) << copy.LastError().Detail;
    }

    const fs::path written = m_dir / "written.w3n";
    TMpqArchive output;
    ASSERT_TRUE(output.OpenArchiveCopy(m_outer.string(), written.string()));
    TMpqArchive nested;
    ASSERT_TRUE(nested.OpenNestedArchive(output, kMember, false)) << nested.LastError().Detail;
    edit(nested);
    ASSERT_EQ(output.AddArchive(std::move(nested), kMember, TMpqArchive::kAddReplace), 2)
        << output.LastError().Detail;
    EXPECT_FALSE(nested.IsArchiveOpen());
    // Made only by the write.
    auto early = output.ReadWholeFile(kMember);
    ASSERT_FALSE(early);
    EXPECT_EQ(early.error().Code, ArchiveErrorCode::ReadFailed);
    ASSERT_TRUE(output.CloseArchive()) << output.LastError().Detail;

    EXPECT_EQ(ReadArchivedFile(written, kMember), ReadFileBytes(alone));
    EXPECT_EQ(ReadArchivedFile(written, "war3campaign.w3f"), "outer's own");
    EXPECT_TRUE(VerifyArchive(written).empty());
    EXPECT_EQ(ReadFileBytes(m_outer), m_outerBytes);

    // And it opens again where it lies, as it was written.
    TMpqArchive again;
    ASSERT_TRUE(again.OpenArchive(written.string(), true));
    TMpqArchive reopened;
    ASSERT_TRUE(reopened.OpenNestedArchive(again, kMember, true)) << reopened.LastError().Detail;
    EXPECT_EQ(reopened.ReadWholeFile("war3map.wts").value_or(""), "translated");
    EXPECT_EQ(reopened.ReadWholeFile("war3map.wcx").value_or(""),
              ReadArchivedFile(m_inner, "war3map.wct").value_or("?"));
}

// The added archive is laid out once, when added; a write that is refused (its check, a full disk)
// leaves that layout to be written again, whole, by the next try.
TEST_P(NestedArchiveTest, AnArchiveAddedIsWrittenWholeAfterARefusedWrite)
{
    const fs::path written = m_dir / "written.w3n";
    TMpqArchive output;
    int checks = 0;
    output.SetWriteCheck([&](const fs::path&) -> std::expected<void, ArchiveError> {
        if (++checks == 1) {
            return std::unexpected(ArchiveError{ArchiveErrorCode::WriteFailed, {}, "refused"});
        }
        return {};
    });
    ASSERT_NO_FATAL_FAILURE(AddTranslatedMember(output, written));

    EXPECT_FALSE(output.Compact());
    EXPECT_FALSE(fs::exists(written));
    ASSERT_TRUE(output.CloseArchive()) << output.LastError().Detail;
    EXPECT_EQ(checks, 2);

    TMpqArchive again;
    ASSERT_TRUE(again.OpenArchive(written.string(), true));
    TMpqArchive reopened;
    ASSERT_TRUE(reopened.OpenNestedArchive(again, kMember, true)) << reopened.LastError().Detail;
    EXPECT_EQ(reopened.ReadWholeFile("war3map.wts").value_or(""), "translated");
    for (const TestFile& file : VarietyFiles()) {
        if (file.Name != "war3map.wts") {
            EXPECT_EQ(reopened.ReadLocaleFile(file.Name, file.Locale).value_or("?"), file.Bytes) << file.Name;
        }
    }
    EXPECT_TRUE(VerifyArchive(written).empty());
}

// The check of a rewrite reads each added archive back where the rewrite put it: its large files
// copied unchanged are compared with what they were copied from, not copied out again, and one
// changed on the way is caught; everything else reads as from a copy of its own.
TEST_P(NestedArchiveTest, AnArchiveAddedReadsBackWhereTheRewritePutIt)
{
    for (const bool damaged : {false, true}) {
        if (damaged && !GetParam().Noise) {
            continue; // no file large enough to be compared
        }
        SCOPED_TRACE(damaged ? "a copied file damaged" : "as written");
        const fs::path written = m_dir / (damaged ? "damaged.w3n" : "written.w3n");
        TMpqArchive output;
        bool checked = false;
        output.SetWriteCheck([&](const fs::path& path) -> std::expected<void, ArchiveError> {
            checked = true;
            if (damaged) {
                std::string bytes = ReadFileBytes(path);
                const auto at = bytes.find(Noise().substr(70000, 64));
                EXPECT_NE(at, std::string::npos);
                if (at != std::string::npos) {
                    bytes[at] = static_cast<char>(bytes[at] ^ 1);
                    WriteFileBytes(path, bytes);
                }
            }
            TMpqArchive again;
            again.SetFolder("");
            EXPECT_TRUE(again.OpenArchive(path.string(), true));
            TMpqArchive map;
            map.SetFolder("");
            const bool opened = map.OpenWrittenNested(again, kMember, output);
            if (damaged) {
                EXPECT_FALSE(opened);
                EXPECT_EQ(map.LastError().Code, ArchiveErrorCode::ReadFailed);
                return {};
            }
            EXPECT_TRUE(opened) << map.LastError().Detail;
            EXPECT_EQ(map.ReadWholeFile("war3map.wts").value_or(""), "translated");
            for (const TestFile& file : VarietyFiles()) {
                if (file.Name != "war3map.wts") {
                    EXPECT_EQ(map.ReadLocaleFile(file.Name, file.Locale).value_or("?"), file.Bytes)
                        << file.Name;
                }
            }
            auto files = map.ListFiles();
            EXPECT_TRUE(files);
            for (const TArchiveEntry& file : files.value_or(std::vector<TArchiveEntry>{})) {
                EXPECT_TRUE(map.ReadsWhole(file)) << file.Name;
            }
            return {};
        });
        ASSERT_NO_FATAL_FAILURE(AddTranslatedMember(output, written));
        EXPECT_TRUE(output.CloseArchive()) << output.LastError().Detail;
        EXPECT_TRUE(checked);
    }
}

INSTANTIATE_TEST_SUITE_P(Stored, NestedArchiveTest,
                         ::testing::Values(NestedCase{"AsItIs", Packing::Stored, false},
                                           NestedCase{"Zlib", Packing::Zlib, false},
                                           NestedCase{"AsItIsLarge", Packing::Stored, false, true},
                                           NestedCase{"ZlibPartlyKept", Packing::Zlib, false, true},
                                           NestedCase{"Encrypted", Packing::Zlib, true},
                                           NestedCase{"StoredEncrypted", Packing::Stored, true}),
                         [](const auto& info) { return std::string(info.param.Label); });

struct RefusalCase
{
    const char* Label;
    std::string Stored; // the bytes stored under kMember, or nothing for no such file
    bool Present;
    ArchiveErrorCode Expected;
};

void PrintTo(const RefusalCase& c, std::ostream* out)
{
    *out << c.Label;
}

class NestedRefusalTest : public ::testing::TestWithParam<RefusalCase>
{
};

// What cannot be opened is told apart, and nothing is left open.
TEST_P(NestedRefusalTest, RefusesWhatIsNoStoredArchive)
{
    TempDir dir;
    const fs::path outer = dir / "outer.w3n";
    std::vector<TestFile> files = {{"war3campaign.w3f", "outer's own"}};
    if (GetParam().Present) {
        files.push_back({std::string(kMember), GetParam().Stored, Packing::Stored});
    }
    MakeTestArchive(outer, files, {.HeaderBlock = true});
    TMpqArchive archive;
    ASSERT_TRUE(archive.OpenArchive(outer.string(), true));
    TMpqArchive nested;
    EXPECT_FALSE(nested.OpenNestedArchive(archive, kMember, true));
    EXPECT_EQ(nested.LastError().Code, GetParam().Expected) << nested.LastError().Detail;
    EXPECT_FALSE(nested.IsArchiveOpen());
}

std::string CutArchive()
{
    TempDir dir;
    MakeTestArchive(dir / "map.w3x", VarietyFiles(), {.HeaderBlock = true});
    const std::string bytes = ReadFileBytes(dir / "map.w3x");
    return bytes.substr(0, 600);
}

INSTANTIATE_TEST_SUITE_P(Stored, NestedRefusalTest,
                         ::testing::Values(RefusalCase{"Missing", "", false, ArchiveErrorCode::FileNotFound},
                                           RefusalCase{"NotAnArchive", "plain text, no archive", true,
                                                       ArchiveErrorCode::NotAnArchive},
                                           RefusalCase{"Cut", CutArchive(), true,
                                                       ArchiveErrorCode::NotAnArchive}),
                         [](const auto& info) { return std::string(info.param.Label); });

TEST(NestedArchiveUse, AddArchiveRefusesWhatItCannotStore)
{
    TempDir dir;
    const fs::path inner = dir / "inner.w3x";
    const fs::path outer = dir / "outer.w3n";
    MakeTestArchive(inner, VarietyFiles());
    MakeTestArchive(outer,
                    {{"war3campaign.w3f", "outer's own"}, {std::string(kMember), ReadFileBytes(inner)}});

    TMpqArchive readOnly;
    ASSERT_TRUE(readOnly.OpenArchive(outer.string(), true));
    TMpqArchive nested;
    ASSERT_TRUE(nested.OpenArchive(inner.string(), true));
    EXPECT_EQ(readOnly.AddArchive(std::move(nested), kMember, TMpqArchive::kAddReplace), 0);
    EXPECT_EQ(readOnly.LastError().Code, ArchiveErrorCode::ReadOnly);
    EXPECT_FALSE(nested.IsArchiveOpen()); // let go of whatever the outcome

    TMpqArchive output;
    ASSERT_TRUE(output.OpenArchiveCopy(outer.string(), (dir / "out.w3n").string()));
    TMpqArchive closed;
    EXPECT_EQ(output.AddArchive(std::move(closed), "other.w3x", 0), 0);
    EXPECT_EQ(output.LastError().Code, ArchiveErrorCode::NotOpen);
    ASSERT_TRUE(nested.OpenArchive(inner.string(), true));
    EXPECT_EQ(output.AddArchive(std::move(nested), kMember, 0), 0);
    EXPECT_EQ(output.LastError().Code, ArchiveErrorCode::AlreadyExists);
    EXPECT_FALSE(output.OpenNestedArchive(output, kMember, true));
}

} // namespace
} // namespace verdanis::test
