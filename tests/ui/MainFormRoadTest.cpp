// The user's road through the window with a real map: create, translate, save, close, reopen, build,
// protect, and the translated map read back.
#include "MainFormFixture.h"
#include "ui/AnsiText.h"
#include "ui/InformationPanel.h"
#include "ui/ProgressBar.h"
#include "ui/StatusText.h"
#include "ui/StringListModel.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <filesystem>

namespace verdanis {
namespace {

using EAnswer = TUserInteraction::EAnswer;

// Records every position the progress bar is painted at.
class PaintedPositions : public QObject
{
public:
    explicit PaintedPositions(TProgressBar* bar) : m_bar(bar) { bar->installEventFilter(this); }
    std::vector<int> Positions;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            Positions.push_back(m_bar->Position());
        }
        return false;
    }

private:
    TProgressBar* m_bar;
};

class MainFormRoadTest : public test::MainFormTest, public ::testing::WithParamInterface<const char*>
{
protected:
    void SetUp() override
    {
        test::MainFormTest::SetUp();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        map = test::Fixture(GetParam());
    }

    void CreateProject()
    {
        user.QueueFile(PathIn("road.ktr"));
        user.QueueFile(PathToQString(map.string()));
        form->Document().Create();
    }

    void OpenProject()
    {
        user.QueueFile(PathIn("road.ktr"));
        form->Document().Open();
        ASSERT_NE(form->Document().Project(), nullptr) << LastMessage().toStdString();
    }

    TStringListModel& Model() { return *StringListModel(); }

    // The trigger strings or script literals of a map, as a new project extracts them.
    std::unique_ptr<TKtrProject> ReadBack(const std::string& mapFile)
    {
        auto project = TKtrProject::NewProject((dir / "readback.ktr").string(), mapFile);
        auto extracted = project->ExtractStrings([](std::int64_t, std::int64_t) {});
        EXPECT_TRUE(extracted.has_value());
        return project;
    }

    std::filesystem::path map;
};

TEST_P(MainFormRoadTest, CreateTranslateSaveCloseAndReopen)
{
    // Create. While extraction runs, closing the window and opening another project are refused.
    QTimer::singleShot(0, form.get(), [this] {
        form->close();
        form->Document().Open();
    });
    CreateProject();
    ASSERT_NE(form->Document().Project(), nullptr) << LastMessage().toStdString();
    EXPECT_TRUE(user.Messages.empty());
    QApplication::processEvents();
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(user.Questions.isEmpty());
    EXPECT_EQ(user.Dialogs.size(), 2u);
    EXPECT_TRUE(std::filesystem::exists(dir / "road.ktr")) << "a new project is saved at once";
    TKtrProject& project = *form->Document().Project();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Verdanis - ") + PathIn("road.ktr"));
    EXPECT_EQ(InformationPanel()->BuildsValue()->text(), QStringLiteral("1"));
    EXPECT_EQ(InformationPanel()->MapSizeValue()->text(),
              GroupedDecimal(static_cast<std::int64_t>(std::filesystem::file_size(map))) +
                  QStringLiteral(" Bytes"));
    // The counts count the rows the lists show (a trigger string with an empty source has none).
    const int rows = Model().rowCount();
    const QString script = form->Document().Syntax().Language() == ScriptLanguage::Lua
                               ? QStringLiteral("Lua")
                               : QStringLiteral("JASS");
    const QString literals = GroupedDecimal(project.ScriptLiteralCount());
    EXPECT_EQ(Counts(),
              QStringLiteral("0 of %1 strings, 0 of %2 %3").arg(GroupedDecimal(rows), literals, script));
    ASSERT_GE(rows, 2);

    // Translate: type, move on (marks), check a box by hand, jump to the next untranslated row.
    SelectRow(0);
    const QString translation = QStringLiteral("Übersetzt – 翻译");
    Type(translation);
    SelectRow(1);
    EXPECT_TRUE(Model().Pair(0)->Translated());
    Model().setData(Model().index(1, TStringListModel::CheckColumn), Qt::Checked, Qt::CheckStateRole);
    EXPECT_EQ(Counts(),
              QStringLiteral("2 of %1 strings, 0 of %2 %3").arg(GroupedDecimal(rows), literals, script));
    form->NextUntranslated();
    const int current = rows > 2 ? 2 : 1; // with two rows, none is left: the current row stays
    EXPECT_EQ(form->Editor()->SelectedRow(), current);
    form->Document().Save();
    EXPECT_TRUE(user.Messages.empty());

    // Close: Cancel keeps it, No drops the unsaved typing, Yes keeps it.
    Type(QStringLiteral("typed, then dropped"));
    user.QueueAnswer(EAnswer::Cancel);
    EXPECT_FALSE(form->Document().Close());
    EXPECT_EQ(Model().Pair(current)->Translation, "typed, then dropped");
    user.QueueAnswer(EAnswer::No);
    EXPECT_TRUE(form->Document().Close());
    EXPECT_EQ(form->Document().Project(), nullptr);
    OpenProject();
    EXPECT_EQ(AnsiToQString(Model().Pair(0)->Translation), translation);
    EXPECT_TRUE(Model().Pair(0)->Translated());
    EXPECT_TRUE(Model().Pair(1)->Translated());
    EXPECT_NE(Model().Pair(current)->Translation, "typed, then dropped");

    SelectRow(current);
    Type(QStringLiteral("kept"));
    user.QueueAnswer(EAnswer::Yes);
    EXPECT_TRUE(form->Document().Close());
    OpenProject();
    EXPECT_EQ(Model().Pair(current)->Translation, "kept");
    EXPECT_TRUE(Model().Pair(current)->Translated());

    // Save as: cancelled, nothing changes; done, the title and the project file follow, and the old
    // file stays as it was.
    const std::string before = test::ReadFileBytes(dir / "road.ktr");
    const QString title = form->windowTitle();
    form->Document().SaveAs();
    EXPECT_EQ(form->windowTitle(), title);
    EXPECT_EQ(form->Document().Project()->ProjectFile, (dir / "road.ktr").string());
    SelectRow(0);
    Type(QStringLiteral("second file"));
    user.QueueFile(PathIn("road2.ktr"));
    form->Document().SaveAs();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Verdanis - ") + PathIn("road2.ktr"));
    EXPECT_TRUE(std::filesystem::exists(dir / "road2.ktr"));
    EXPECT_EQ(test::ReadFileBytes(dir / "road.ktr"), before);
    EXPECT_TRUE(user.Messages.empty()) << LastMessage().toStdString();
}

TEST_P(MainFormRoadTest, BuildAndProtectWriteTheTranslationsIntoTheMap)
{
    CreateProject();
    ASSERT_NE(form->Document().Project(), nullptr) << LastMessage().toStdString();
    ASSERT_GE(Model().rowCount(), 1);
    SelectRow(0);
    const QString translation = QStringLiteral("Übersetzt – 翻译");
    Type(translation);
    const std::int32_t firstIndex = Model().Pair(0)->Index;
    PaintedPositions painted(ProgressBar());

    // A script literal too, when the map has one.
    std::optional<std::string> literalSource;
    if (form->Document().Project()->ScriptLiteralCount() > 0) {
        QTest::mouseClick(InformationPanel()->JassStringsButton(), Qt::LeftButton);
        SelectRow(0);
        literalSource = Model().Pair(0)->SourceText;
        Type(QStringLiteral("Literal translated"));
    }

    // The translated map goes into the test's folder, never beside the fixture.
    user.QueueFile(PathIn("road_localize") + QString::fromStdString(map.extension().string()));
    form->Document().ChooseOutputFile();
    ASSERT_EQ(std::filesystem::path(form->Document().Project()->OutputFile).parent_path(), dir.Path());

    // Build: the bar starts again from 0, the build count rises, the translation is in the map.
    ProgressBar()->SetPosition(100);
    painted.Positions.clear();
    form->Document().Build(false);
    ASSERT_FALSE(user.Messages.empty());
    const QString written =
        QStringLiteral("\n\nTranslated map: ") + PathToQString(form->Document().Project()->OutputFile);
    EXPECT_EQ(LastMessage(), QStringLiteral("Translation completed!") + written);
    EXPECT_EQ(InformationPanel()->BuildsValue()->text(), QStringLiteral("2"));
    EXPECT_TRUE(std::ranges::any_of(painted.Positions, [](int p) { return p < 100; }));
    const std::string output = form->Document().Project()->OutputFile;
    {
        auto built = ReadBack(output);
        bool found = false;
        for (const TStrPair& pair : built->TriggerStrings()) {
            found = found || (pair.Index == firstIndex && AnsiToQString(pair.SourceText) == translation);
        }
        EXPECT_TRUE(found) << "the typed translation is in the translated map's trigger strings";
        if (literalSource) {
            bool literal = false;
            for (const TStrPair& pair : built->ScriptLiterals()) {
                literal = literal || pair.SourceText == "Literal translated";
            }
            EXPECT_TRUE(literal) << "the marked literal is replaced in the script";
        }
    }

    // Protect: still a map the project reads, with the same translation.
    form->Document().Build(true);
    EXPECT_EQ(LastMessage(), QStringLiteral("Translation & Protection completed!") + written);
    EXPECT_EQ(InformationPanel()->BuildsValue()->text(), QStringLiteral("3"));
    auto protectedMap = ReadBack(output);
    EXPECT_EQ(protectedMap->TriggerStringCount(), form->Document().Project()->TriggerStringCount());

    // Neither build saved the project: a No leaves the file with its old build count (and the
    // translation typed before the builds unsaved).
    user.QueueAnswer(EAnswer::No);
    form->Document().Close();
    OpenProject();
    EXPECT_EQ(InformationPanel()->BuildsValue()->text(), QStringLiteral("1"));
}

TEST_P(MainFormRoadTest, EntriesTheBuilderLeavesOutAreNamedInsteadOfPlainSuccess)
{
    CreateProject();
    ASSERT_NE(form->Document().Project(), nullptr) << LastMessage().toStdString();
    if (form->Document().Project()->ScriptLiteralCount() == 0) {
        GTEST_SKIP() << "the map has no script literals";
    }
    QTest::mouseClick(InformationPanel()->JassStringsButton(), Qt::LeftButton);
    // Alone: repeats of the same literal would be filled with the same translation.
    form->SetFillRepeats(false);
    SelectRow(0);
    Type(QStringLiteral("an \"unescaped\" quote"));
    user.QueueFile(PathIn("left_out") + QString::fromStdString(map.extension().string()));
    form->Document().ChooseOutputFile();
    user.QueueAnswer(EAnswer::Yes); // go on despite the error
    form->Document().Build(false);
    ASSERT_EQ(user.Questions.size(), 1);
    EXPECT_TRUE(user.Questions[0].startsWith(QStringLiteral("1 entry has errors")));
    ASSERT_EQ(user.Messages.size(), 1u);
    const std::string message = LastMessage().toStdString();
    EXPECT_TRUE(message.starts_with(
        "Translation completed!\n\nTranslated map: " + form->Document().Project()->OutputFile +
        "\n\nBut 1 translation was left out"))
        << message;
    // Named as the list shows it: list, row, and where the map has it.
    const TStrPair& literal = *form->Document().Project()->GetScriptLiteral(0);
    EXPECT_NE(message.find("Jass Strings row 1 (line " + std::to_string(literal.Line) + ", literal " +
                           std::to_string(literal.Index + 1) + ") "),
              std::string::npos)
        << message;
    EXPECT_NE(message.find("unescaped \""), std::string::npos) << message;
}

INSTANTIATE_TEST_SUITE_P(Maps, MainFormRoadTest,
                         ::testing::Values("maps/edemium/test.w3x", "maps/crainax-lh/testtest.w3m",
                                           "maps/crainax-lh/testfile.w3x"),
                         [](const auto& info) {
                             std::string name = std::filesystem::path(info.param).stem().string();
                             return name;
                         });

} // namespace
} // namespace verdanis
