// Project -> "Translate with More Languages...": one map holding other projects' trigger strings for
// players of other languages, the choice remembered per project, and the languages a map holds.
#include "MainFormFixture.h"
#include "TestArchive.h"
#include "archive/MpqClass.h"
#include "ui/AnsiText.h"
#include "ui/InformationPanel.h"
#include "ui/MoreLanguagesDialog.h"

#include <QLabel>
#include <QRadioButton>

#include <filesystem>

namespace verdanis {
namespace {

namespace fs = std::filesystem;
using EAnswer = TUserInteraction::EAnswer;

constexpr std::uint16_t kGerman = 0x0407;

std::string Wts(const std::vector<std::pair<int, std::string>>& entries)
{
    std::string wts;
    for (const auto& [number, text] : entries) {
        wts += "STRING " + std::to_string(number) + "\r\n{\r\n" + text + "\r\n}\r\n\r\n";
    }
    return wts;
}

const std::string kMapWts = Wts({{1, "Footman"}, {2, "Knight"}});

// A file of the written map through our own archive layer, of one locale id (0: the neutral file).
std::optional<std::string> ReadOutput(const std::string& map, std::string_view name, std::uint16_t locale = 0)
{
    TMpqArchive archive;
    archive.SetFolder("");
    if (!archive.OpenArchive(map, true)) {
        return std::nullopt;
    }
    auto read = archive.ReadLocaleFile(name, locale);
    archive.CloseArchive();
    return read ? std::optional<std::string>(*read) : std::nullopt;
}

// A map of two trigger strings, the open project of it ("Footman" translated), and a German project
// of the same map ("Knight" translated).
class MainFormMoreLanguagesTest : public test::MainFormTest
{
protected:
    void SetUp() override
    {
        test::MainFormTest::SetUp();
        test::MakeTestArchive(map, {{"war3map.wts", kMapWts}});
        SaveProject(mainProject, map, {{0, "Fantassin"}});
        SaveProject(germanProject, map, {{1, "Ritter"}});
        form->Document().OpenFile(PathToQString(mainProject.string()));
        ASSERT_NE(form->Document().Project(), nullptr) << LastMessage().toStdString();
    }

    // A saved project of a map with translations, marked, by position.
    static void SaveProject(const fs::path& file, const fs::path& ofMap,
                            const std::vector<std::pair<int, std::string>>& translations)
    {
        auto project = TKtrProject::NewProject(file.string(), ofMap.string());
        ASSERT_TRUE(project->ExtractStrings({}));
        for (const auto& [position, text] : translations) {
            project->GetTriggerString(position)->Translation = text;
            project->GetTriggerString(position)->SetTranslated(true);
        }
        ASSERT_TRUE(project->SaveToFile());
    }

    TMoreLanguages German(bool classic = false, bool protect = false) const
    {
        return {{{QStringLiteral("deDE"), PathToQString(germanProject.string())}}, classic, protect};
    }

    std::string Output() const { return form->Document().Project()->OutputFile; }

    const fs::path map = dir / "map.w3x";
    const fs::path mainProject = dir / "main.ktr";
    const fs::path germanProject = dir / "german.ktr";
};

TEST_F(MainFormMoreLanguagesTest, TheChoiceIsRememberedPerProjectOutsideItsFile)
{
    const std::string projectBytes = test::ReadFileBytes(mainProject);
    user.QueueMoreLanguages(German(true));
    form->Document().BuildWithMoreLanguages();
    ASSERT_EQ(user.LanguagesOffered.size(), 1u);
    EXPECT_EQ(user.LanguagesOffered[0], TMoreLanguages{});
    // The game's languages are offered by their own codes.
    for (const char* code : {"deDE", "ruRU", "zhCN", "zhTW", "enUS", "ptBR"}) {
        EXPECT_TRUE(user.LocalesOffered.contains(QString::fromLatin1(code))) << code;
    }

    // Reopened for the same project: the last choice, the dialog cancelled this time.
    form->Document().BuildWithMoreLanguages();
    ASSERT_EQ(user.LanguagesOffered.size(), 2u);
    EXPECT_EQ(user.LanguagesOffered[1], German(true));

    // Another project of the same map starts with a choice of its own.
    const fs::path other = dir / "other.ktr";
    SaveProject(other, map, {});
    user.QueueAnswer(EAnswer::No); // the first project's raised build count is not saved
    form->Document().OpenFile(PathToQString(other.string()));
    ASSERT_EQ(form->Document().Project()->ProjectFile, other.string());
    form->Document().BuildWithMoreLanguages();
    EXPECT_EQ(user.LanguagesOffered.back(), TMoreLanguages{});

    // Nothing of it is in the project file.
    EXPECT_EQ(test::ReadFileBytes(mainProject), projectBytes);
    form->Document().OpenFile(PathToQString(mainProject.string()));
    form->Document().BuildWithMoreLanguages();
    EXPECT_EQ(user.LanguagesOffered.back(), German(true));
}

struct BuildCase
{
    const char* Name;
    bool Classic;
    bool Protect;
};

void PrintTo(const BuildCase& c, std::ostream* os)
{
    *os << c.Name;
}

class MoreLanguagesBuildTest : public MainFormMoreLanguagesTest,
                               public ::testing::WithParamInterface<BuildCase>
{
};

// The map holds the open project's translation as its own trigger strings and the German project's
// in the German folder (and, with classic copies, under the German locale id), and says so.
TEST_P(MoreLanguagesBuildTest, WritesTheAddedLanguageBesideTheMainTranslation)
{
    const BuildCase& c = GetParam();
    user.QueueMoreLanguages(German(c.Classic, c.Protect));
    form->Document().BuildWithMoreLanguages();

    ASSERT_EQ(user.Messages.size(), 1u);
    const QString completed = c.Protect ? QStringLiteral("Translation & Protection completed!")
                                        : QStringLiteral("Translation completed!");
    EXPECT_EQ(LastMessage(), completed + QStringLiteral("\n\nTranslated map: ") + PathToQString(Output()) +
                                 QStringLiteral("\n\nMore languages in the map: deDE"));
    EXPECT_EQ(InformationPanel()->BuildsValue()->text(), QStringLiteral("2"));

    EXPECT_EQ(ReadOutput(Output(), "war3map.wts"), Wts({{1, "Fantassin"}, {2, "Knight"}}));
    const std::string german = Wts({{1, "Footman"}, {2, "Ritter"}});
    EXPECT_EQ(ReadOutput(Output(), "_Locales\\deDE.w3mod\\war3map.wts"), german);
    if (c.Classic) {
        EXPECT_EQ(ReadOutput(Output(), "war3map.wts", kGerman), german);
    } else {
        EXPECT_EQ(ReadOutput(Output(), "war3map.wts", kGerman), std::nullopt);
    }
    // Protection takes the map's list of names away, as "Translate & Protect" does.
    EXPECT_EQ(ReadOutput(Output(), "(listfile)").has_value(), !c.Protect);
}

INSTANTIATE_TEST_SUITE_P(Choices, MoreLanguagesBuildTest,
                         ::testing::Values(BuildCase{"Reforged", false, false},
                                           BuildCase{"WithClassicCopies", true, false},
                                           BuildCase{"Protected", true, true}),
                         [](const ::testing::TestParamInfo<BuildCase>& info) {
                             return std::string(info.param.Name);
                         });

TEST_F(MainFormMoreLanguagesTest, AProjectOfAnotherMapIsRefusedAndNothingWritten)
{
    const fs::path otherMap = dir / "other.w3x";
    test::MakeTestArchive(otherMap, {{"war3map.wts", Wts({{1, "Footman"}, {2, "Archer"}})}});
    const fs::path stranger = dir / "stranger.ktr";
    SaveProject(stranger, otherMap, {{1, "Bogenschuetze"}});

    user.QueueMoreLanguages(TMoreLanguages{{{QStringLiteral("deDE"), PathToQString(germanProject.string())},
                                            {QStringLiteral("ruRU"), PathToQString(stranger.string())}}});
    form->Document().BuildWithMoreLanguages();

    ASSERT_EQ(user.Messages.size(), 1u);
    EXPECT_TRUE(LastMessage().startsWith(QStringLiteral("\"") + PathToQString(stranger.string()) +
                                         QStringLiteral("\", chosen for ruRU, is not a project of this map")))
        << LastMessage().toStdString();
    EXPECT_TRUE(LastMessage().contains(QStringLiteral("Nothing was written.")));
    EXPECT_FALSE(fs::exists(Output()));
    // No map, no build.
    EXPECT_EQ(InformationPanel()->BuildsValue()->text(), QStringLiteral("1"));
    EXPECT_FALSE(form->Document().Modified());
}

TEST_F(MainFormMoreLanguagesTest, AnAddedTranslationTheMapCannotTakeIsNamedUnderItsLanguage)
{
    SaveProject(germanProject, map, {{0, "Fusssoldat"}, {1, "}Ritter"}});
    user.QueueMoreLanguages(German());
    form->Document().BuildWithMoreLanguages();

    ASSERT_EQ(user.Messages.size(), 1u);
    EXPECT_TRUE(LastMessage().contains(
        QStringLiteral("\n\ndeDE: 1 translation was left out; the map's own text stays for it:\n")))
        << LastMessage().toStdString();
    EXPECT_TRUE(LastMessage().contains(QStringLiteral("STRING 2"))) << LastMessage().toStdString();
    // The entry keeps the map's own text in that language's file.
    EXPECT_EQ(ReadOutput(Output(), "_Locales\\deDE.w3mod\\war3map.wts"),
              Wts({{1, "Fusssoldat"}, {2, "Knight"}}));
}

TEST_F(MainFormMoreLanguagesTest, CancelledOrEmptyChoiceWritesNothing)
{
    form->Document().BuildWithMoreLanguages();
    EXPECT_TRUE(user.Messages.empty());
    user.QueueMoreLanguages(TMoreLanguages{});
    form->Document().BuildWithMoreLanguages();
    ASSERT_EQ(user.Messages.size(), 1u);
    EXPECT_EQ(LastMessage(), QStringLiteral("Choose at least one other project to build the map with."));
    EXPECT_FALSE(fs::exists(Output()));
    EXPECT_EQ(InformationPanel()->BuildsValue()->text(), QStringLiteral("1"));
}

// The information panel names the languages the map holds beside its own texts, in a row of its own
// that a map without any does not show.
TEST_F(MainFormMoreLanguagesTest, TheInformationPanelNamesTheLanguagesOfTheMap)
{
    QLabel* value = InformationPanel()->LanguagesValue();
    EXPECT_FALSE(value->isVisible());
    const int plainHeight = InformationPanel()->height();

    const fs::path multi = dir / "multi.w3x";
    test::MakeTestArchive(multi, {{.Name = "war3map.wts", .Bytes = kMapWts},
                                  {.Name = "war3map.wts", .Bytes = kMapWts, .Locale = kGerman},
                                  {.Name = "_Locales\\ruRU.w3mod\\war3map.wts", .Bytes = kMapWts},
                                  {.Name = "_Locales\\deDE.w3mod\\war3map.wts", .Bytes = kMapWts}});
    const fs::path multiProject = dir / "multi.ktr";
    SaveProject(multiProject, multi, {});
    form->Document().OpenFile(PathToQString(multiProject.string()));
    ASSERT_EQ(form->Document().Project()->ProjectFile, multiProject.string());
    EXPECT_TRUE(value->isVisible());
    EXPECT_EQ(value->text(), QStringLiteral("deDE, ruRU"));
    EXPECT_GT(InformationPanel()->height(), plainHeight);
    EXPECT_GT(InformationPanel()->NormalStringsButton()->y(), value->geometry().bottom());

    form->Document().Close();
    EXPECT_FALSE(value->isVisible());
    EXPECT_EQ(InformationPanel()->height(), plainHeight);
}

struct GuessCase
{
    const char* Name;
    const char* File;
    QStringList Taken;
    const char* Expected;
};

void PrintTo(const GuessCase& c, std::ostream* os)
{
    *os << c.Name;
}

class GuessLocaleTest : public ::testing::TestWithParam<GuessCase>
{
};

// A project added in the dialog starts with the language its file name holds, never one already
// chosen.
TEST_P(GuessLocaleTest, TakesTheLanguageItsNameHolds)
{
    const QStringList locales{QStringLiteral("deDE"), QStringLiteral("ruRU"), QStringLiteral("zhCN")};
    EXPECT_EQ(
        TMoreLanguagesDialog::GuessLocale(QString::fromLatin1(GetParam().File), locales, GetParam().Taken),
        QString::fromLatin1(GetParam().Expected));
}

INSTANTIATE_TEST_SUITE_P(
    Names, GuessLocaleTest,
    ::testing::Values(GuessCase{"CodeInName", "/maps/castle_ruRU.ktr", {}, "ruRU"},
                      GuessCase{"AnyCase", "/maps/ZHCN.ktr", {}, "zhCN"},
                      GuessCase{"NoCodeFirstFree", "/maps/castle.ktr", {QStringLiteral("deDE")}, "ruRU"},
                      GuessCase{"CodeTakenFirstFree", "/maps/deDE.ktr", {QStringLiteral("deDE")}, "ruRU"}),
    [](const ::testing::TestParamInfo<GuessCase>& info) { return std::string(info.param.Name); });

} // namespace
} // namespace verdanis
