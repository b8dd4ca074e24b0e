// What the window asks of a campaign project: counts per member, repeats filled across members and
// "Next Untranslated" going on into the next member.
#include "project/campaign/CampaignProject.h"

#include <gtest/gtest.h>

namespace verdanis {
namespace {

// Three members; the same source "Hello" in each, some of them touched.
class CampaignModel : public testing::Test
{
protected:
    void SetUp() override
    {
        TKtrProject& strings =
            *m_project.AddMember(MemberKind::CampaignStrings, "war3campaign.wts", "C").Project;
        strings.AddPair(1, 1, "Hello", "Hello", false, true);
        strings.AddPair(1, 2, "", "", false, true); // no row: an empty trigger string
        TKtrProject& one = *m_project.AddMember(MemberKind::Map, "One.w3x", "One").Project;
        one.AddPair(1, 1, "Hello", "Hallo", true, true);
        one.AddPair(1, 2, "Bye", "Bye", true, true);
        one.AddPair(4, 0, "Hello", "Hello", false, false);
        TKtrProject& two = *m_project.AddMember(MemberKind::Map, "Two.w3x", "Two").Project;
        two.AddPair(1, 7, "Hello", "Hello", false, true);
        two.AddPair(1, 8, "Hello", "Servus", false, true); // typed into: not untouched
        two.AddPair(1, 9, "Other", "Other", false, true);
    }

    CampaignProject m_project;
};

TEST_F(CampaignModel, RepeatsFillUntouchedEntriesOfTheSameListInEveryMember)
{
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
    EXPECT_EQ(m_project.FillRepeats({1, EntryList::TriggerStrings, 1}), 0);
    EXPECT_EQ(m_project.FillRepeats({2, EntryList::TriggerStrings, 0}), 0);
}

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
    auto next = m_project.NextUntranslated(GetParam().After);
    ASSERT_EQ(next.has_value(), GetParam().Expected.has_value());
    if (next) {
        EXPECT_EQ(
            std::tie(next->Member, next->List, next->Position),
            std::tie(GetParam().Expected->Member, GetParam().Expected->List, GetParam().Expected->Position));
    }
}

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
    EXPECT_FALSE(m_project.NextUntranslated({1, EntryList::ScriptLiterals, 0}));
}

TEST_F(CampaignModel, CountsOnlyWhatTheListsShow)
{
    EXPECT_EQ(m_project.CountsText(0), "N: 1/1  J: 0/0");
    EXPECT_EQ(m_project.CountsText(1), "N: 0/2  J: 1/1");
    EXPECT_EQ(m_project.TotalCountsText(), "N: 4/6  J: 1/1");
    EXPECT_EQ(m_project.FindMember("two.W3X"), 2);
    EXPECT_EQ(m_project.FindMember("Three.w3x"), -1);
}

} // namespace
} // namespace verdanis
