// The window learns a map's script language from the map: a Lua map's literal list is "Lua Strings".
#include "MainFormFixture.h"
#include "TestArchive.h"
#include "ui/InformationPanel.h"

#include <QPushButton>
#include <QRadioButton>

namespace verdanis {
namespace {

using EAnswer = TUserInteraction::EAnswer;

class MainFormLuaMapTest : public test::MainFormTest
{
};

TEST_F(MainFormLuaMapTest, ScriptListOfALuaMapIsLuaStringsUntilTheProjectCloses)
{
    const auto map = dir / "lua.w3x";
    test::MakeTestArchive(map, {{.Name = "war3map.lua", .Bytes = "print(\"Hello\")\n"}});
    user.QueueFile(PathIn("lua.ktr"));
    user.QueueFile(PathIn("lua.w3x"));
    form->Create();
    ASSERT_NE(form->Project(), nullptr);
    EXPECT_EQ(form->Project()->ScriptLiteralCount(), 1);
    const QRadioButton* scriptList = InformationPanel()->JassStringsButton();
    EXPECT_EQ(scriptList->text(), QStringLiteral("Lua Strings"));
    EXPECT_LT(scriptList->geometry().right(), InformationPanel()->NextUntranslatedButton()->x());

    user.QueueAnswer(EAnswer::No); // "Save current project?"
    EXPECT_TRUE(form->Close());
    EXPECT_EQ(scriptList->text(), QStringLiteral("Jass Strings"));
}

TEST_F(MainFormLuaMapTest, ScriptListOfAMapWithoutALuaScriptStaysJassStrings)
{
    ShowMemoryProject(); // its map does not exist
    EXPECT_EQ(InformationPanel()->JassStringsButton()->text(), QStringLiteral("Jass Strings"));
}

} // namespace
} // namespace verdanis
