// The checks in the window: row markers, the findings under the translation box, the code-page
// warning, the game preview, the question before a build, and hiding code-like literals.
#include "MainFormFixture.h"
#include "project/text/CodePage.h"
#include "ui/CodeLikeFilter.h"
#include "ui/FindingsPanel.h"
#include "ui/GamePreview.h"
#include "ui/InformationPanel.h"
#include "ui/SettingsKeys.h"
#include "ui/StringListModel.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSettings>
#include <QTableView>
#include <QTest>

namespace verdanis {
namespace {

using EAnswer = TUserInteraction::EAnswer;

// Adds shortcuts over the main window fixture: the findings label, cells of the translation
// column, and a project shown as a list of script literals.
class FindingsTest : public test::MainFormTest
{
protected:
    QLabel* Findings() const { return form->FindingsPanel()->FindingsLabel(); }
    QVariant TranslationCell(int row, int role) const
    {
        // DecorationRole holds the row marker. ToolTipRole holds the finding while one exists and
        // the translation text otherwise, as the first test checks.
        return StringListModel()->index(row, TStringListModel::TranslationColumn).data(role);
    }

    // Script literals of both kinds, untranslated.
    void ShowLiterals()
    {
        auto project = MemoryProject(1, 0);
        for (const char* text :
             {"origin", "Victory", "Abilities\\\\Spells\\\\Human\\\\Heal\\\\HealTarget.mdl", "You win",
              "attack"}) {
            // Numbers the literals 20 to 24 in order, each with its translation equal to its
            // source. Rows 0, 2 and 4 ("origin", the model path, "attack") are the ones the
            // code-like filter hides.
            project->AddPair(20 + project->ScriptLiteralCount(), 0, text, text, false, false);
        }
        form->Document().Adopt(std::move(project));
        // Switches the list to the script literals so that the five rows are the ones shown.
        QTest::mouseClick(InformationPanel()->JassStringsButton(), Qt::LeftButton);
    }
};

// A finding appears, changes and clears as the text is retyped, and the row's marker and tooltip
// follow it.
TEST_F(FindingsTest, FindingsFollowTheTypingAndMarkTheRow)
{
    ShowMemoryProject();
    SelectRow(2); // "T1"
    EXPECT_TRUE(Findings()->isHidden());
    EXPECT_FALSE(TranslationCell(2, Qt::DecorationRole).isValid());

    // The original has no colour code and the translation has one, so the warning reports the
    // counts 0 and 1.
    Type(QStringLiteral("|cffff0000T1"));
    EXPECT_FALSE(Findings()->isHidden());
    EXPECT_EQ(Findings()->text(),
              QStringLiteral("Warning: The colour codes differ from the original's (original 0, "
                             "translation 1)."));
    EXPECT_TRUE(TranslationCell(2, Qt::DecorationRole).isValid());
    EXPECT_TRUE(
        TranslationCell(2, Qt::ToolTipRole).toString().startsWith(QStringLiteral("Warning: The colour")));

    // A line beginning with } is an error, and the error replaces the colour warning in both the
    // label and the tooltip.
    Type(QStringLiteral("}T1"));
    EXPECT_TRUE(Findings()->text().startsWith(QStringLiteral("Error: A line starting with }")));
    EXPECT_TRUE(TranslationCell(2, Qt::ToolTipRole).toString().startsWith(QStringLiteral("Error: ")));

    Type(QStringLiteral("T1 translated"));
    EXPECT_TRUE(Findings()->isHidden());
    EXPECT_FALSE(TranslationCell(2, Qt::DecorationRole).isValid());
    EXPECT_EQ(TranslationCell(2, Qt::ToolTipRole).toString(), QStringLiteral("T1 translated"));
}

TEST_F(FindingsTest, ACharacterTheCodePageLacksIsNamedBeforeItIsStored)
{
    // Code page 1252 is set before the project is shown. The results are captured and the code
    // page reset before any check, so the setting does not outlast the test.
    SetAnsiCodePage(ParseCodePage("1252"));
    ShowMemoryProject();
    SelectRow(2);
    QLabel* warning = form->FindingsPanel()->CodePageLabel();
    // The é exists in 1252, so no warning appears. Of the two Chinese characters added next, only
    // the first, 日, is named in the message.
    Type(QStringLiteral("caf\u00e9"));
    const bool hiddenForLatin = warning->isHidden();
    Type(QStringLiteral("caf\u00e9 \u65e5\u672c"));
    const bool shownForChinese = !warning->isHidden();
    const QString text = warning->text();
    SetAnsiCodePage(std::nullopt);

    EXPECT_TRUE(hiddenForLatin);
    EXPECT_TRUE(shownForChinese);
    EXPECT_EQ(text, QStringLiteral(
                        "\"\u65e5\" cannot be stored in the project's code page; it would become \"?\"."));
}

TEST_F(FindingsTest, ThePreviewShowsTheTypedTextAsTheGameDrawsIt)
{
    ShowMemoryProject();
    SelectRow(2);
    // Return inserts a real line break and |n is typed after it; both become <br>. The upper-case
    // |CFF code is drawn too, and the colour left open is closed at the end.
    Type(QStringLiteral("|cffff0000Red|r and |CFF00FF00green"));
    QTest::keyClick(TranslationBox(), Qt::Key_Return);
    QTest::keyClicks(TranslationBox(), QStringLiteral("next|nlast"));
    EXPECT_EQ(
        form->FindingsPanel()->Preview()->text().toStdString(),
        QStringLiteral("<span style=\"color:#ff0000\">Red</span> and <span style=\"color:#00ff00\">green<br>"
                       "next<br>last</span>")
            .toStdString());
}

// One input and the HTML expected for it. The name serves as the test name suffix and as the
// printed value.
struct PreviewCase
{
    const char* name;
    QString text;
    QString html;
};
// Makes gtest print the case's name instead of its raw bytes.
void PrintTo(const PreviewCase& c, std::ostream* os)
{
    *os << c.name;
}

class GamePreview : public testing::TestWithParam<PreviewCase>
{
};

TEST_P(GamePreview, DrawsCodesNotShowsThem)
{
    EXPECT_EQ(GamePreviewHtml(GetParam().text), GetParam().html);
}

// Covers HTML escaping, Cyrillic text, a new colour closing the previous span, a colour code whose
// sixth digit is not hex (left as typed), || giving one bar, a stray |r being dropped, and both |n
// and a newline becoming <br>.
INSTANTIATE_TEST_SUITE_P(
    Texts, GamePreview,
    testing::Values(
        PreviewCase{"Plain", QStringLiteral("a < b & c"), QStringLiteral("a &lt; b &amp; c")},
        PreviewCase{
            "RussianTitle",
            QStringLiteral("|cff99ccff\u041f\u043e\u0441\u043b\u0435\u0434\u043d\u0438\u0435|r"),
            QStringLiteral(
                "<span "
                "style=\"color:#99ccff\">\u041f\u043e\u0441\u043b\u0435\u0434\u043d\u0438\u0435</span>")},
        PreviewCase{
            "NextColourEndsTheLast", QStringLiteral("|cffff00ffA|cffff1fe0B|r"),
            QStringLiteral("<span style=\"color:#ff00ff\">A</span><span style=\"color:#ff1fe0\">B</span>")},
        PreviewCase{"ShortColourIsShown", QStringLiteral("|cff32cd3x"), QStringLiteral("|cff32cd3x")},
        PreviewCase{"EscapedBar", QStringLiteral("a||b"), QStringLiteral("a|b")},
        PreviewCase{"StrayEnd", QStringLiteral("a|rb"), QStringLiteral("ab")},
        PreviewCase{"Breaks", QStringLiteral("a|nb\nc"), QStringLiteral("a<br>b<br>c")}),
    [](const auto& info) { return std::string(info.param.name); });

// Only row 2 holds an error, since row 3's colour finding is a warning, so the question counts 1
// entry.
TEST_F(FindingsTest, ABuildFirstTellsHowManyEntriesHaveErrorsAndCanBeStopped)
{
    ShowMemoryProject(); // its map does not exist: a build that runs reports a failure
    SelectRow(2);
    Type(QStringLiteral("}T1"));
    SelectRow(3);
    Type(QStringLiteral("|cffff0000T2")); // a warning only

    user.QueueAnswer(EAnswer::No);
    form->Document().Build(false);
    ASSERT_EQ(user.Questions.size(), 1);
    EXPECT_EQ(user.Questions[0], QStringLiteral("1 entry has errors; the map will keep its original text."));
    EXPECT_EQ(user.ButtonsOffered, QStringList{QStringLiteral("Build Anyway|Don't Build")});
    EXPECT_TRUE(user.Messages.empty()); // stopped: no build ran
    EXPECT_EQ(form->Document().Project()->BuildCount, 1);

    // Yes lets the build run. It fails because the memory project's map does not exist, which
    // yields exactly one message.
    user.QueueAnswer(EAnswer::Yes);
    form->Document().Build(true);
    EXPECT_EQ(user.Questions.size(), 2);
    ASSERT_EQ(user.Messages.size(), 1u);
    EXPECT_TRUE(LastMessage().startsWith(QStringLiteral("The translated map could not be written.")));
}

// The setting is removed first, so the box starts unchecked and the window's default is what gets
// tested.
TEST_F(FindingsTest, HiddenCodeLikeLiteralsAreSkippedAndTheChoiceIsRemembered)
{
    RemoveSetting(ESettingsKey::HideCodeLike);
    ShowLiterals();
    QCheckBox* hide = form->CodeLikeFilter()->CheckBox();
    ASSERT_TRUE(hide->isVisible());
    EXPECT_FALSE(hide->isChecked());
    QTableView* list = StringList();
    // Hidden rows are filtered out of the view, so moves and counts pass them by.
    auto shownRows = [&] { return list->model()->rowCount(); };
    const int allRows = StringListModel()->rowCount();
    EXPECT_EQ(shownRows(), allRows);

    hide->click();
    EXPECT_EQ(shownRows(), allRows - 3) << "rows 0, 2 and 4 look like code";
    EXPECT_EQ(form->findChild<QLabel*>(QStringLiteral("shownCount"))->text(),
              QStringLiteral("%1 of %2").arg(allRows - 3).arg(allRows));
    // With rows 0, 2 and 4 hidden, only rows 1 and 3 are visited, and the third move wraps back to
    // row 1.
    form->NextUntranslated();
    EXPECT_EQ(form->Editor()->SelectedRow(), 1);
    form->NextUntranslated();
    EXPECT_EQ(form->Editor()->SelectedRow(), 3);
    form->NextUntranslated();
    EXPECT_EQ(form->Editor()->SelectedRow(), 1) << "wraps to the first shown untranslated row";

    // The trigger strings are never hidden, and the toggle belongs to the script list only.
    QTest::mouseClick(InformationPanel()->NormalStringsButton(), Qt::LeftButton);
    EXPECT_FALSE(hide->isVisible());
    EXPECT_EQ(shownRows(), StringListModel()->rowCount());

    // A new window (the next run) starts with the choice made.
    user.QueueAnswer(EAnswer::No);
    form->Document().Close();
    // The tester is rebuilt because the previous window's model goes away with that window.
    form = std::make_unique<TMainForm>(user);
    modelTester = std::make_unique<QAbstractItemModelTester>(StringListModel());
    form->show();
    ShowLiterals();
    EXPECT_TRUE(form->CodeLikeFilter()->CheckBox()->isChecked());
    EXPECT_EQ(StringList()->model()->rowCount(), StringListModel()->rowCount() - 3);
    // Unchecking is stored as well, so a further new window would show every row.
    form->CodeLikeFilter()->CheckBox()->click();
    EXPECT_EQ(StringList()->model()->rowCount(), StringListModel()->rowCount());
    EXPECT_FALSE(ReadSetting(ESettingsKey::HideCodeLike).toBool());
}

} // namespace
} // namespace verdanis
