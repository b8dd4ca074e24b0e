// A campaign project in the window: the member chooser, Next Untranslated from member to member,
// repeats across members, and a small campaign made from the fixture maps created, saved, reopened
// and built.
#include "MainFormFixture.h"
#include "TestCampaign.h"
#include "project/campaign/CampaignProject.h"
#include "ui/AnsiText.h"
#include "ui/RecentProjects.h"
#include "ui/RecoveryCopy.h"
#include "ui/StringFilterModel.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>

#include <gmock/gmock.h>

namespace verdanis {
namespace {

// The base for campaign window tests: controls found by object name, plus helpers that build
// campaigns in memory or on disk and drive the member chooser.
class MainFormCampaign : public test::MainFormTest
{
protected:
    QComboBox* Chooser() const { return Control<QComboBox>("memberChooser"); }
    QString Totals() const { return Control<QLabel>("memberTotals")->text(); }
    // Dereferences without a check, so it may only be used once a campaign is open.
    CampaignProject& Campaign() const { return *form->Document().Campaign(); }

    // Project > Create on a campaign of the given files at broken.w3n, naming the project broken.ktr.
    void CreateSmallCampaign(const std::vector<test::TestFile>& files)
    {
        // The archive is written first. The two file answers are then queued in the order Create
        // asks for them: the project file, then the campaign.
        test::MakeCampaign(dir / "broken.w3n", files);
        user.QueueFile(PathIn("broken.ktr"));
        user.QueueFile(PathIn("broken.w3n"));
        form->Document().Create();
    }
    // A campaign of its own strings only: no fixture map needed.
    void CreateStringsOnlyCampaign()
    {
        // The information file has no buttons, so the campaign's own strings are its only member.
        CreateSmallCampaign({{"war3campaign.w3f", test::CampaignInfoBytes("TRIGSTR_001", {})},
                             {"war3campaign.wts", test::kCampaignStrings}});
        // Because this helper returns void, a failed ASSERT returns only from the helper, and the
        // calling test goes on.
        ASSERT_NE(form->Document().Campaign(), nullptr) << LastMessage().toStdString();
    }

    // The user picks a member in the chooser.
    void Choose(int member)
    {
        Chooser()->setCurrentIndex(member);
        // setCurrentIndex alone does not emit activated, which Qt sends only for a user's choice,
        // so the signal is emitted by hand to act like a pick.
        emit Chooser()->activated(member);
    }
    void NextUntranslated() { InformationPanel()->NextUntranslatedButton()->click(); }
    const TStrPair* Current() const { return form->Editor()->SelectedPair(); }
    TStrPair* Entry(int member, EntryList list, int position) const
    {
        // Reads the entry straight from the member's own project, bypassing the list model.
        return Campaign().Member(member).Project->GetEntry(list, position);
    }
    QString Status() const { return Control<QStatusBar>("statusLine")->currentMessage(); }

    // The campaign's strings ("Road", "Hello"), "Chapter01.w3x" ("Hello", "A1", "A2"; literal "J1") and
    // "Chapter02.w3x" without a title ("B1", "Hello"), all untranslated; no campaign file behind it.
    void ShowMemoryCampaign()
    {
        // No campaign file backs this project. Member 0 holds 2 strings, member 1 holds 3 strings
        // and 1 literal, and member 2 holds 2 strings, giving the totals 0/7 and 0/1.
        auto campaign =
            CampaignProject::NewCampaign((dir / "memory.ktc").string(), (dir / "memory.w3n").string());
        const auto add = [&](MemberKind kind, const char* name, const char* title,
                             std::vector<std::string> strings, std::vector<std::string> literals) {
            TKtrProject& lists = *campaign->AddMember(kind, name, title).Project;
            for (std::size_t i = 0; i < strings.size(); ++i) {
                lists.AddPair(EntryList::TriggerStrings, 1, static_cast<std::int32_t>(i), strings[i],
                              strings[i], PairMark::Untranslated);
            }
            for (std::size_t i = 0; i < literals.size(); ++i) {
                lists.AddPair(EntryList::ScriptLiterals, 10 + static_cast<std::int32_t>(i), 0, literals[i],
                              literals[i], PairMark::Untranslated);
            }
        };
        // "Hello" appears in all three members, so marking one copy has repeats to fill.
        add(MemberKind::CampaignStrings, "war3campaign.wts", "The Long Road", {"Road", "Hello"}, {});
        add(MemberKind::Map, "Chapter01.w3x", "Chapter One", {"Hello", "A1", "A2"}, {"J1"});
        add(MemberKind::Map, "Chapter02.w3x", "", {"B1", "Hello"}, {});
        // Adopt takes ownership of the campaign, which is why it is moved in.
        form->Document().Adopt(std::move(campaign));
    }
};

TEST_F(MainFormCampaign, ChooserIsHiddenForAMapProject)
{
    ShowMemoryProject();
    EXPECT_FALSE(Control<QWidget>("memberBar")->isVisible());
}

// Each item shows the title with the file in brackets, or the file alone when the title is empty.
// Then come the translated and total counts for trigger strings, followed by the same for script
// literals.
TEST_F(MainFormCampaign, ChooserShowsEachMemberByTitleWithItsCountsAndTheTotals)
{
    ShowMemoryCampaign();
    ASSERT_TRUE(Control<QWidget>("memberBar")->isVisible());
    ASSERT_EQ(Chooser()->count(), 3);
    EXPECT_EQ(Chooser()->itemText(0), QStringLiteral("The Long Road (war3campaign.wts)   0/2, 0/0"));
    EXPECT_EQ(Chooser()->itemText(1), QStringLiteral("Chapter One (Chapter01.w3x)   0/3, 0/1"));
    EXPECT_EQ(Chooser()->itemText(2), QStringLiteral("Chapter02.w3x   0/2, 0/0"));
    EXPECT_EQ(Totals(), QStringLiteral("All: 0/7, 0/1"));
    // The window is the campaign project's; the map box names the campaign.
    EXPECT_TRUE(form->windowTitle().contains(QStringLiteral("memory.ktc")));
    EXPECT_EQ(InformationPanel()->MapFileBox()->text(), PathIn("memory.w3n"));
    // Update, export and import of a campaign are the command line's.
    for (QAction* action : form->findChildren<QAction*>()) {
        if (action->text().startsWith(QStringLiteral("&Update")) ||
            action->text().startsWith(QStringLiteral("&Export")) ||
            action->text().startsWith(QStringLiteral("&Import"))) {
            EXPECT_FALSE(action->isEnabled()) << action->text().toStdString();
        }
    }
}

// Choosing a member makes the document's current project that member's own project, so the list
// shows it just as a map project would be shown.
TEST_F(MainFormCampaign, ChoosingAMemberShowsItsListsAsAMapProjectsAreShown)
{
    ShowMemoryCampaign();
    Choose(1);
    EXPECT_EQ(form->Document().CurrentMember(), 1);
    EXPECT_EQ(form->Document().Project(), Campaign().Member(1).Project.get());
    ASSERT_EQ(StringListModel()->rowCount(), 3);
    EXPECT_EQ(Current(), Entry(1, EntryList::TriggerStrings, 0));

    InformationPanel()->JassStringsButton()->click();
    ASSERT_EQ(StringListModel()->rowCount(), 1);
    EXPECT_EQ(StringListModel()->Pair(0), Entry(1, EntryList::ScriptLiterals, 0));
    // Another member keeps the list chosen.
    Choose(2);
    // The script literal list stays chosen, and member 2 has no literals, so no rows are shown.
    EXPECT_EQ(StringListModel()->rowCount(), 0);
    InformationPanel()->NormalStringsButton()->click();
    EXPECT_EQ(StringListModel()->Pair(1), Entry(2, EntryList::TriggerStrings, 1));
}

TEST_F(MainFormCampaign, TranslationTypedBeforeChoosingAnotherMemberIsKeptAndMarked)
{
    ShowMemoryCampaign();
    // Row 1 of member 0 is "Hello". Switching members commits the typed text and marks it.
    SelectRow(1);
    Type(QStringLiteral("Hallo"));
    Choose(2);
    EXPECT_EQ(Entry(0, EntryList::TriggerStrings, 1)->Translation, "Hallo");
    EXPECT_TRUE(Entry(0, EntryList::TriggerStrings, 1)->Translated());
    EXPECT_TRUE(form->Document().Modified());
    EXPECT_TRUE(form->windowTitle().endsWith(QStringLiteral(" *")));
}

TEST_F(MainFormCampaign, NextUntranslatedGoesOnIntoTheNextMemberAndRoundToTheFirst)
{
    ShowMemoryCampaign();
    // Row 1 is member 0's last row, so the next untranslated entry lies in member 1.
    SelectRow(1);
    NextUntranslated();
    EXPECT_EQ(Chooser()->currentIndex(), 1);
    EXPECT_EQ(Current(), Entry(1, EntryList::TriggerStrings, 0));

    // Marked entries are passed over, in the member and past its end.
    Entry(1, EntryList::TriggerStrings, 2)->SetTranslated(true);
    // Row 2 of member 1 is now marked, so the search leaves row 1, passes row 2 and goes on to
    // member 2.
    SelectRow(1);
    NextUntranslated();
    EXPECT_EQ(Chooser()->currentIndex(), 2);
    EXPECT_EQ(Current(), Entry(2, EntryList::TriggerStrings, 0));

    // From the last member round to the first.
    SelectRow(1);
    NextUntranslated();
    EXPECT_EQ(Chooser()->currentIndex(), 0);
    EXPECT_EQ(Current(), Entry(0, EntryList::TriggerStrings, 0));
}

TEST_F(MainFormCampaign, NextUntranslatedPassesMembersWhoseUntranslatedRowsTheFilterHides)
{
    ShowMemoryCampaign();
    QLineEdit* filter = Control<QLineEdit>("filterLine");
    // Only "B1" contains a B, so members 0 and 1 are passed over entirely.
    filter->setText(QStringLiteral("B"));
    NextUntranslated();
    EXPECT_EQ(Chooser()->currentIndex(), 2);
    EXPECT_EQ(Current(), Entry(2, EntryList::TriggerStrings, 0));

    // Nothing left anywhere the filter shows: the window says so and stays.
    Entry(2, EntryList::TriggerStrings, 0)->SetTranslated(true);
    // With B1 marked, nothing the filter shows is left untranslated. The chooser stays where it
    // was and only the status line reports it.
    NextUntranslated();
    EXPECT_EQ(Chooser()->currentIndex(), 2);
    EXPECT_EQ(Status(), QStringLiteral("No untranslated entry is left among the shown rows."));
}

TEST_F(MainFormCampaign, MarkedTextFillsItsRepeatsInEveryMemberAndTheCountsFollow)
{
    ShowMemoryCampaign();
    Choose(1);
    SelectRow(0); // "Hello"
    Type(QStringLiteral("Hallo"));
    // Marking fills every copy of "Hello". The status counts the 2 copies other than the typed
    // one, and the totals rise from 0/7 to 3/7.
    form->MarkAndNextUntranslated();

    for (const auto& [member, position] : {std::pair{0, 1}, std::pair{1, 0}, std::pair{2, 1}}) {
        const TStrPair* pair = Entry(member, EntryList::TriggerStrings, position);
        EXPECT_EQ(pair->Translation, "Hallo") << member;
        EXPECT_TRUE(pair->Translated()) << member;
    }
    EXPECT_EQ(Status(), QStringLiteral("2 repeats of this text were filled in."));
    EXPECT_EQ(Chooser()->itemText(0), QStringLiteral("The Long Road (war3campaign.wts)   1/2, 0/0"));
    EXPECT_EQ(Chooser()->itemText(2), QStringLiteral("Chapter02.w3x   1/2, 0/0"));
    EXPECT_EQ(Totals(), QStringLiteral("All: 3/7, 0/1"));
    // Ctrl+Enter went on to the next untranslated row of the member.
    EXPECT_EQ(Current(), Entry(1, EntryList::TriggerStrings, 1));
}

TEST_F(MainFormCampaign, MapThatCannotBeReadIsNamedAndTheOthersOpen)
{
    // Broken.w3x is 4000 'x' bytes rather than an archive, and Gone.w3x is not in the archive at
    // all. Only the strings member opens, and the message names both maps.
    CreateSmallCampaign({
        {"war3campaign.w3f",
         test::CampaignInfoBytes("TRIGSTR_001", {{"", "", "Broken.w3x"}, {"", "", "Gone.w3x"}})},
        {"war3campaign.wts", test::kCampaignStrings},
        {"Broken.w3x", std::string(4000, 'x')},
    });

    ASSERT_NE(form->Document().Campaign(), nullptr) << LastMessage().toStdString();
    EXPECT_EQ(Chooser()->count(), 1);
    EXPECT_TRUE(LastMessage().contains(QStringLiteral("Broken.w3x"))) << LastMessage().toStdString();
    EXPECT_TRUE(LastMessage().contains(QStringLiteral("Gone.w3x")));
    // A campaign's project is a .ktc, whatever name the dialog gave.
    EXPECT_TRUE(std::filesystem::exists(dir / "broken.ktc"));
    EXPECT_FALSE(std::filesystem::exists(dir / "broken.ktr"));
}

// After the project is opened, the campaign file is deleted and written again after a short wait,
// so the build's source is no longer the file that was opened.
TEST_F(MainFormCampaign, CampaignReplacedSinceOpeningIsRefusedAndNothingIsWritten)
{
    CreateStringsOnlyCampaign();
    SelectRow(0);
    Type(QStringLiteral("Der lange Weg"));
    std::filesystem::remove(dir / "broken.w3n");
    QTest::qWait(5);
    test::MakeCampaign(dir / "broken.w3n", {{"war3campaign.w3f", test::CampaignInfoBytes("TRIGSTR_001", {})},
                                            {"war3campaign.wts", test::kCampaignStrings}});

    form->Document().Build(false);
    EXPECT_TRUE(LastMessage().startsWith(QStringLiteral("The translated campaign could not be written.")))
        << LastMessage().toStdString();
    // The refused build leaves no output file beside the campaign.
    EXPECT_FALSE(std::filesystem::exists(dir / "broken_localize.w3n"));
    EXPECT_EQ(InformationPanel()->BuildsValue()->text(), QStringLiteral("1"));
}

TEST_F(MainFormCampaign, ASaveOverACampaignProjectChangedOnDiskAsksFirst)
{
    CreateStringsOnlyCampaign();
    const std::filesystem::path projectFile = Campaign().ProjectFile;
    SelectRow(0);
    Type(QStringLiteral("Der lange Weg"));
    // Appending one byte changes the project file on disk behind the window.
    const std::string other = test::ReadFileBytes(projectFile) + "x";
    test::WriteFileBytes(projectFile, other); // another program wrote it meanwhile

    user.QueueAnswer(TUserInteraction::EAnswer::No);
    form->Document().Save();
    ASSERT_EQ(user.Questions.size(), 1);
    EXPECT_THAT(user.Questions[0].toStdString(), testing::HasSubstr("was changed on disk"));
    // Answering No leaves the file exactly as the other program wrote it and keeps the document
    // modified.
    EXPECT_EQ(test::ReadFileBytes(projectFile), other);
    EXPECT_TRUE(form->Document().Modified());

    user.QueueAnswer(TUserInteraction::EAnswer::Yes);
    // Answering Yes overwrites the file, and reading it back shows the typed translation.
    form->Document().Save();
    EXPECT_FALSE(form->Document().Modified());
    auto saved = CampaignProject::OpenCampaign(projectFile.string());
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ((*saved)->Member(0).Project->GetEntry(EntryList::TriggerStrings, 0)->Translation,
              "Der lange Weg");
}

TEST_F(MainFormCampaign, RecoveryCopyOfACampaignProjectReadsBackAsOne)
{
    CreateStringsOnlyCampaign();
    SelectRow(0);
    Type(QStringLiteral("Der lange Weg"));
    ASSERT_TRUE(form->Document().WriteRecoveryCopy());

    // The recovery copy keeps the .ktc extension, so OpenCampaign reads it as a campaign.
    const std::filesystem::path copy = RecoveryCopyPath((dir / "broken.ktc").string());
    EXPECT_EQ(copy.extension(), ".ktc");
    auto restored = CampaignProject::OpenCampaign(copy.string());
    ASSERT_TRUE(restored.has_value());
    EXPECT_EQ((*restored)->Member(0).Project->GetEntry(EntryList::TriggerStrings, 0)->Translation,
              "Der lange Weg");
}

// A campaign of three fixture maps, created through Project > Create.
class MainFormCampaignFixture : public MainFormCampaign
{
protected:
    void SetUp() override
    {
        MainFormCampaign::SetUp();
        // After the form is made: TearDown looks at it even when the test is skipped.
        VERDANIS_REQUIRE_FIXTURE("maps/edemium/test.w3x", "maps/crainax-lh/testtest.w3m",
                                 "maps/crainax-lh/testfile.w3x");
        // Runs only when the three fixture maps exist, because CampaignFiles reads them and would
        // throw otherwise.
        test::MakeCampaign(m_campaign, test::CampaignFiles());
        // The answers are queued in Create's order, the project file first and then the campaign.
        user.QueueFile(PathIn("long.ktc"));
        user.QueueFile(PathToQString(m_campaign.string()));
        form->Document().Create();
        ASSERT_NE(form->Document().Campaign(), nullptr) << LastMessage().toStdString();
    }

    // The user types a translation into the first row of a member and marks it.
    void Translate(int member, const QString& text)
    {
        Choose(member);
        SelectRow(0);
        Type(text);
        // Marking moves on to the next untranslated row and fills any repeats of the text.
        form->MarkAndNextUntranslated();
    }

    // Base subobjects are built before members, so dir already holds its folder when this path is
    // formed.
    const std::filesystem::path m_campaign = dir / "long.w3n";
};

TEST_F(MainFormCampaignFixture, CreateListsTheMembersByTheirTitles)
{
    EXPECT_TRUE(user.Messages.empty()) << LastMessage().toStdString();
    EXPECT_FALSE(form->Document().Modified());
    // Four members: the campaign's strings and the three button maps.
    ASSERT_EQ(Chooser()->count(), 4);
    // A chapter title and a map title are joined by " - ", and TRIGSTR_003 shows as "Chapter One".
    // A button with no titles shows only its path.
    const QString titles[] = {QStringLiteral("The Long Road (war3campaign.wts)"),
                              QStringLiteral("Chapter One - The Crossing (Chapter01.w3x)"),
                              QStringLiteral("Chapter Two (Chapter02.w3m)"),
                              QStringLiteral("Maps\\Chapter03.w3x")};
    for (int m = 0; m < 4; ++m) {
        EXPECT_TRUE(Chooser()->itemText(m).startsWith(titles[m])) << Chooser()->itemText(m).toStdString();
    }
    // The three rows are the three STRING blocks of kCampaignStrings.
    EXPECT_EQ(StringListModel()->rowCount(), 3); // the campaign's own strings
}

TEST_F(MainFormCampaignFixture, WorkInTwoMembersIsSavedReopenedAndBuiltIntoOneCampaign)
{
    Translate(0, QStringLiteral("Der lange Weg"));
    Translate(1, QStringLiteral("Die Kreuzung"));
    // The source text is captured so the reopened project can be checked to keep it unchanged.
    const std::string chapterSource = Entry(1, EntryList::TriggerStrings, 0)->SourceText;
    form->Document().Save();
    EXPECT_FALSE(form->Document().Modified());
    ASSERT_TRUE(form->Document().Close());

    user.QueueFile(PathIn("long.ktc"));
    form->Document().Open();
    ASSERT_NE(form->Document().Campaign(), nullptr) << LastMessage().toStdString();
    EXPECT_TRUE(form->RecentProjects().Paths().contains(PathIn("long.ktc")));
    EXPECT_EQ(Entry(0, EntryList::TriggerStrings, 0)->Translation, "Der lange Weg");
    EXPECT_TRUE(Entry(0, EntryList::TriggerStrings, 0)->Translated());
    EXPECT_EQ(Entry(1, EntryList::TriggerStrings, 0)->SourceText, chapterSource);
    EXPECT_EQ(Entry(1, EntryList::TriggerStrings, 0)->Translation, "Die Kreuzung");

    // Both builds write the same long_localize.w3n, so the archive is checked again after each
    // one.
    for (const bool protect : {false, true}) {
        form->Document().Build(protect);
        EXPECT_TRUE(LastMessage().contains(QStringLiteral("Translated campaign:")))
            << LastMessage().toStdString();
        const auto strings = test::ReadArchivedFile(dir / "long_localize.w3n", "war3campaign.wts");
        ASSERT_TRUE(strings.has_value());
        EXPECT_NE(strings->find("Der lange Weg"), std::string::npos);
        EXPECT_TRUE(test::ReadArchivedFile(dir / "long_localize.w3n", "Chapter01.w3x").has_value());
    }
    EXPECT_EQ(InformationPanel()->BuildsValue()->text(), QStringLiteral("3"));
}

} // namespace
} // namespace verdanis
