// Files of one locale: a map holding a war3map.wts per language keeps each of them apart.
#include "archive/MpqLocale.h"
#include "TestArchive.h"
#include "TestSupport.h"
#include "archive/MpqClass.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace verdanis::test {
namespace {

constexpr std::uint32_t kReplaceCompressed = TMpqArchive::kAddReplace | TMpqArchive::kAddCompressed;
// These are Windows language identifiers; 0 marks the neutral file, which ReadWholeFile reads.
constexpr std::uint16_t kRussian = 0x0419;
constexpr std::uint16_t kGerman = 0x0407;
constexpr std::uint16_t kChinese = 0x0804;

TEST(GameLocales, EveryCodeAndIdFindsTheOtherAndNothingElse)
{
    // Every table entry must round-trip: its code finds its id, its id finds its code, and the
    // label of the id is the code.
    for (const GameLocale& locale : GameLocales()) {
        ASSERT_TRUE(FindGameLocale(locale.Code).has_value()) << locale.Code;
        EXPECT_EQ(FindGameLocale(locale.Code)->Id, locale.Id) << locale.Code;
        ASSERT_TRUE(FindGameLocale(locale.Id).has_value()) << locale.Code;
        EXPECT_EQ(FindGameLocale(locale.Id)->Code, locale.Code);
        EXPECT_EQ(LocaleLabel(locale.Id), locale.Code);
    }
    EXPECT_EQ(GameLocales().size(), 12u);
    // Code lookup ignores case, so "RURU" and "zhcn" resolve, while a code that is too short or
    // too long finds nothing.
    EXPECT_EQ(FindGameLocale("RURU")->Id, kRussian);
    EXPECT_EQ(FindGameLocale("zhcn")->Id, kChinese);
    EXPECT_FALSE(FindGameLocale("ru").has_value());
    EXPECT_FALSE(FindGameLocale("ruRUx").has_value());
    EXPECT_FALSE(FindGameLocale(std::uint16_t{0}).has_value());
    // An id missing from the table is labelled as four hex digits.
    EXPECT_EQ(LocaleLabel(0x0405), "0x0405");
}

class LocaleFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // War3map.wts is stored under the neutral, Russian and German locales, and the script only
        // under the neutral one.
        MakeTestArchive(m_path, {{.Name = "war3map.wts", .Bytes = "main"},
                                 {.Name = "war3map.wts", .Bytes = "russian", .Locale = kRussian},
                                 {.Name = "war3map.wts", .Bytes = "german", .Locale = kGerman},
                                 {.Name = "war3map.j", .Bytes = "script"}});
    }

    std::optional<std::string> Stored(std::uint16_t locale) const
    {
        return ReadArchivedFile(m_path, "war3map.wts", locale);
    }

    TempDir m_dir;
    std::filesystem::path m_path = m_dir / "map.w3x";
    TMpqArchive m_archive;
};

TEST_F(LocaleFiles, ReplacingOneLocaleLeavesTheOthers)
{
    // Replaces the neutral copy on the first pass and the Russian copy on the second, rebuilding
    // the archive each time so the first pass's edit cannot carry over.
    for (const std::uint16_t locale : {std::uint16_t{0}, kRussian}) {
        SCOPED_TRACE(locale);
        MakeTestArchive(m_path, {{.Name = "war3map.wts", .Bytes = "main"},
                                 {.Name = "war3map.wts", .Bytes = "russian", .Locale = kRussian},
                                 {.Name = "war3map.wts", .Bytes = "german", .Locale = kGerman}});
        ASSERT_TRUE(m_archive.OpenArchive(m_path.string(), false));
        // The call returns 2 because an entry for that locale already existed and was replaced.
        EXPECT_EQ(m_archive.AddLocaleFileFromMemory("new", "war3map.wts", locale, kReplaceCompressed), 2);
        ASSERT_TRUE(m_archive.CloseArchive()) << m_archive.LastError().Detail;
        EXPECT_EQ(Stored(0), locale == 0 ? "new" : "main");
        EXPECT_EQ(Stored(kRussian), locale == kRussian ? "new" : "russian");
        EXPECT_EQ(Stored(kGerman), "german");
        EXPECT_TRUE(VerifyArchive(m_path).empty());
    }
}

TEST_F(LocaleFiles, ANewLocaleIsStoredUnderItsIdAndListedOnce)
{
    ASSERT_TRUE(m_archive.OpenArchive(m_path.string(), false));
    EXPECT_EQ(m_archive.AddLocaleFileFromMemory("chinese", "war3map.wts", kChinese, kReplaceCompressed), 1);
    ASSERT_TRUE(m_archive.CloseArchive());
    EXPECT_EQ(Stored(kChinese), "chinese");
    EXPECT_EQ(Stored(0), "main");
    EXPECT_EQ(Stored(kRussian), "russian");
    const auto listfile = ReadLayout(m_path).Listfile;
    // Several locales of one name still share a single line in the listfile.
    EXPECT_EQ(std::ranges::count(listfile, std::string("war3map.wts")), 1);

    // Opened again with true, the read-only mode, just to list the entries.
    ASSERT_TRUE(m_archive.OpenArchive(m_path.string(), true));
    auto files = m_archive.ListFiles();
    ASSERT_TRUE(files.has_value());
    std::vector<std::uint16_t> locales;
    for (const TArchiveEntry& file : *files) {
        if (file.Name == "war3map.wts") {
            locales.push_back(file.Locale);
        }
    }
    std::ranges::sort(locales);
    // The locales sort numerically: 0, 0x0407, 0x0419, 0x0804.
    EXPECT_EQ(locales, (std::vector<std::uint16_t>{0, kGerman, kRussian, kChinese}));
}

TEST_F(LocaleFiles, WithoutReplaceOnlyAFreeLocaleIsTaken)
{
    ASSERT_TRUE(m_archive.OpenArchive(m_path.string(), false));
    // Without kAddReplace, a locale already taken is refused and its bytes are kept, while a free
    // locale is added and returns 1.
    EXPECT_EQ(m_archive.AddLocaleFileFromMemory("x", "war3map.wts", kRussian, TMpqArchive::kAddCompressed),
              0);
    EXPECT_EQ(m_archive.LastError().Code, ArchiveErrorCode::AlreadyExists);
    EXPECT_EQ(
        m_archive.AddLocaleFileFromMemory("chinese", "war3map.wts", kChinese, TMpqArchive::kAddCompressed),
        1);
    ASSERT_TRUE(m_archive.CloseArchive());
    EXPECT_EQ(Stored(kRussian), "russian");
    EXPECT_EQ(Stored(kChinese), "chinese");
}

TEST_F(LocaleFiles, ReadingALocaleNeverFallsBackToAnother)
{
    ASSERT_TRUE(m_archive.OpenArchive(m_path.string(), false));
    EXPECT_EQ(m_archive.ReadLocaleFile("war3map.wts", kRussian), "russian");
    EXPECT_EQ(m_archive.ReadLocaleFile("war3map.wts", 0), "main");
    EXPECT_EQ(m_archive.ReadWholeFile("war3map.wts"), "main");
    // A locale that is absent is reported as FileNotFound rather than served from the neutral
    // copy.
    auto missing = m_archive.ReadLocaleFile("war3map.wts", kChinese);
    ASSERT_FALSE(missing.has_value());
    EXPECT_EQ(missing.error().Code, ArchiveErrorCode::FileNotFound);
    EXPECT_EQ(m_archive.ReadLocaleFile("war3map.j", kRussian).error().Code, ArchiveErrorCode::FileNotFound);
    // A file added since is read from memory like any other.
    ASSERT_EQ(m_archive.AddLocaleFileFromMemory("chinese", "war3map.wts", kChinese, kReplaceCompressed), 1);
    EXPECT_EQ(m_archive.ReadLocaleFile("war3map.wts", kChinese), "chinese");
}

} // namespace
} // namespace verdanis::test
