// Campaigns that are damaged or odd: refused as a whole when the campaign itself cannot be read,
// otherwise opened with every readable map and a notice naming each map left out.
#include "TestCampaign.h"
#include "TestSupport.h"
#include "project/campaign/CampaignInfo.h"
#include "project/campaign/CampaignProject.h"

#include <gtest/gtest.h>

#include <functional>

namespace verdanis {
namespace {

namespace fs = std::filesystem;
using test::TempDir;
using test::TestFile;

// Returns the first file whose name matches exactly, or null; the change lambdas dereference it
// straight away, so they only name files CampaignFiles holds.
TestFile* Find(std::vector<TestFile>& files, std::string_view name)
{
    for (TestFile& file : files) {
        if (file.Name == name) {
            return &file;
        }
    }
    return nullptr;
}

struct OddCampaign
{
    // Test name suffix for the instantiation.
    const char* Name;
    // Edits the campaign's file list before it is packed.
    std::function<void(std::vector<TestFile>&)> Change;
    std::vector<std::string> Members; // the map members that open
    // Expected (map name, problem) pairs, in the order ExtractStrings reports them.
    std::vector<std::pair<std::string, MemberProblem>> Notices;
};

class OddCampaignTest : public testing::TestWithParam<OddCampaign>
{
};

TEST_P(OddCampaignTest, OpensTheReadableMapsAndNamesTheOthers)
{
    VERDANIS_REQUIRE_CAMPAIGN_FIXTURES();
    TempDir dir;
    std::vector<TestFile> files = test::CampaignFiles();
    GetParam().Change(files);
    test::MakeCampaign(dir / "c.w3n", files);
    // Kept to check that opening and extracting never write into the campaign.
    const std::string before = test::ReadFileBytes(dir / "c.w3n");
    auto project = CampaignProject::NewCampaign((dir / "c.ktc").string(), (dir / "c.w3n").string());

    auto notices = project->ExtractStrings({});

    ASSERT_TRUE(notices) << notices.error().Detail;
    std::vector<std::string> members;
    // Members from 1 on are compared; member 0 is not part of the expected lists.
    for (std::int32_t m = 1; m < project->MemberCount(); ++m) {
        members.push_back(project->Member(m).Name);
    }
    EXPECT_EQ(members, GetParam().Members);
    std::vector<std::pair<std::string, MemberProblem>> got;
    for (const MemberNotice& notice : *notices) {
        got.emplace_back(notice.Name, notice.Problem);
    }
    EXPECT_EQ(got, GetParam().Notices);
    EXPECT_EQ(test::ReadFileBytes(dir / "c.w3n"), before);
}

// The same map names that CampaignFiles uses for its three maps.
const std::string kMap1 = "Chapter01.w3x";
const std::string kMap2 = "Chapter02.w3m";
const std::string kMap3 = "Maps\\Chapter03.w3x";

INSTANTIATE_TEST_SUITE_P(
    FixtureMaps, OddCampaignTest,
    testing::Values(
        OddCampaign{
            "NamedMapMissing",
            [](auto& files) { std::erase_if(files, [](const TestFile& f) { return f.Name == kMap2; }); },
            {kMap1, kMap3},
            {{kMap2, MemberProblem::NotInArchive}}},
        OddCampaign{"DamagedMap",
                    [](auto& files) { Find(files, kMap1)->Bytes = std::string(2000, 'x'); },
                    {kMap2, kMap3},
                    {{kMap1, MemberProblem::NotAMap}}},
        OddCampaign{"CampaignInsideTheCampaign",
                    [](auto& files) {
                        // The inner campaign's bytes are read before the inner folder goes out of
                        // scope at the end of the lambda.
                        TempDir inner;
                        test::MakeCampaign(inner / "inner.w3n", test::CampaignFiles());
                        Find(files, kMap2)->Bytes = test::ReadFileBytes(inner / "inner.w3n");
                    },
                    {kMap1, kMap3},
                    {{kMap2, MemberProblem::NestedCampaign}}},
        OddCampaign{"EncryptedMapIsReadAsTheGameReadsIt",
                    [](auto& files) { Find(files, kMap1)->Encrypted = true; },
                    {kMap1, kMap2, kMap3},
                    {}},
        OddCampaign{"MapNamedTwiceIsOneMember",
                    [](auto& files) {
                        // Names the first map twice, the second time in upper case, and the third
                        // in lower case with forward slashes; the expected members show one member
                        // per map, the name as the information writes it, and the unnamed second
                        // map after the named ones.
                        Find(files, "war3campaign.w3f")->Bytes = test::CampaignInfoBytes(
                            "x",
                            {{"", "", kMap1}, {"", "", "CHAPTER01.W3X"}, {"", "", "maps/chapter03.w3x"}});
                    },
                    {kMap1, "maps/chapter03.w3x", kMap2},
                    {}},
        OddCampaign{
            "UnnamedMapInTheArchiveJoins",
            [](auto& files) {
                // A map that no button names; it is expected as a member after the named maps.
                files.push_back({"Bonus.w3x", test::ReadFileBytes(test::Fixture("maps/edemium/test.w3x"))});
            },
            {kMap1, kMap2, kMap3, "Bonus.w3x"},
            {}}),
    [](const auto& info) { return std::string(info.param.Name); });

struct RefusedCampaign
{
    const char* Name;
    std::function<void(std::vector<TestFile>&)> Change;
    // The error code that ExtractStrings must return for the damaged information.
    ProjectErrorCode Code;
};

class RefusedCampaignTest : public testing::TestWithParam<RefusedCampaign>
{
};

TEST_P(RefusedCampaignTest, IsRefusedAndTheProjectStaysEmpty)
{
    VERDANIS_REQUIRE_CAMPAIGN_FIXTURES();
    TempDir dir;
    std::vector<TestFile> files = test::CampaignFiles();
    GetParam().Change(files);
    test::MakeCampaign(dir / "c.w3n", files);
    auto project = CampaignProject::NewCampaign((dir / "c.ktc").string(), (dir / "c.w3n").string());

    auto notices = project->ExtractStrings({});

    ASSERT_FALSE(notices);
    EXPECT_EQ(notices.error().Code, GetParam().Code);
    // A refused campaign must add no member at all.
    EXPECT_EQ(project->MemberCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    FixtureMaps, RefusedCampaignTest,
    testing::Values(RefusedCampaign{"NoInformation",
                                    [](auto& files) {
                                        // Without an information file the campaign is refused as a
                                        // whole.
                                        std::erase_if(files, [](const TestFile& f) {
                                            return f.Name == "war3campaign.w3f";
                                        });
                                    },
                                    ProjectErrorCode::MapFileUnreadable},
                    RefusedCampaign{"InformationCut",
                                    [](auto& files) { Find(files, "war3campaign.w3f")->Bytes.resize(60); },
                                    ProjectErrorCode::MapFileUnreadable},
                    RefusedCampaign{"InformationOfAnUnknownFormat",
                                    [](auto& files) { Find(files, "war3campaign.w3f")->Bytes[0] = 9; },
                                    ProjectErrorCode::MapFileUnreadable}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(CampaignFileRefused, NotAnArchive)
{
    TempDir dir;
    // 4096 filler bytes that are not an archive, refused with a code of its own, unlike a damaged
    // information file.
    test::WriteFileBytes(dir / "c.w3n", std::string(4096, 'z'));
    auto project = CampaignProject::NewCampaign((dir / "c.ktc").string(), (dir / "c.w3n").string());
    auto notices = project->ExtractStrings({});
    ASSERT_FALSE(notices);
    EXPECT_EQ(notices.error().Code, ProjectErrorCode::MapNotArchive);
}

// The information file is read as untrusted input: cut anywhere, it is refused, never read past.
TEST(CampaignInfoReader, EveryCutIsRefusedAndTheWholeIsRead)
{
    // Two buttons: one with both titles and one with a subfolder path and no titles.
    const std::string whole =
        test::CampaignInfoBytes("Name", {{"Chapter", "Title", "A.w3x"}, {"", "", "Maps\\B.w3x"}});
    auto info = ReadCampaignInfo(whole);
    ASSERT_TRUE(info) << info.error();
    EXPECT_EQ(info->Name, "Name");
    ASSERT_EQ(info->Buttons.size(), 2u);
    EXPECT_EQ(info->Buttons[0].ChapterTitle, "Chapter");
    EXPECT_EQ(info->Buttons[0].MapTitle, "Title");
    EXPECT_EQ(info->Buttons[1].Path, "Maps\\B.w3x");
    EXPECT_EQ(CampaignMapNames(*info), (std::vector<std::string>{"A.w3x", "Maps\\B.w3x"}));
    // Every strict prefix, from 0 bytes up to one byte short of the whole, must be refused.
    for (std::size_t size = 0; size < whole.size(); ++size) {
        EXPECT_FALSE(ReadCampaignInfo(std::string_view(whole).substr(0, size))) << size;
    }
}

TEST(CampaignInfoReader, CountLargerThanTheFileIsRefusedBeforeReading)
{
    // An information file with no buttons, so the count lies just before the last four bytes.
    std::string bytes = test::CampaignInfoBytes("Name", {});
    // The button count is the last but one field of an information without buttons.
    bytes[bytes.size() - 8] = '\xff';
    bytes[bytes.size() - 7] = '\xff';
    bytes[bytes.size() - 6] = '\xff';
    bytes[bytes.size() - 5] = '\x7f';
    // The four changed bytes make the count far larger than what remains of the file; the error
    // must say it cannot fit, before any button is read.
    auto info = ReadCampaignInfo(bytes);
    ASSERT_FALSE(info);
    EXPECT_NE(info.error().find("cannot fit"), std::string::npos) << info.error();
}

} // namespace
} // namespace verdanis
