/*
 * Checks exporting and importing translations through the main window's document, with files and
 * answers queued on `user`. Export writes a file whose kind follows the chosen name: the results
 * report .xlf as XLIFF and .tmx as TMX. Import of an edited CSV asks before applying only part of
 * it, and a file that cannot be read is reported without change. A translation memory also needs a
 * language code, which is asked for, checked, and remembered in the settings for the next export.
 */
#include "MainFormFixture.h"
#include "ui/SettingsKeys.h"

#include "TestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QSettings>

#include <filesystem>

namespace verdanis::test {
namespace {

using testing::HasSubstr;

class MainFormExchange : public MainFormTest
{
};

TEST_F(MainFormExchange, ExportThenImportOfAnEditedFileAsksBeforeAPartialImport)
{
    // With (2, 1) the project holds T0, the hidden empty string, T1 and J0. The export counts 4
    // entries, so the empty entry is included.
    ShowMemoryProject(2, 1);
    user.QueueFile(PathIn("texts.xlf"));
    form->Document().ExportTranslations();
    ASSERT_FALSE(user.Messages.empty());
    EXPECT_EQ(user.Messages.back().Text,
              QStringLiteral("Exported 4 entries to %1 (XLIFF).").arg(PathIn("texts.xlf")));
    EXPECT_THAT(ReadFileBytes(dir / "texts.xlf"), HasSubstr("<trans-unit id=\"wts:0:0\""));

    // One CSV row matches the project's first entry. The other row's id wts:7:7 matches no entry,
    // so the import must ask about the partial import.
    WriteFileBytes(dir / "texts.csv", "id,source,translation,translated\r\n"
                                      "wts:0:0,T0,Erste,yes\r\n"
                                      "wts:7:7,Gone,Weg,yes\r\n");
    // No: nothing is applied.
    user.QueueFile(PathIn("texts.csv"));
    user.QueueAnswer(TUserInteraction::EAnswer::No);
    form->Document().ImportTranslations();
    ASSERT_EQ(user.Questions.size(), 1);
    EXPECT_THAT(user.Questions.back().toStdString(),
                HasSubstr("wts:7:7 \"Gone\": no entry of the project has this id\n"));
    EXPECT_THAT(user.Questions.back().toStdString(), HasSubstr("Apply the other 1 entry?"));
    EXPECT_EQ(user.ButtonsOffered, QStringList{QStringLiteral("Apply 1 entry|Import Nothing")});
    // A No answer applies nothing, not even the matching row.
    EXPECT_EQ(form->Document().Project()->GetTriggerString(0)->Translation, "T0");

    // Yes: the matching entry is applied and shown.
    user.QueueFile(PathIn("texts.csv"));
    user.QueueAnswer(TUserInteraction::EAnswer::Yes);
    form->Document().ImportTranslations();
    // A Yes answer applies the matching row, writing its translation and its mark. Only that one
    // entry changed.
    EXPECT_EQ(form->Document().Project()->GetTriggerString(0)->Translation, "Erste");
    EXPECT_TRUE(form->Document().Project()->GetTriggerString(0)->Translated());
    EXPECT_EQ(user.Messages.back().Text, QStringLiteral("Imported 1 entry, 1 changed."));
}

// A translation memory names the translation's language: the window asks for it, and offers the
// last one given next time.
TEST_F(MainFormExchange, ATranslationMemoryAsksForTheLanguageAndRemembersIt)
{
    // Removing the stored language means no earlier code is offered on the first export.
    RemoveSetting(ESettingsKey::ExchangeLanguage);
    ShowMemoryProject(2, 1);
    TStrPair* first = form->Document().Project()->GetTriggerString(0);
    // Only this entry is translated, and the TMX export below reports exactly one entry.
    first->Translation = "Erste";
    first->SetTranslated(true);

    user.QueueFile(PathIn("memory.tmx"));
    // No text given counts as cancelling, so no file is written.
    user.QueueText(std::nullopt);
    form->Document().ExportTranslations();
    EXPECT_FALSE(std::filesystem::exists(dir / "memory.tmx")) << "cancelled: nothing is written";
    EXPECT_EQ(user.TextsOffered.back(), QString());

    // A name is no language code: asked again, with the common codes to choose from.
    user.QueueFile(PathIn("memory.tmx"));
    // The first answer is no language code, so the window asks again with it prefilled. The second
    // answer " de " is accepted as "de", surrounding spaces dropped.
    user.QueueText(QStringLiteral("English!"));
    user.QueueText(QStringLiteral(" de "));
    form->Document().ExportTranslations();
    EXPECT_THAT(user.Questions.back().toStdString(), HasSubstr("\"English!\" is no language code"));
    EXPECT_EQ(user.TextsOffered.back(), QStringLiteral("English!"));
    EXPECT_TRUE(user.ChoicesOffered.contains(QStringLiteral("pt-BR")));
    EXPECT_EQ(user.Messages.back().Text,
              QStringLiteral("Exported 1 entry to %1 (TMX).").arg(PathIn("memory.tmx")));
    EXPECT_THAT(ReadFileBytes(dir / "memory.tmx"),
                HasSubstr("<tuv xml:lang=\"de\">\n        <seg>Erste</seg>"));

    user.QueueFile(PathIn("memory.tmx"));
    user.QueueText(std::nullopt);
    form->Document().ExportTranslations();
    // The code given last time is offered as the starting text.
    EXPECT_EQ(user.TextsOffered.back(), QStringLiteral("de"));
    // The stored language is removed again so that it does not leak into other tests.
    RemoveSetting(ESettingsKey::ExchangeLanguage);
}

TEST_F(MainFormExchange, AFileThatCannotBeReadIsReportedAndChangesNothing)
{
    ShowMemoryProject(2, 1);
    // The XLIFF is cut off inside its body. Reading must fail with a line number before any
    // question is asked or any entry is changed.
    WriteFileBytes(dir / "bad.xlf", "<xliff version='1.2'><file><body>");
    user.QueueFile(PathIn("bad.xlf"));
    form->Document().ImportTranslations();
    ASSERT_FALSE(user.Messages.empty());
    EXPECT_THAT(user.Messages.back().Text.toStdString(), HasSubstr("could not be imported.\nline 1: "));
    EXPECT_TRUE(user.Questions.isEmpty());
    EXPECT_EQ(form->Document().Project()->GetTriggerString(0)->Translation, "T0");
}

} // namespace
} // namespace verdanis::test
