// The window learns a map's script language from the map: a Lua map's literal list is "Lua Strings",
// and its literals are checked by Lua's rules.
#include "MainFormFixture.h"
#include "TestArchive.h"
#include "ui/CodeLikeFilter.h"
#include "ui/FindingsPanel.h"
#include "ui/GamePreview.h"
#include "ui/InformationPanel.h"
#include "ui/SettingsKeys.h"
#include "ui/StringListModel.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTableView>
#include <QTest>

namespace verdanis {
namespace {

using EAnswer = TUserInteraction::EAnswer;

class MainFormLuaMapTest : public test::MainFormTest
{
protected:
    // Creates a project, through the window's own dialogs, of a map whose only script is this Lua one.
    void CreateLuaProject(const std::string& script)
    {
        test::MakeTestArchive(dir / "lua.w3x", {{.Name = "war3map.lua", .Bytes = script}});
        user.QueueFile(PathIn("lua.ktr"));
        user.QueueFile(PathIn("lua.w3x"));
        form->Document().Create();
    }
};

TEST_F(MainFormLuaMapTest, ScriptListOfALuaMapIsLuaStringsUntilTheProjectCloses)
{
    CreateLuaProject("print(\"Hello\")\n");
    ASSERT_NE(form->Document().Project(), nullptr);
    EXPECT_EQ(form->Document().Project()->ScriptLiteralCount(), 1);
    const QRadioButton* scriptList = InformationPanel()->JassStringsButton();
    EXPECT_EQ(scriptList->text(), QStringLiteral("Lua Strings"));
    EXPECT_LT(scriptList->geometry().right(), InformationPanel()->NextUntranslatedButton()->x());

    user.QueueAnswer(EAnswer::No); // "Save current project?"
    EXPECT_TRUE(form->Document().Close());
    EXPECT_EQ(scriptList->text(), QStringLiteral("Jass Strings"));
}

TEST_F(MainFormLuaMapTest, FindingsFollowTheDelimiterOfEachLuaLiteral)
{
    CreateLuaProject("f('Hello', [[World]])\n");
    ASSERT_NE(form->Document().Project(), nullptr);
    QTest::mouseClick(InformationPanel()->JassStringsButton(), Qt::LeftButton);
    const QLabel* findings = form->FindingsPanel()->FindingsLabel();
    auto marker = [&](int row) {
        return StringListModel()->index(row, TStringListModel::TranslationColumn).data(Qt::DecorationRole);
    };

    SelectRow(0);
    Type(QStringLiteral("say \"it's\""));
    EXPECT_EQ(findings->text(),
              QStringLiteral("Error: An unescaped ' ends this Lua string early; write \\'."));
    EXPECT_TRUE(marker(0).isValid());

    // The preview shows what the game reads from the literal: an escaped quote is a quote.
    Type(QStringLiteral("say \"it\\'s\""));
    EXPECT_TRUE(findings->isHidden()) << findings->text().toStdString();
    EXPECT_EQ(form->FindingsPanel()->Preview()->text(), GamePreviewHtml(QStringLiteral("say \"it's\"")));

    SelectRow(1); // between long brackets both quotes are fine
    Type(QStringLiteral("say \"it's\""));
    EXPECT_TRUE(findings->isHidden()) << findings->text().toStdString();
    EXPECT_FALSE(marker(1).isValid());
}

TEST_F(MainFormLuaMapTest, HidingCodeLikeLiteralsHidesFourCCsArguments)
{
    RemoveSetting(ESettingsKey::HideCodeLike);
    CreateLuaProject("u = FourCC(\"Hpal\") name = \"Hpal\"\n");
    ASSERT_NE(form->Document().Project(), nullptr);
    QTest::mouseClick(InformationPanel()->JassStringsButton(), Qt::LeftButton);
    ASSERT_EQ(StringList()->model()->rowCount(), 2);

    form->CodeLikeFilter()->CheckBox()->click();
    ASSERT_EQ(StringList()->model()->rowCount(), 1);
    EXPECT_EQ(StringList()->model()->index(0, TStringListModel::SourceColumn).data().toString(),
              QStringLiteral("Hpal"));
    form->NextUntranslated();
    EXPECT_EQ(form->Editor()->SelectedRow(), 1) << "the name, not FourCC's argument before it";
    RemoveSetting(ESettingsKey::HideCodeLike);
}

TEST_F(MainFormLuaMapTest, ScriptListOfAMapWithoutALuaScriptStaysJassStrings)
{
    ShowMemoryProject(); // its map does not exist
    EXPECT_EQ(InformationPanel()->JassStringsButton()->text(), QStringLiteral("Jass Strings"));
}

} // namespace
} // namespace verdanis
