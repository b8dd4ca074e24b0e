/*
 * Tests the language switch: which languages ship, how a list of interface languages resolves to
 * one of them, and how applying a choice installs the program's and Qt's translations and notifies
 * widgets. Also tests that the menu lists the choices, checks one and stores it. The fixture
 * removes the stored choice before and after each of its tests, so one test's choice cannot reach
 * another.
 */
#include "ui/LanguageSwitch.h"
#include "ui/SettingsKeys.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QLocale>
#include <QMenu>
#include <QWidget>

#include <ostream>
#include <string>

namespace verdanis::test {
namespace {

// Uses the same context, source text and disambiguation as the switch, so it returns whatever
// translation is currently installed for that text.
QString SystemText()
{
    return QCoreApplication::translate("verdanis::TLanguageSwitch", "System",
                                       "the language choice that follows the system's language");
}

// Qt's own message box button, translated by qtbase_LANG.qm rather than by ours.
QString QtCancelText()
{
    // Looked up in Qt's own context, so it follows Qt's translation files rather than the
    // program's.
    return QCoreApplication::translate("QPlatformTheme", "Cancel");
}

TEST(LanguageSwitchTest, ShipsTheFourLanguagesInTheProgram)
{
    // The shipped list is in this order, and NativeName gives each language's name in its own
    // script.
    EXPECT_EQ(TLanguageSwitch::ShippedLanguages(),
              (QStringList{QStringLiteral("de"), QStringLiteral("pt_BR"), QStringLiteral("ru"),
                           QStringLiteral("zh_CN")}));
    EXPECT_EQ(TLanguageSwitch::NativeName(QStringLiteral("ru")), QStringLiteral("Русский"));
    EXPECT_EQ(TLanguageSwitch::NativeName(QStringLiteral("zh_CN")), QStringLiteral("简体中文"));
}

struct ResolveCase
{
    std::string name;
    QStringList uiLanguages;
    QString expected;
};

void PrintTo(const ResolveCase& c, std::ostream* out)
{
    *out << c.name;
}

class ResolveTest : public ::testing::TestWithParam<ResolveCase>
{
};

// Each case passes one list of interface languages, most preferred first.
TEST_P(ResolveTest, PicksTheFirstShippedLanguageOfTheUsersList)
{
    EXPECT_EQ(TLanguageSwitch::Resolve(GetParam().uiLanguages), GetParam().expected);
}

// Region variants reach their shipped base. pt-PT takes pt_BR and zh-SG takes zh_CN, while zh-TW
// does not. The first list entry that resolves wins, so en-GB ahead of de-DE keeps the source
// texts. Unshipped entries are skipped, and an empty list gives the source language.
INSTANTIATE_TEST_SUITE_P(
    Languages, ResolveTest,
    ::testing::Values(
        ResolveCase{"Russian", {QStringLiteral("ru-RU")}, QStringLiteral("ru")},
        ResolveCase{"AustrianGerman", {QStringLiteral("de-AT"), QStringLiteral("de")}, QStringLiteral("de")},
        ResolveCase{"EuropeanPortugueseGetsBrazilian", {QStringLiteral("pt-PT")}, QStringLiteral("pt_BR")},
        ResolveCase{"SimplifiedChinese", {QStringLiteral("zh-Hans-CN")}, QStringLiteral("zh_CN")},
        ResolveCase{"SingaporeChineseIsSimplified", {QStringLiteral("zh-SG")}, QStringLiteral("zh_CN")},
        ResolveCase{
            "TraditionalChineseIsNotSimplified", {QStringLiteral("zh-TW")}, TLanguageSwitch::SourceLanguage},
        ResolveCase{"SecondChoiceWhenTheFirstIsNotShipped",
                    {QStringLiteral("fr-FR"), QStringLiteral("ru-RU")},
                    QStringLiteral("ru")},
        ResolveCase{"EnglishFirstKeepsTheSourceTexts",
                    {QStringLiteral("en-GB"), QStringLiteral("de-DE")},
                    TLanguageSwitch::SourceLanguage},
        ResolveCase{"NothingShipped",
                    {QStringLiteral("ja-JP"), QStringLiteral("C")},
                    TLanguageSwitch::SourceLanguage},
        ResolveCase{"EmptyList", {}, TLanguageSwitch::SourceLanguage}),
    [](const ::testing::TestParamInfo<ResolveCase>& info) { return info.param.name; });

// Counts the language changes a widget is told of, as the window's retranslation hears them.
class LanguageListener : public QWidget
{
public:
    // Public so the test can read it directly.
    int changes = 0;

protected:
    // Counts LanguageChange events, then passes every event on so the widget behaves as usual.
    void changeEvent(QEvent* event) override
    {
        if (event->type() == QEvent::LanguageChange)
            ++changes;
        QWidget::changeEvent(event);
    }
};

class LanguageSwitchFixture : public ::testing::Test
{
protected:
    // Cleared in both SetUp and TearDown, so a choice stored through the menu test does not carry
    // over to later tests.
    void SetUp() override { RemoveSetting(ESettingsKey::Language); }
    void TearDown() override { RemoveSetting(ESettingsKey::Language); }
};

TEST_F(LanguageSwitchFixture, AChoiceTranslatesOurTextsAndQtsAndTellsTheWidgets)
{
    // Created before the switch and destroyed after it, so the widget hears every change and
    // outlives the switch's translators.
    LanguageListener widget;
    {
        TLanguageSwitch languages;
        languages.Apply(QStringLiteral("ru"));
        EXPECT_EQ(languages.Shown(), QStringLiteral("ru"));
        EXPECT_EQ(SystemText(), QStringLiteral("Язык системы"));
        EXPECT_EQ(QtCancelText(), QStringLiteral("Отмена"));
        // The language change reaches widgets as a queued event, so events are processed before
        // the count is checked.
        QCoreApplication::processEvents();
        EXPECT_GE(widget.changes, 1);

        // Another language replaces the first rather than stacking on it.
        languages.Apply(QStringLiteral("de"));
        EXPECT_EQ(SystemText(), QStringLiteral("Systemsprache"));
        EXPECT_EQ(QtCancelText(), QStringLiteral("Abbrechen"));
        // Each Apply replaces the translations installed by the one before, as the German and
        // Chinese texts show.
        languages.Apply(QStringLiteral("zh_CN"));
        EXPECT_EQ(SystemText(), QStringLiteral("跟随系统"));
    }
    // Gone with the switch: the texts are English again.
    EXPECT_EQ(SystemText(), QStringLiteral("System"));
    // Destroying the switch removes Qt's translation as well as the program's.
    EXPECT_EQ(QtCancelText(), QStringLiteral("Cancel"));
}

TEST_F(LanguageSwitchFixture, AnUnknownChoiceFollowsTheSystem)
{
    TLanguageSwitch languages;
    // A code that is not shipped falls back to following the system. What is shown is then
    // whatever Resolve makes of the system's interface languages.
    languages.Apply(QStringLiteral("xx"));
    EXPECT_EQ(languages.Choice(), TLanguageSwitch::SystemChoice);
    EXPECT_EQ(languages.Shown(), TLanguageSwitch::Resolve(QLocale::system().uiLanguages()));

    // The same fallback applies to an unknown code read from the settings.
    WriteSetting(ESettingsKey::Language, QStringLiteral("xx"));
    EXPECT_EQ(TLanguageSwitch::RememberedChoice(), TLanguageSwitch::SystemChoice);
}

TEST_F(LanguageSwitchFixture, TheMenuChoosesRemembersAndFollowsTheLanguage)
{
    TLanguageSwitch languages;
    // The setting was removed in SetUp, so the remembered choice is the system one and its item
    // starts checked.
    languages.Apply(TLanguageSwitch::RememberedChoice());
    QMenu menu;
    languages.FillMenu(&menu);

    QStringList items;
    QAction* russian = nullptr;
    QAction* system = nullptr;
    // Separators are skipped. Each action's data holds either a language code or SystemChoice, and
    // that data is how the loop finds the two actions.
    for (QAction* action : menu.actions()) {
        if (action->isSeparator())
            continue;
        items.append(action->text());
        if (action->data().toString() == QStringLiteral("ru"))
            russian = action;
        if (action->data().toString() == TLanguageSwitch::SystemChoice)
            system = action;
    }
    // The System item comes first, followed by the native names in shipped order.
    EXPECT_EQ(items, (QStringList{QStringLiteral("System"), QStringLiteral("Deutsch"),
                                  QStringLiteral("Português (Brasil)"), QStringLiteral("Русский"),
                                  QStringLiteral("简体中文")}));
    ASSERT_NE(russian, nullptr);
    ASSERT_NE(system, nullptr);
    EXPECT_TRUE(system->isChecked());

    // Triggering the item applies Russian and stores it, so the System item's label is
    // retranslated and the checks move.
    russian->trigger();
    EXPECT_TRUE(russian->isChecked());
    EXPECT_FALSE(system->isChecked());
    EXPECT_EQ(system->text(), QStringLiteral("Язык системы"));
    EXPECT_EQ(TLanguageSwitch::RememberedChoice(), QStringLiteral("ru"));

    // Going back stores SystemChoice rather than any particular language code.
    system->trigger();
    EXPECT_EQ(system->text(), QStringLiteral("System"));
    EXPECT_EQ(TLanguageSwitch::RememberedChoice(), TLanguageSwitch::SystemChoice);
}

} // namespace
} // namespace verdanis::test
