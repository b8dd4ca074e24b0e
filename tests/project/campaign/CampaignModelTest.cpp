// What the window asks of a campaign project: counts per member, repeats filled across members and
// "Next Untranslated" going on into the next member.
#include "TestSupport.h"
#include "platform/FileSystem.h"
#include "project/campaign/CampaignProject.h"

#include <gtest/gtest.h>

namespace verdanis {
namespace {

// Three members; the same source "Hello" in each, some of them touched.
class CampaignModel : public testing::Test
{
protected:
    // Member 0 is the campaign strings and members 1 and 2 are maps; "Hello" is untranslated in
    // member 0, translated as "Hallo" in member 1 and left or typed into in member 2, and member 1
    // also has one untranslated script literal.
    void SetUp() override
    {
        TKtrProject& strings =
            *m_project.AddMember(MemberKind::CampaignStrings, "war3campaign.wts", "C").Project;
        strings.AddPair(EntryList::TriggerStrings, 1, 1, "Hello", "Hello", PairMark::Untranslated);
        strings.AddPair(EntryList::TriggerStrings, 1, 2, "", "",
                        PairMark::Untranslated); // no row: an empty trigger string
        TKtrProject& one = *m_project.AddMember(MemberKind::Map, "One.w3x", "One").Project;
        one.AddPair(EntryList::TriggerStrings, 1, 1, "Hello", "Hallo", PairMark::Translated);
        one.AddPair(EntryList::TriggerStrings, 1, 2, "Bye", "Bye", PairMark::Translated);
        one.AddPair(EntryList::ScriptLiterals, 4, 0, "Hello", "Hello", PairMark::Untranslated);
        TKtrProject& two = *m_project.AddMember(MemberKind::Map, "Two.w3x", "Two").Project;
        two.AddPair(EntryList::TriggerStrings, 1, 7, "Hello", "Hello", PairMark::Untranslated);
        two.AddPair(EntryList::TriggerStrings, 1, 8, "Hello", "Servus",
                    PairMark::Untranslated); // typed into: not untouched
        two.AddPair(EntryList::TriggerStrings, 1, 9, "Other", "Other", PairMark::Untranslated);
    }

    // Built afresh for each test by SetUp.
    CampaignProject m_project;
};

TEST_F(CampaignModel, RepeatsFillUntouchedEntriesOfTheSameListInEveryMember)
{
    // From member 1's "Hello" translated as "Hallo": member 0 entry 0 and member 2 entry 0 are
    // filled, giving 2, while member 2's "Servus" is kept and stays untranslated.
    const std::int32_t filled = m_project.FillRepeats({1, EntryList::TriggerStrings, 0});

    EXPECT_EQ(filled, 2);
    EXPECT_EQ(m_project.Member(0).Project->GetTriggerString(0)->Translation, "Hallo");
    EXPECT_TRUE(m_project.Member(0).Project->GetTriggerString(0)->Translated());
    EXPECT_EQ(m_project.Member(2).Project->GetTriggerString(0)->Translation, "Hallo");
    EXPECT_EQ(m_project.Member(2).Project->GetTriggerString(1)->Translation, "Servus");
    EXPECT_FALSE(m_project.Member(2).Project->GetTriggerString(1)->Translated());
    // The script literal with the same text is another list.
    EXPECT_FALSE(m_project.Member(1).Project->GetScriptLiteral(0)->Translated());
}

TEST_F(CampaignModel, EntryWithoutATranslationOfItsOwnFillsNothing)
{
    // Member 1's "Bye" has a translation equal to its source, and member 2 entry 0 is
    // untranslated, so neither fills anything.
    EXPECT_EQ(m_project.FillRepeats({1, EntryList::TriggerStrings, 1}), 0);
    EXPECT_EQ(m_project.FillRepeats({2, EntryList::TriggerStrings, 0}), 0);
}

// Two windows or commands that opened one campaign project: the later save would drop the earlier
// one's work while both report success. It is refused instead, as for a map's project.
TEST_F(CampaignModel, TheSecondOfTwoSavesOfOneVersionIsRefused)
{
    test::TempDir dir;
    test::WriteFileBytes(dir / "Saga.w3n", "the campaign");
    m_project.CampaignFile = (dir / "Saga.w3n").string();
    m_project.ProjectFile = (dir / "Saga.ktc").string();
    // The project is saved once so both opens below read the same saved version.
    ASSERT_TRUE(m_project.SaveToFile());
    auto first = CampaignProject::OpenCampaign(m_project.ProjectFile);
    auto second = CampaignProject::OpenCampaign(m_project.ProjectFile);
    ASSERT_TRUE(first && second);
    // A freshly opened project sees no change on disk.
    EXPECT_FALSE((*second)->ProjectFileChanged());

    (*first)->Member(1).Project->GetTriggerString(1)->Translation = "from the first";
    (*second)->Member(2).Project->GetTriggerString(2)->Translation = "from the second";
    ASSERT_TRUE((*first)->SaveToFile());
    const std::string saved = test::ReadFileBytes(dir / "Saga.ktc");
    // The first save changed the file under the second project, which now reports it.
    EXPECT_TRUE((*second)->ProjectFileChanged());
    auto refused = (*second)->SaveToFile();
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().Code, ProjectErrorCode::WriteFailed);
    EXPECT_EQ(refused.error().System, FileError::TargetChanged);
    // The refused save leaves the file exactly as the first project saved it.
    EXPECT_EQ(test::ReadFileBytes(dir / "Saga.ktc"), saved);

    // Its own saves are no change; a copy is not held; told to overwrite, it takes the file as it is.
    ASSERT_TRUE((*first)->SaveToFile());
    EXPECT_FALSE((*first)->ProjectFileChanged());
    ASSERT_TRUE((*second)->SaveCopyTo((dir / "copy.ktc").string()));
    (*second)->AdoptProjectFileOnDisk();
    // After adopting the file on disk the second project saves over it, and the reread shows the
    // first project's change lost and the second's kept.
    ASSERT_TRUE((*second)->SaveToFile());
    auto reread = CampaignProject::OpenCampaign(m_project.ProjectFile);
    ASSERT_TRUE(reread);
    EXPECT_EQ((*reread)->Member(2).Project->GetTriggerString(2)->Translation, "from the second");
    EXPECT_EQ((*reread)->Member(1).Project->GetTriggerString(1)->Translation, "Bye");
}

// A start position for NextUntranslated and the entry expected from it, or none.
struct NextCase
{
    const char* Name;
    MemberEntry After;
    std::optional<MemberEntry> Expected;
};

class CampaignNext : public CampaignModel, public testing::WithParamInterface<NextCase>
{
};

TEST_P(CampaignNext, GoesOnIntoTheNextMemberAndRoundToTheFirst)
{
    // The search stays in the list of the start position, goes on through the following members,
    // wraps round to member 0, and may return the start entry itself.
    auto next = m_project.NextUntranslated(GetParam().After);
    ASSERT_EQ(next.has_value(), GetParam().Expected.has_value());
    if (next) {
        EXPECT_EQ(
            std::tie(next->Member, next->List, next->Position),
            std::tie(GetParam().Expected->Member, GetParam().Expected->List, GetParam().Expected->Position));
    }
}

// From member 0 in trigger strings the search passes member 0's empty entry and member 1's
// translated ones, and also member 1's untranslated script literal, because that is another list.
INSTANTIATE_TEST_SUITE_P(Campaign, CampaignNext,
                         testing::Values(NextCase{"WithinTheMember",
                                                  {2, EntryList::TriggerStrings, 0},
                                                  MemberEntry{2, EntryList::TriggerStrings, 1}},
                                         NextCase{"IntoTheNextMemberPastTranslatedOnes",
                                                  {0, EntryList::TriggerStrings, 0},
                                                  MemberEntry{2, EntryList::TriggerStrings, 0}},
                                         NextCase{"RoundToTheFirstMember",
                                                  {2, EntryList::TriggerStrings, 2},
                                                  MemberEntry{0, EntryList::TriggerStrings, 0}},
                                         NextCase{"OnlyItselfLeft",
                                                  {1, EntryList::ScriptLiterals, 0},
                                                  MemberEntry{1, EntryList::ScriptLiterals, 0}},
                                         NextCase{"FromBeforeTheTop",
                                                  {1, EntryList::ScriptLiterals, -1},
                                                  MemberEntry{1, EntryList::ScriptLiterals, 0}}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(CampaignModel, NothingLeftGivesNothing)
{
    m_project.Member(1).Project->GetScriptLiteral(0)->SetTranslated(true);
    // Once the only untranslated script literal is marked, no entry of that list is left anywhere,
    // so nothing is returned.
    EXPECT_FALSE(m_project.NextUntranslated({1, EntryList::ScriptLiterals, 0}));
}

TEST_F(CampaignModel, CountsOnlyWhatTheListsShow)
{
    // Each count reads untranslated over shown rows; member 0's empty trigger string has no row,
    // so it gives 1/1, and the total N is 1/1 + 0/2 + 3/3 = 4/6.
    EXPECT_EQ(m_project.CountsText(0), "N: 1/1  J: 0/0");
    EXPECT_EQ(m_project.CountsText(1), "N: 0/2  J: 1/1");
    EXPECT_EQ(m_project.TotalCountsText(), "N: 4/6  J: 1/1");
    // The name is matched regardless of case, and a name that is not found gives -1.
    EXPECT_EQ(m_project.FindMember("two.W3X"), 2);
    EXPECT_EQ(m_project.FindMember("Three.w3x"), -1);
}

} // namespace
} // namespace verdanis
