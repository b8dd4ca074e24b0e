/*
 * Tests the main window's layout and menus: the menu texts and their order, which items wait for a
 * project, shortcuts and Alt letters that must not collide in any shipped language, and whether
 * the information panel's texts fit. They also check the window's first geometry, how the panel
 * and list follow the splitter and window size, and Alt-letter menu commands end to end. Each test
 * uses the fixture's shown window. Parameterized suites set startLanguage in their constructor,
 * before SetUp builds the window. Effects of commands are read back from the scripted user's
 * records, not from real dialogs.
 */
#include "MainFormFixture.h"
#include "ui/InformationPanel.h"
#include "ui/ProgressBar.h"
#include "ui/StringListModel.h"

#include <QApplication>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTableView>
#include <QTest>

namespace verdanis {
namespace {

using MainFormLayoutTest = test::MainFormTest;

// Flattens the menu bar into each menu's title followed by its visible items, a separator written
// as "-". Hidden items are left out, so the expected list below names only what a user sees.
QStringList MenuTexts(QMenuBar* bar)
{
    QStringList texts;
    for (QAction* menu : bar->actions()) {
        texts << menu->text();
        for (QAction* item : menu->menu()->actions()) {
            if (item->isVisible()) {
                texts << (item->isSeparator() ? QStringLiteral("-") : item->text());
            }
        }
    }
    return texts;
}

TEST_F(MainFormLayoutTest, MenusCarryTheirTextsInOrder)
{
    // The window here is built in the source texts, so the English strings are compared as they
    // are; "&&" in "&Translate && Protect" is a literal ampersand, not an Alt letter.
    EXPECT_EQ(MenuTexts(form->menuBar()), (QStringList{"&Project",
                                                       "&Create",
                                                       "&Open",
                                                       "&Update to New Map Version...",
                                                       "&Save",
                                                       "Save &as...",
                                                       "C&lose",
                                                       "-",
                                                       "&Export Translations...",
                                                       "&Import Translations...",
                                                       "Translate &with More Languages...",
                                                       "-",
                                                       "&Fill from Memory...",
                                                       "Import Translation &Memory...",
                                                       "&Target Language...",
                                                       "-",
                                                       "&Quit",
                                                       "&Edit",
                                                       "&Mark and Next Untranslated",
                                                       "&Previous Entry",
                                                       "Ne&xt Entry",
                                                       "&Copy Source to Translation",
                                                       "-",
                                                       "Use Match &1",
                                                       "Use Match &2",
                                                       "Use Match &3",
                                                       "Use Match &4",
                                                       "Use Match &5",
                                                       "-",
                                                       "&Find",
                                                       "-",
                                                       "Fill &Repeats",
                                                       "&View",
                                                       "&Wrap Long Lines",
                                                       "-",
                                                       "&Language",
                                                       "&Operation",
                                                       "&Start Translate",
                                                       "&Translate && Protect",
                                                       "&Help",
                                                       "&About"}));
    // With no project, what acts on a project or an entry waits for one.
    const QStringList waiting{"&Update to New Map Version...",
                              "&Save",
                              "Save &as...",
                              "C&lose",
                              "&Export Translations...",
                              "&Import Translations...",
                              "Translate &with More Languages...",
                              "&Fill from Memory...",
                              "&Target Language...",
                              "&Mark and Next Untranslated",
                              "&Previous Entry",
                              "Ne&xt Entry",
                              "&Copy Source to Translation",
                              "Use Match &1",
                              "Use Match &2",
                              "Use Match &3",
                              "Use Match &4",
                              "Use Match &5",
                              "&Start Translate",
                              "&Translate && Protect"};
    // The first pass runs with no project, where only items outside `waiting` may be enabled. The
    // second pass runs after ShowMemoryProject, where every visible item must be enabled. Items
    // are matched to `waiting` by their text.
    for (bool projectOpen : {false, true}) {
        if (projectOpen) {
            ShowMemoryProject();
        }
        for (QAction* menu : form->menuBar()->actions()) {
            for (QAction* item : menu->menu()->actions()) {
                if (item->isVisible()) {
                    EXPECT_EQ(item->isEnabled(), projectOpen || !waiting.contains(item->text()))
                        << item->text().toStdString();
                }
            }
        }
    }
}

// Returns the lowercased character after the first single '&', skipping "&&" pairs, or a null
// QChar if there is none. Examples: "&Translate && Protect" gives 't', "Use Match &1" gives '1',
// "项目(&P)" gives 'p'. A trailing '&' gives nothing because the loop stops one character before the
// end.
QChar Mnemonic(const QString& text)
{
    for (qsizetype at = 0; at + 1 < text.size(); ++at) {
        if (text[at] == QLatin1Char('&')) {
            if (text[at + 1] != QLatin1Char('&')) {
                return text[at + 1].toLower();
            }
            ++at;
        }
    }
    return {};
}

// The window built in one language: the source texts (English) or a shipped translation.
class LanguageLayoutTest : public test::MainFormTest, public ::testing::WithParamInterface<const char*>
{
protected:
    // The language must be set here, not in SetUp, because the fixture's SetUp builds the window
    // in startLanguage.
    LanguageLayoutTest() { startLanguage = QString::fromLatin1(GetParam()); }

    // Looks up the menu text in the window's translation context. The expectations then follow the
    // tested language, and where no translation is installed Qt returns the source text itself.
    static QString Menu(const char* text) { return QCoreApplication::translate("verdanis::TMainForm", text); }
};

// Every shortcut is shown in its menu and none is taken twice; no two menus and no menu and the
// "&Next Untranslated" button share an Alt letter, and within a menu no two items share one; in
// every language.
TEST_P(LanguageLayoutTest, ShortcutsAndMnemonicsDoNotCollide)
{
    // Maps each shortcut's text form to the item that owns it, so a second owner of the same key
    // is reported by name.
    QMap<QString, QString> shortcuts;
    // The bar's Alt letters start with the button's letter, so no menu title may reuse it. The
    // ASSERT requires the button to have a letter in every language.
    QString barLetters = QString(Mnemonic(InformationPanel()->NextUntranslatedButton()->text()));
    ASSERT_FALSE(barLetters.isEmpty());
    for (QAction* menu : form->menuBar()->actions()) {
        // Menu titles are checked against all earlier titles, while item letters (the `letters`
        // below) are compared only within their own menu and start empty for each menu.
        ASSERT_FALSE(barLetters.contains(Mnemonic(menu->text()))) << menu->text().toStdString();
        barLetters += Mnemonic(menu->text());
        QString letters;
        for (QAction* item : menu->menu()->actions()) {
            if (item->isSeparator() || !item->isVisible()) {
                continue;
            }
            const QChar letter = Mnemonic(item->text());
            // Every visible item needs an Alt letter; separators and hidden items were skipped
            // above.
            EXPECT_FALSE(letter.isNull()) << item->text().toStdString();
            EXPECT_FALSE(letters.contains(letter)) << item->text().toStdString();
            letters += letter;
            // Shortcuts are unique across the whole bar, not just within a menu, because they act
            // from anywhere in the window.
            for (const QKeySequence& key : item->shortcuts()) {
                const QString name = key.toString();
                EXPECT_FALSE(shortcuts.contains(name)) << name.toStdString();
                shortcuts.insert(name, item->text());
            }
        }
    }
    EXPECT_EQ(shortcuts.value(QStringLiteral("Ctrl+S")), Menu("&Save"));
    EXPECT_EQ(shortcuts.value(QStringLiteral("Ctrl+O")), Menu("&Open"));
    EXPECT_EQ(shortcuts.value(QStringLiteral("Ctrl+F")), Menu("&Find"));
    EXPECT_EQ(shortcuts.value(QStringLiteral("Ctrl+B")), Menu("&Copy Source to Translation"));
    EXPECT_EQ(shortcuts.value(QStringLiteral("Ctrl+Return")), Menu("&Mark and Next Untranslated"));
    EXPECT_EQ(shortcuts.value(QStringLiteral("Ctrl+Up")), Menu("&Previous Entry"));
    EXPECT_EQ(shortcuts.value(QStringLiteral("Ctrl+Down")), Menu("Ne&xt Entry"));
    // The memory's matches, as the panel numbers them.
    for (int match = 1; match <= 5; ++match) {
        // The template is translated first and the number filled in after, so match 1 expects the
        // translated "Use Match &1" under Ctrl+1.
        EXPECT_EQ(shortcuts.value(QStringLiteral("Ctrl+%1").arg(match)), Menu("Use Match &%1").arg(match));
    }
}

// Longer texts move what follows them instead of running into it: in every language each label,
// radio button and button of the information panel is whole and clear of its neighbours, and the
// panel is wide enough for them.
TEST_P(LanguageLayoutTest, InformationPanelTextsFitAndDoNotOverlap)
{
    // A project is shown first, so the panel's texts and counts are the ones a user reads while
    // working. The width check is an ASSERT because the per-widget checks mean little in a panel
    // narrower than it needs.
    ShowMemoryProject();
    TInformationPanel* panel = InformationPanel();
    ASSERT_GE(panel->width(), panel->NeededWidth());
    QList<QWidget*> shown;
    // Only the panel's visible direct children are checked; widgets nested deeper are not.
    for (QWidget* child : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!child->isVisible()) {
            continue;
        }
        // Empty labels have no text that could be cut, so only labels with words must be as wide
        // as their size hint.
        if (auto* label = qobject_cast<QLabel*>(child); label != nullptr && !label->text().isEmpty()) {
            EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
        }
        // The ".." buttons keep the design's small size; every button with words is whole.
        if (auto* button = qobject_cast<QAbstractButton*>(child);
            button != nullptr && button->text() != QStringLiteral("..")) {
            EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString();
        }
        // Each child's right edge is compared with the panel's width, so no widget reaches past
        // the panel.
        EXPECT_LE(child->geometry().right(), panel->width()) << child->objectName().toStdString();
        shown << child;
    }
    // Each pair is tested once (b starts after a). All are direct children, so their geometries
    // share the panel's coordinates and may be compared directly.
    for (qsizetype a = 0; a < shown.size(); ++a) {
        for (qsizetype b = a + 1; b < shown.size(); ++b) {
            EXPECT_FALSE(shown[a]->geometry().intersects(shown[b]->geometry()))
                << shown[a]->metaObject()->className() << " " << shown[b]->metaObject()->className();
        }
    }
}

// The test name ends in the language code, e.g. ".../pt_BR". Every test of LanguageLayoutTest runs
// once per language.
INSTANTIATE_TEST_SUITE_P(Languages, LanguageLayoutTest, ::testing::Values("en", "de", "pt_BR", "ru", "zh_CN"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

// The first size's numbers fit together: the progress bar sits at y 494 = 514 − 20, spanning the
// central widget's full 792 pixels.
TEST_F(MainFormLayoutTest, StartsWithNoProjectAtItsFirstSize)
{
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Verdanis"));
    EXPECT_FALSE(form->windowIcon().isNull());
    EXPECT_EQ(form->centralWidget()->size(), QSize(792, 514));
    EXPECT_EQ(LeftPanel()->width(), 369);
    EXPECT_EQ(ProgressBar()->geometry(), QRect(0, 494, 792, 20));
    EXPECT_EQ(ProgressBar()->Position(), 0);
    EXPECT_FALSE(EditingPanel()->isEnabled());
    EXPECT_FALSE(InformationPanel()->OutputButton()->isEnabled());
    EXPECT_FALSE(InformationPanel()->MapButton()->isVisible());
    EXPECT_TRUE(InformationPanel()->NormalStringsButton()->isChecked());
    EXPECT_EQ(StringList()->model()->rowCount(), 0);
    // -1 is the editor's value for no selected row, matching the empty list above it.
    EXPECT_EQ(form->Editor()->SelectedRow(), -1);
    // With Qt::NoFocus a click on these buttons leaves keyboard focus where it was, e.g. in the
    // translation box.
    for (QPushButton* button :
         {InformationPanel()->OutputButton(), InformationPanel()->NextUntranslatedButton()}) {
        EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);
    }
}

// The output button keeps to the panel's right edge, the boxes end one pixel before it, and the two
// text columns share the list's width equally.
void ExpectResizeRule(TMainForm& form)
{
    TInformationPanel* panel = form.findChild<TInformationPanel*>(QStringLiteral("informationPanel"));
    // The output button is 20 pixels in from the panel's right edge. For the first width, 365 − 20
    // = 345, which InformationPanelFollowsTheLeftSplitter also checks directly.
    const int buttonLeft = panel->width() - 20;
    EXPECT_EQ(panel->OutputButton()->x(), buttonLeft);
    EXPECT_EQ(panel->MapButton()->x(), buttonLeft);
    // The box's right() is its last pixel column: QRect(96, 55, 248, 20) ends at 96 + 248 − 1 =
    // 343 = 345 − 2.
    EXPECT_EQ(panel->OutputFileBox()->geometry().right(), buttonLeft - 2);
    EXPECT_EQ(panel->MapFileBox()->width(), panel->OutputFileBox()->width());
    QHeaderView* header = form.findChild<QTableView*>(QStringLiteral("stringList"))->horizontalHeader();
    // The two text columns split what is left after 22 pixels. The check column takes 20 of them.
    // For a 400-pixel viewport each column is (400 − 22) / 2 = 189, and an odd remainder is
    // dropped by the integer division.
    const int column =
        (form.findChild<QTableView*>(QStringLiteral("stringList"))->viewport()->width() - 22) / 2;
    EXPECT_EQ(header->sectionSize(TStringListModel::CheckColumn), 20);
    EXPECT_EQ(header->sectionSize(TStringListModel::SourceColumn), column);
    EXPECT_EQ(header->sectionSize(TStringListModel::TranslationColumn), column);
}

TEST_F(MainFormLayoutTest, InformationPanelFollowsTheLeftSplitter)
{
    TInformationPanel* panel = InformationPanel();
    EXPECT_EQ(panel->width(), 365);
    EXPECT_EQ(panel->OutputButton()->x(), 345);
    EXPECT_EQ(panel->OutputFileBox()->geometry(), QRect(96, 55, 248, 20));
    EXPECT_EQ(panel->MapFileBox()->geometry(), QRect(96, 7, 248, 20));
    ExpectResizeRule(*form);

    // Both splitter sizes plus the 3 pixels between them fill the 792-pixel central widget. The
    // last width, 369, returns the splitter to its first position.
    for (int width : {300, 500, 369}) {
        LeftSplitter()->setSizes({width, 792 - 3 - width});
        QApplication::processEvents();
        EXPECT_EQ(LeftPanel()->width(), width);
        // The panel stays 4 pixels narrower than the left panel at every width, as 369 → 365 at
        // the start.
        EXPECT_EQ(panel->width(), width - 4);
        ExpectResizeRule(*form);
    }
}

TEST_F(MainFormLayoutTest, WideningTheWindowWidensTheListAndTheEditingPanel)
{
    const int editing = EditingPanel()->width();
    // The window grows by 1000 − 792 = 208 pixels of width, also taller by 100.
    form->resize(1000, form->height() + 100);
    QApplication::processEvents();
    // The extra width is shared, so that the list's columns are not cut off.
    EXPECT_GT(LeftPanel()->width(), 369 + 50);
    EXPECT_GT(EditingPanel()->width(), editing + 50);
    // The left panel, the 3-pixel splitter gap and the editing panel add up to the whole window
    // width.
    EXPECT_EQ(LeftPanel()->width() + 3 + EditingPanel()->width(), 1000);
    EXPECT_EQ(ProgressBar()->width(), 1000);
    EXPECT_EQ(ProgressBar()->height(), 20);
    ExpectResizeRule(*form);
}

TEST_F(MainFormLayoutTest, EditingPanelHoldsTheSourceBoxOverTheTranslationBox)
{
    EXPECT_TRUE(SourceBox()->isReadOnly());
    // Long lines wrap unless the user turned it off.
    EXPECT_EQ(SourceBox()->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_EQ(TranslationBox()->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    // The source box keeps a fixed height of 140 while the translation box takes the rest.
    EXPECT_EQ(SourceBox()->height(), 140);
    EXPECT_LT(SourceBox()->geometry().bottom(), TranslationBox()->mapTo(form.get(), QPoint()).y());
    // The memory's matches under the translation box, which keeps room for a few lines.
    const QWidget* matches = Control<QWidget>("memoryPanel");
    EXPECT_GT(matches->mapTo(form.get(), QPoint()).y(),
              TranslationBox()->mapTo(form.get(), QPoint(0, TranslationBox()->height())).y());
    EXPECT_GE(matches->height(), 100);
    // Four lines at the box's own font, so the minimum follows the font size rather than a pixel
    // count.
    EXPECT_GE(TranslationBox()->height(), 4 * TranslationBox()->fontMetrics().height());
}

// One Alt-letter path through the menus and the trace it must leave in the scripted user.
struct MnemonicCase
{
    const char* Name;
    Qt::Key Menu;
    const char* Items;  // letters pressed in the open menu; "\n" is Enter
    const char* Effect; // the dialog title asked, or the message shown
};

class MenuMnemonicTest : public test::MainFormTest, public ::testing::WithParamInterface<MnemonicCase>
{
};

TEST_P(MenuMnemonicTest, AltLetterThenLetterRunsTheCommand)
{
    ShowMemoryProject();
    // The window must be active so that the Alt key press reaches its menu bar.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QTest::keyClick(form.get(), GetParam().Menu, Qt::AltModifier);
    // Alt plus the menu's letter must leave that menu as the active popup; otherwise there is
    // nothing to type into.
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr) << "the menu did not open";
    // Each key goes to whichever popup is active at that moment (an item may open another). It
    // falls back to the first menu if none is open. Letters are mapped by offset: 'c' gives
    // Qt::Key_A + 2, which is Qt::Key_C. Only lowercase letters and '\n' are mapped.
    for (const char* key = GetParam().Items; *key != 0; ++key) {
        QTest::keyClick(QApplication::activePopupWidget() ? QApplication::activePopupWidget() : menu,
                        *key == '\n' ? Qt::Key_Return : static_cast<Qt::Key>(Qt::Key_A + (*key - 'a')));
    }
    QApplication::processEvents();

    const QString effect = QString::fromUtf8(GetParam().Effect);
    // The effect counts as seen if it appears anywhere the scripted user records it: a dialog
    // title, a message caption, the start of a message text, or a question.
    bool seen = false;
    for (const auto& dialog : user.Dialogs) {
        seen = seen || dialog.Title == effect;
    }
    for (const auto& message : user.Messages) {
        seen = seen || message.Caption == effect || message.Text.startsWith(effect);
    }
    seen = seen || user.Questions.contains(effect);
    EXPECT_TRUE(seen) << GetParam().Name;
}

// Each case is the menu key, then the item letters, then the effect. Create and Close ask to save
// the open memory project. Start Translate and Translate & Protect report that the map cannot be
// written, since the memory project's map need not exist.
INSTANTIATE_TEST_SUITE_P(Menus, MenuMnemonicTest,
                         ::testing::Values(MnemonicCase{"Create", Qt::Key_P, "c", "Save current project?"},
                                           MnemonicCase{"Open", Qt::Key_P, "o", "Project Filename"},
                                           MnemonicCase{"SaveAs", Qt::Key_P, "a", "Project Filename"},
                                           MnemonicCase{"Close", Qt::Key_P, "l", "Save current project?"},
                                           MnemonicCase{"StartTranslate", Qt::Key_O, "s",
                                                        "The translated map could not be written."},
                                           MnemonicCase{"TranslateAndProtect", Qt::Key_O, "t",
                                                        "The translated map could not be written."},
                                           MnemonicCase{"About", Qt::Key_H, "a", "About..."}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace verdanis
