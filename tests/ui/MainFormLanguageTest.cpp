#include "MainFormFixture.h"

#include "ui/FilterBar.h"
#include "ui/LanguageSwitch.h"

#include <QAction>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>

#include <string>

namespace verdanis {
namespace {

QStringList MenuTitles(const QMenuBar* bar)
{
    QStringList titles;
    for (const QAction* menu : bar->actions()) {
        titles << menu->text();
    }
    return titles;
}

QString Header(const QTableView* list, int column)
{
    return list->model()->headerData(column, Qt::Horizontal).toString();
}

struct StartCase
{
    const char* Language;
    QStringList MenuTitles;
    QString SaveQuestion;
    QString NormalStrings;
    QString SourceHeader;
};

class LanguageStartTest : public test::MainFormTest, public ::testing::WithParamInterface<StartCase>
{
protected:
    LanguageStartTest() { startLanguage = QString::fromLatin1(GetParam().Language); }
};

// The window built after the translator is installed speaks the language from its first paint:
// menus, panel, list and the questions its commands ask.
TEST_P(LanguageStartTest, MenusPanelsAndMessagesAreTranslated)
{
    EXPECT_EQ(MenuTitles(form->menuBar()), GetParam().MenuTitles);
    EXPECT_EQ(InformationPanel()->NormalStringsButton()->text(), GetParam().NormalStrings);
    EXPECT_EQ(Header(StringList(), TStringListModel::SourceColumn), GetParam().SourceHeader);

    ShowMemoryProject();
    user.QueueAnswer(TUserInteraction::EAnswer::No);
    form->Document().Close();
    ASSERT_FALSE(user.Questions.isEmpty());
    EXPECT_EQ(user.Questions.back(), GetParam().SaveQuestion);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, LanguageStartTest,
    ::testing::Values(StartCase{"ru",
                                {"&Проект", "П&равка", "&Вид", "&Операции", "&Справка"},
                                "Сохранить текущий проект?",
                                "Строки триггеров",
                                "Исходная строка"},
                      StartCase{"zh_CN",
                                {"项目(&P)", "编辑(&E)", "视图(&V)", "操作(&O)", "帮助(&H)"},
                                "保存当前项目？",
                                "触发器字符串",
                                "原文"}),
    [](const ::testing::TestParamInfo<StartCase>& info) { return std::string(info.param.Language); });

using LanguageChangeTest = test::MainFormTest;

QAction* LanguageItem(const TMainForm& form, const QString& language)
{
    const auto* menu = form.findChild<QMenu*>(QStringLiteral("languageMenu"));
    if (menu == nullptr) {
        return nullptr;
    }
    for (QAction* action : menu->actions()) {
        if (!action->isSeparator() && action->data().toString() == language) {
            return action;
        }
    }
    return nullptr;
}

// View → Language takes effect at once, with a project open: the menus, the panels, the list's
// titles and the counts the window words itself change; the project and the typed texts stay.
TEST_F(LanguageChangeTest, ChoosingALanguageRetranslatesTheOpenWindow)
{
    // The size the texts must fit at; a smaller window gives the panel only half of the editor's width.
    form->resize(1280, 800);
    QCoreApplication::processEvents();
    ShowMemoryProject();
    SelectRow(1);
    Type(QStringLiteral("Typed"));
    const auto* shownCount = form->findChild<QLabel*>(QStringLiteral("shownCount"));
    ASSERT_NE(shownCount, nullptr);
    const QString englishCount = shownCount->text();

    QAction* russian = LanguageItem(*form, QStringLiteral("ru"));
    ASSERT_NE(russian, nullptr);
    russian->trigger();
    QCoreApplication::processEvents();

    EXPECT_EQ(MenuTitles(form->menuBar()).constFirst(), QStringLiteral("&Проект"));
    EXPECT_EQ(InformationPanel()->NextUntranslatedButton()->text(),
              QStringLiteral("Сл&едующая непереведённая"));
    EXPECT_EQ(Header(StringList(), TStringListModel::TranslationColumn), QStringLiteral("Перевод"));
    EXPECT_EQ(form->findChild<QLineEdit*>(QStringLiteral("filterLine"))->placeholderText(),
              QStringLiteral("Фильтр (Ctrl+F)"));
    EXPECT_EQ(shownCount->text(),
              QString(englishCount).replace(QStringLiteral(" of "), QStringLiteral(" из ")));
    EXPECT_EQ(TranslationBox()->toPlainText(), QStringLiteral("Typed"));
    EXPECT_EQ(form->findChild<QLabel*>(QStringLiteral("memoryTitle"))->text(),
              QStringLiteral("Память переводов:"));
    EXPECT_EQ(form->findChild<QLabel*>(QStringLiteral("memoryLanguage"))->text(),
              QStringLiteral("Память: выключена"));
    // The wider texts widened the panel rather than being cut.
    EXPECT_GE(InformationPanel()->width(), InformationPanel()->NeededWidth());

    QAction* system = LanguageItem(*form, TLanguageSwitch::SystemChoice);
    ASSERT_NE(system, nullptr);
    system->trigger();
    QCoreApplication::processEvents();
    // Back to the system's language, English where the tests run.
    if (languages->Shown() == TLanguageSwitch::SourceLanguage) {
        EXPECT_EQ(MenuTitles(form->menuBar()).constFirst(), QStringLiteral("&Project"));
        EXPECT_EQ(shownCount->text(), englishCount);
    }
}

} // namespace
} // namespace verdanis
