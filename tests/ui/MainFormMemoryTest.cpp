/*
 * Drives the main window against a translation memory file in each test's temporary folder.
 * FillMemory writes units and this project's languages straight into that file, ShowTexts builds a
 * map of the given trigger strings and hands a new project of it to the document, and Settle lets
 * the memory's pending work finish and its answers reach the window before anything is read. The
 * tests cover the match panel and Ctrl+digit insertion, dropping answers for rows already left,
 * asking for and keeping the target language, adding marked translations on save, filling and
 * importing, and broken memories that must never stop a project from opening, editing or saving.
 * FillMemory has to run before ShowTexts, or the window finds no language for the project and asks
 * for one.
 */
#include "MainFormFixture.h"

#include "memory/TranslationMemory.h"
#include "ui/AnsiText.h"
#include "ui/MemoryAccess.h"
#include "ui/MemoryPanel.h"

#include "RefusedThreads.h"
#include "TestArchive.h"
#include "TestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTextBrowser>

#include <filesystem>
#include <optional>

namespace verdanis::test {
namespace {

using testing::HasSubstr;

// The window with a translation memory of the test's own in its temporary folder.
class MainFormMemory : public MainFormTest
{
protected:
    // memoryFile is set here rather than in SetUp because SetUp builds the window, and the window
    // opens the memory file it names.
    MainFormMemory() { memoryFile = PathIn("tm.sqlite"); }

    // Names the same file as memoryFile, so the test can open the memory directly beside the
    // window.
    std::filesystem::path MemoryPath() const { return dir / "tm.sqlite"; }
    // The memory records languages under the cleaned path of the project file, so the key is built
    // exactly as the window builds it.
    std::string ProjectKey() const { return QStringToPath(QDir::cleanPath(PathIn("memory.ktr"))); }

    // Units from an earlier map, and this project's language recorded as the window would.
    void FillMemory(const std::vector<std::pair<std::string, std::string>>& units,
                    const char* language = "fr")
    {
        // Open gives either a memory or an error whose Detail says why it failed.
        auto memory = TranslationMemory::Open(MemoryPath());
        ASSERT_TRUE(memory) << memory.error().Detail;
        std::vector<MemoryUnit> added;
        for (const auto& [source, translation] : units) {
            // Every unit has source language "en" and origin map "first.w3x", and the panel shows
            // that map name beside a match.
            added.push_back({source, translation, "en", language, "first.w3x", "wts:0:1"});
        }
        ASSERT_TRUE((*memory)->AddUnits(added));
        // The project's pair is always en → fr, whatever language the units carry, so the window
        // shows the project without asking.
        ASSERT_TRUE((*memory)->SetProjectLanguages(ProjectKey(), {"en", "fr"}));
    }

    // A project of a map with the given trigger strings, shown as if opened.
    void ShowTexts(const std::vector<std::string>& sources)
    {
        // For {"A", "B"} this gives "STRING 1\r\n{\r\nA\r\n}\r\nSTRING 2\r\n{\r\nB\r\n}\r\n",
        // numbered from 1 in row order.
        std::string wts;
        for (std::size_t i = 0; i < sources.size(); ++i) {
            wts += "STRING " + std::to_string(i + 1) + "\r\n{\r\n" + sources[i] + "\r\n}\r\n";
        }
        MakeTestArchive(dir / "memory.w3x", {{"war3map.wts", wts}});
        // The project file memory.ktr is the path ProjectKey cleans, so the languages recorded by
        // FillMemory apply to it.
        auto project = TKtrProject::NewProject((dir / "memory.ktr").string(), (dir / "memory.w3x").string());
        ASSERT_TRUE(project->ExtractStrings({}));
        // Adopting the project is what makes the window look up its language, or ask for one.
        form->Document().Adopt(std::move(project));
    }

    TMemoryPanel* Panel() const { return Control<TMemoryPanel>("memoryPanel"); }

    // Every lookup and addition asked for so far has run, and its answer has reached the window.
    void Settle() const
    {
        // An empty job that is run and waited for on the memory's side, followed by processEvents,
        // so that answers posted back to the window are handled before the test reads the panel.
        form->Document().Memory().RunAndWait([](TranslationMemory*, const MemoryError*) {});
        QCoreApplication::processEvents();
    }

    QString Shown() const { return Panel()->View()->toPlainText(); }
};

// Two sentences that differ only in a number or in their last word, plus a short phrase that is
// only ever matched exactly.
const std::vector<std::pair<std::string, std::string>> kEarlierMap{
    {"Deals 50 damage to nearby enemies.", "Inflige 50 dégâts aux ennemis proches."},
    {"Deals 50 damage to nearby allies.", "Inflige 50 dégâts aux alliés proches."},
    {"Gold mine", "Mine d'or"},
};

TEST_F(MainFormMemory, ThePanelShowsTheCurrentEntrysMatchesAndCtrl1PutsTheFirstIn)
{
    FillMemory(kEarlierMap);
    // A unit of another language is never offered.
    {
        // A second handle adds a German unit with the same source as a French one. The single
        // match expected later for "Gold mine" shows that units are filtered by target language.
        auto memory = TranslationMemory::Open(MemoryPath());
        ASSERT_TRUE(memory);
        const std::vector<MemoryUnit> german{{"Gold mine", "Goldmine", "en", "de", "other.w3x", "wts:0:2"}};
        ASSERT_TRUE((*memory)->AddUnits(german));
    }
    ShowTexts({"Deals 60 damage to nearby enemies.", "Gold mine", "Nothing like it at all"});
    EXPECT_TRUE(user.Questions.isEmpty()) << "the language is known: nothing is asked";
    EXPECT_EQ(Control<QLabel>("memoryLanguage")->text(), QStringLiteral("Memory: en → fr"));

    // Row 0 ("Deals 60 damage to nearby enemies.") is close to both "enemies" (only the number
    // differs) and "allies" (the number and the last word differ).
    SelectRow(0);
    Settle();
    ASSERT_EQ(Panel()->Matches().size(), 2u);
    // The numbers changed only: the translation takes the new one, and says so.
    EXPECT_TRUE(Panel()->Matches()[0].Adapted);
    // Adapted means the memory's 50 is replaced by the entry's 60 inside the stored translation.
    EXPECT_EQ(Panel()->Matches()[0].Translation, "Inflige 60 dégâts aux ennemis proches.");
    EXPECT_FALSE(Panel()->Matches()[1].Adapted);
    EXPECT_THAT(Shown().toStdString(), HasSubstr("Ctrl+1"));
    EXPECT_THAT(Shown().toStdString(), HasSubstr("adapted"));
    EXPECT_THAT(Shown().toStdString(), HasSubstr("first.w3x"));
    EXPECT_THAT(Shown().toStdString(), HasSubstr("Inflige 60 dégâts aux ennemis proches."));
    // What differs from the entry's own source is highlighted: the number here, the last word there.
    const QString html = Panel()->View()->toHtml();
    // In the first match 50 is highlighted against the entry's 60, and in the second "allies" is
    // highlighted against "enemies".
    EXPECT_THAT(html.toStdString(), testing::ContainsRegex("background-color:#ffd966;\">50<"));
    EXPECT_THAT(html.toStdString(), testing::ContainsRegex("background-color:#ffd966;\">allies<"));

    TranslationBox()->setFocus();
    // Ctrl+digit inserts the match with that number into the focused translation box.
    QTest::keyClick(TranslationBox(), Qt::Key_1, Qt::ControlModifier);
    EXPECT_EQ(TranslationBox()->toPlainText(), QStringLiteral("Inflige 60 dégâts aux ennemis proches."));
    // The project stores translations as ANSI bytes, so the expected text is converted before
    // comparing.
    EXPECT_EQ(form->Document().Project()->GetTriggerString(0)->Translation,
              QStringToAnsi(QStringLiteral("Inflige 60 dégâts aux ennemis proches.")));
    EXPECT_TRUE(form->Document().Modified());
    // As typed: undone by Ctrl+Z, marked on leaving.
    EXPECT_TRUE(TranslationBox()->document()->isUndoAvailable());
    // A later Ctrl+2 replaces the whole box with the second match, which is not adapted.
    QTest::keyClick(TranslationBox(), Qt::Key_2, Qt::ControlModifier);
    EXPECT_EQ(TranslationBox()->toPlainText(), QStringLiteral("Inflige 50 dégâts aux alliés proches."));
    // No fifth match: the box stays as it is.
    QTest::keyClick(TranslationBox(), Qt::Key_5, Qt::ControlModifier);
    EXPECT_EQ(TranslationBox()->toPlainText(), QStringLiteral("Inflige 50 dégâts aux alliés proches."));
    // Leaving the row is what marks its entry translated.
    SelectRow(1);
    EXPECT_TRUE(form->Document().Project()->GetTriggerString(0)->Translated());

    Settle();
    ASSERT_EQ(Panel()->Matches().size(), 1u);
    // Only the French unit for "Gold mine" is offered, with the full score of 100.
    EXPECT_EQ(Panel()->Matches()[0].Score, 100);
    EXPECT_EQ(Panel()->Matches()[0].Translation, "Mine d'or");

    SelectRow(2);
    Settle();
    EXPECT_TRUE(Panel()->Matches().empty());
    EXPECT_EQ(Shown(), QStringLiteral("No matches."));
}

// Moving on before the memory answers: only the answer for the row shown now is shown, and a match of
// the row left is never put into the new one.
TEST_F(MainFormMemory, AnAnswerForARowLeftIsDropped)
{
    FillMemory(kEarlierMap);
    ShowTexts({"Gold mine", "Deals 50 damage to nearby allies.", "Nothing like it at all"});
    Settle();
    // The spy is made after the first Settle, so it counts only the answers shown from here on.
    QSignalSpy shown(Panel(), &TMemoryPanel::MatchesShown);
    SelectRow(1);
    SelectRow(2);
    // No answer has arrived for row 2 yet, so Ctrl+1 finds no match and the box keeps the row's
    // own text.
    QTest::keyClick(TranslationBox(), Qt::Key_1, Qt::ControlModifier);
    EXPECT_EQ(TranslationBox()->toPlainText(), QStringLiteral("Nothing like it at all"));
    SelectRow(0);
    Settle();
    // Only the answer for row 0 is shown. The answers for rows 1 and 2, both left before they
    // came, are dropped.
    EXPECT_EQ(shown.count(), 1);
    ASSERT_EQ(Panel()->Matches().size(), 1u);
    EXPECT_EQ(Panel()->Matches()[0].Translation, "Mine d'or");
}

TEST_F(MainFormMemory, TheLanguageIsAskedOnceAndKeptInTheMemory)
{
    // Cancelled: not asked again this session, and the panel says how to give it.
    ShowTexts({"Gold mine"});
    // No answer is queued, so the question counts as cancelled.
    ASSERT_EQ(user.Questions.size(), 1);
    EXPECT_THAT(user.Questions.back().toStdString(),
                HasSubstr("Which language is this project translated into?"));
    EXPECT_EQ(Control<QLabel>("memoryLanguage")->text(), QStringLiteral("Memory: language not set"));
    SelectRow(0);
    EXPECT_THAT(Shown().toStdString(), HasSubstr("Project → Target Language..."));
    // Showing a project again in the same session does not repeat a cancelled question.
    ShowTexts({"Gold mine"});
    EXPECT_EQ(user.Questions.size(), 1);

    // Given through the menu: kept for the project in the memory, shown, and used at once.
    user.QueueText(QStringLiteral("pt-BR"));
    form->findChild<QAction*>(QStringLiteral("targetLanguageAction"))->trigger();
    // The code given as "pt-BR" is kept in lower case, and with no source language the label shows
    // that single code.
    EXPECT_EQ(Control<QLabel>("memoryLanguage")->text(), QStringLiteral("Memory: pt-br"));
    auto memory = TranslationMemory::Open(MemoryPath());
    ASSERT_TRUE(memory);
    auto recorded = (*memory)->ProjectLanguages(ProjectKey());
    ASSERT_TRUE(recorded && *recorded);
    EXPECT_EQ((*recorded)->Target, "pt-br");

    // Opened again: known, not asked.
    ShowTexts({"Gold mine"});
    // The menu's prompt was the second question, and reopening the project adds none.
    EXPECT_EQ(user.Questions.size(), 2);
    EXPECT_EQ(Control<QLabel>("memoryLanguage")->text(), QStringLiteral("Memory: pt-br"));
}

TEST_F(MainFormMemory, ASaveAddsTheMarkedTranslationsToTheMemory)
{
    // No units are added: this only records the project's languages, so the save below is the only
    // thing that writes units.
    FillMemory({});
    ShowTexts({"Gold mine", "Lumber mill", "Farm"});
    SelectRow(0);
    Type(QStringLiteral("Mine d'or"));
    SelectRow(2);
    // Translated but not marked yet: it stays out.
    form->Document().Project()->GetTriggerString(1)->Translation = "Scierie";
    // The units are added on the memory's side, so Settle runs before the file is read back.
    form->Document().Save();
    ASSERT_TRUE(std::filesystem::exists(dir / "memory.ktr"));
    Settle();
    auto memory = TranslationMemory::Open(MemoryPath());
    ASSERT_TRUE(memory);
    auto units = (*memory)->Units();
    ASSERT_TRUE(units);
    ASSERT_EQ(units->size(), 1u);
    EXPECT_EQ((*units)[0].Source, "Gold mine");
    EXPECT_EQ((*units)[0].Translation, "Mine d'or");
    EXPECT_EQ((*units)[0].TargetLanguage, "fr");
    // The origin map is the name of this project's map file.
    EXPECT_EQ((*units)[0].OriginMap, "memory.w3x");
    EXPECT_TRUE(user.Messages.empty());
}

TEST_F(MainFormMemory, FillFromMemoryFillsAndCounts)
{
    FillMemory(kEarlierMap);
    ShowTexts({"Gold mine", "Deals 70 damage to nearby enemies.", "Deals 50 damage to all nearby enemies.",
               "Nothing like it at all"});
    // Cleared so that the Modified check below reflects only what the fill changed.
    form->Document().SetModified(false);

    // Cancelled: nothing changes.
    form->findChild<QAction*>(QStringLiteral("fillFromMemoryAction"))->trigger();
    ASSERT_EQ(user.FillChoicesOffered.size(), 1u);
    EXPECT_FALSE(user.FillChoicesOffered[0].MarkExact);
    EXPECT_EQ(user.FillChoicesOffered[0].MinScore, 70);
    EXPECT_FALSE(form->Document().Modified());

    // Exact matches are marked; adapted and similar fills stay unmarked until they are reviewed.
    user.QueueFillChoice(TFillFromMemoryChoice{true, 70});
    form->findChild<QAction*>(QStringLiteral("fillFromMemoryAction"))->trigger();
    EXPECT_EQ(LastMessage(), QStringLiteral("Filled 3 entries from the translation memory (fr).\n"
                                            "Exact: 1 (marked), adapted: 1, similar: 1.\n"
                                            "The unmarked ones wait for your review."));
    const TKtrProject& project = *form->Document().Project();
    EXPECT_EQ(project.GetTriggerString(0)->Translation, "Mine d'or");
    EXPECT_TRUE(project.GetTriggerString(0)->Translated());
    EXPECT_EQ(project.GetTriggerString(1)->Translation,
              QStringToAnsi(QStringLiteral("Inflige 70 dégâts aux ennemis proches.")));
    EXPECT_FALSE(project.GetTriggerString(1)->Translated());
    // "all nearby enemies" is only similar to the memory's sentence, so it takes that translation
    // unchanged, keeping its 50.
    EXPECT_EQ(project.GetTriggerString(2)->Translation,
              QStringToAnsi(QStringLiteral("Inflige 50 dégâts aux ennemis proches.")));
    EXPECT_FALSE(project.GetTriggerString(2)->Translated());
    // A row with no match keeps its source text as its translation.
    EXPECT_EQ(project.GetTriggerString(3)->Translation, "Nothing like it at all");
    EXPECT_TRUE(form->Document().Modified());
    EXPECT_EQ(
        StringListModel()->data(StringListModel()->index(0, TStringListModel::TranslationColumn)).toString(),
        QStringLiteral("Mine d'or"));
    EXPECT_FALSE(form->Document().Busy());
}

TEST_F(MainFormMemory, ImportTranslationMemoryReadsATmxOrSaysWhyNot)
{
    // Two units, and the second has no "fr" variant, so one translation is read and one unit is
    // left out.
    WriteFileBytes(dir / "other.tmx",
                   "<?xml version=\"1.0\"?>\n<tmx version=\"1.4\"><header srclang=\"en\"/><body>"
                   "<tu><tuv xml:lang=\"en\"><seg>Gold mine</seg></tuv>"
                   "<tuv xml:lang=\"fr\"><seg>Mine d'or</seg></tuv></tu>"
                   "<tu><tuv xml:lang=\"en\"><seg>Farm</seg></tuv></tu>"
                   "</body></tmx>");
    user.QueueFile(PathIn("other.tmx"));
    form->findChild<QAction*>(QStringLiteral("importMemoryAction"))->trigger();
    EXPECT_EQ(LastMessage(), QStringLiteral("Imported %1 into the translation memory.\n"
                                            "Units read: 2, translations: 1, new: 1.\n"
                                            "Units left out, without a translation: 1.")
                                 .arg(PathIn("other.tmx")));
    auto memory = TranslationMemory::Open(MemoryPath());
    ASSERT_TRUE(memory);
    auto found = (*memory)->Lookup("Gold mine", "fr");
    ASSERT_TRUE(found);
    ASSERT_EQ(found->size(), 1u);
    // Imported units carry the TMX file's name as their origin map.
    EXPECT_EQ((*found)[0].OriginMap, "other.tmx");

    // The XML is cut off, so the import fails with a message.
    WriteFileBytes(dir / "bad.tmx", "<tmx version=\"1.4\"><body><tu>");
    user.QueueFile(PathIn("bad.tmx"));
    form->Document().ImportTranslationMemory();
    EXPECT_THAT(
        LastMessage().toStdString(),
        HasSubstr("The translation memory " + PathIn("bad.tmx").toStdString() + " could not be imported.\n"));
    // A failed import must not leave the document busy.
    EXPECT_FALSE(form->Document().Busy());
}

// The next version of a map is translated into the same language: the updated project is not asked.
TEST_F(MainFormMemory, AnUpdatedProjectKeepsItsLanguage)
{
    FillMemory({});
    ShowTexts({"Gold mine", "Farm"});
    // Saving first writes memory.ktr, so the update has an existing project to start from.
    form->Document().Save();
    MakeTestArchive(dir / "v2.w3x", {{"war3map.wts", "STRING 1\r\n{\r\nGold mine\r\n}\r\n"}});
    // The update asks for the new map first and then for the new project file.
    user.QueueFile(PathIn("v2.w3x"));
    user.QueueFile(PathIn("v2.ktr"));
    form->Document().UpdateToNewMapVersion();
    ASSERT_NE(form->Document().Project(), nullptr);
    EXPECT_EQ(form->Document().Project()->ProjectFile, (dir / "v2.ktr").string());
    EXPECT_TRUE(user.Questions.isEmpty());
    EXPECT_EQ(Control<QLabel>("memoryLanguage")->text(), QStringLiteral("Memory: en → fr"));
    auto memory = TranslationMemory::Open(MemoryPath());
    ASSERT_TRUE(memory);
    auto recorded = (*memory)->ProjectLanguages(QStringToPath(QDir::cleanPath(PathIn("v2.ktr"))));
    ASSERT_TRUE(recorded && *recorded);
    // The language pair was copied to the cleaned path of the new project file, so the window did
    // not ask.
    EXPECT_EQ((*recorded)->Target, "fr");
}

// Each case gives how the memory file is spoiled, and the text the single message must contain.
struct BrokenMemoryCase
{
    const char* Name;
    const char* Contents; // nullptr: a folder stands where the file would be
    const char* Says;
    bool NoThread = false; // the system gives the memory no thread of its own
};

// Lets gtest print a case by its name.
void PrintTo(const BrokenMemoryCase& memoryCase, std::ostream* out)
{
    *out << memoryCase.Name;
}

class BrokenMemory : public MainFormMemory, public ::testing::WithParamInterface<BrokenMemoryCase>
{
protected:
    // Threads are refused before the base SetUp builds the window, because the window's memory
    // starts its thread at that moment.
    void SetUp() override
    {
        // Before the window is made: its memory starts its thread then.
        if (GetParam().NoThread) {
            m_refused.emplace();
        }
        MainFormMemory::SetUp();
    }

    // Kept alive in the fixture for the whole test, so the refusal lasts after SetUp.
    std::optional<RefusedThreads> m_refused;
};

// The memory is a help, never a condition: whatever is wrong with it is told once, and the project
// opens, is edited and saves as without one.
TEST_P(BrokenMemory, IsToldOnceAndTheProjectStillSaves)
{
    if (GetParam().NoThread) {
        FillMemory({{"Gold mine", "Mine d'or"}}); // a sound memory, which goes unused all the same
    } else if (GetParam().Contents == nullptr) {
        // A folder at the file's path makes opening the memory fail.
        std::filesystem::create_directory(MemoryPath());
    } else if (std::string_view(GetParam().Contents) == "newer") {
        // Creates a sound memory first, so there is a real database header to change.
        ASSERT_TRUE(TranslationMemory::Open(MemoryPath()));
        // The schema version is the database header's user version, four bytes at offset 60.
        std::string bytes = ReadFileBytes(MemoryPath());
        ASSERT_GT(bytes.size(), 64u);
        // SQLite stores header integers big-endian, so this sets the user version to 0x63.
        bytes.replace(60, 4, std::string("\0\0\0\x63", 4));
        WriteFileBytes(MemoryPath(), bytes);
    } else {
        // The NoThread case's empty Contents never gets here, because its branch comes first.
        WriteFileBytes(MemoryPath(), GetParam().Contents);
    }
    // The snapshot is empty in the folder case, which skips the unchanged-file check at the end.
    const std::string before =
        std::filesystem::is_regular_file(MemoryPath()) ? ReadFileBytes(MemoryPath()) : "";
    ShowTexts({"Gold mine", "Farm"});
    // One message only, even though the document keeps asking the memory for lookups afterwards.
    ASSERT_EQ(user.Messages.size(), 1u);
    EXPECT_THAT(LastMessage().toStdString(), HasSubstr(GetParam().Says));
    EXPECT_THAT(LastMessage().toStdString(), HasSubstr("The project is not affected"));
    EXPECT_TRUE(user.Questions.isEmpty()) << "no language is asked of a memory that cannot be used";
    EXPECT_EQ(Control<QLabel>("memoryLanguage")->text(), QStringLiteral("Memory: cannot be used"));

    SelectRow(0);
    Type(QStringLiteral("Mine d'or"));
    SelectRow(1);
    Settle();
    // Saving works without a memory, and the Settle calls run any additions the document still
    // asked for.
    form->Document().Save();
    Settle();
    EXPECT_FALSE(form->Document().Modified());
    EXPECT_TRUE(std::filesystem::exists(dir / "memory.ktr"));
    // Asked for by name, the memory says again why it cannot fill.
    form->findChild<QAction*>(QStringLiteral("fillFromMemoryAction"))->trigger();
    EXPECT_THAT(LastMessage().toStdString(), HasSubstr("could not be filled from the translation memory"));
    // The fill's message explains itself without repeating "not affected", so that phrase appears
    // exactly once.
    EXPECT_EQ(std::count_if(
                  user.Messages.begin(), user.Messages.end(),
                  [](const auto& message) { return message.Text.contains(QStringLiteral("not affected")); }),
              1);
    if (!before.empty()) {
        EXPECT_EQ(ReadFileBytes(MemoryPath()), before) << "a memory that cannot be used is left as it was";
    }
}

// The Name field becomes each instantiated test's suffix.
INSTANTIATE_TEST_SUITE_P(
    Faults, BrokenMemory,
    ::testing::Values(BrokenMemoryCase{"Damaged",
                                       "this is no database at all, only text that goes on long enough",
                                       "is damaged or is no translation memory"},
                      BrokenMemoryCase{"NewerVersion", "newer", "was written by a newer version of Verdanis"},
                      BrokenMemoryCase{"Folder", nullptr, "cannot be opened"},
                      BrokenMemoryCase{"NoThread", "", "thread refused for the test", true}),
    [](const ::testing::TestParamInfo<BrokenMemoryCase>& info) { return std::string(info.param.Name); });

} // namespace
} // namespace verdanis::test
