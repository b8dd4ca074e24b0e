/*
 * Checks the list model that shows one list of a project. Filling with trigger strings leaves out
 * pairs with an empty source, while script literals are all kept. Cells show line breaks as a
 * return sign. The check column holds the translated mark, stored as the sign of Line, and emits
 * MarkChanged only on a real change.
 */
#include "ui/StringListModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace verdanis {
namespace {

class StringListModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        project = TKtrProject::NewProject("p.ktr", "m.w3x");
        project->AddPair(EntryList::TriggerStrings, 1, 1, "one", "one", PairMark::Untranslated);
        project->AddPair(EntryList::TriggerStrings, 1, 2, "", "", PairMark::Untranslated);
        // Its CR LF should appear in the cell as a single U+21B5 sign.
        project->AddPair(EntryList::TriggerStrings, 1, 3, "three\r\nlines", "drei", PairMark::Translated);
        project->AddPair(EntryList::ScriptLiterals, 7, 0, "lit", "lit", PairMark::Untranslated);
    }

    std::unique_ptr<TKtrProject> project;
    TStringListModel model;
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

TEST_F(StringListModelTest, NormalStringsLeaveOutEmptySourcesButJassStringsKeepAll)
{
    model.Fill(project.get(), EntryList::TriggerStrings);
    // Two rows, because the empty-source pair at project index 1 is skipped; model row 1 therefore
    // maps to project index 2.
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.Pair(0), project->GetTriggerString(0));
    EXPECT_EQ(model.Pair(1), project->GetTriggerString(2));
    EXPECT_EQ(model.data(model.index(1, TStringListModel::SourceColumn)).toString(),
              QStringLiteral("three\u21B5lines"));
    EXPECT_EQ(model.data(model.index(1, TStringListModel::TranslationColumn)).toString(),
              QStringLiteral("drei"));
    EXPECT_EQ(model.data(model.index(0, TStringListModel::CheckColumn), Qt::CheckStateRole).toInt(),
              Qt::Unchecked);
    EXPECT_EQ(model.data(model.index(1, TStringListModel::CheckColumn), Qt::CheckStateRole).toInt(),
              Qt::Checked);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Original String"));
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Translated String"));
    // Column 0 is the check column and has no header text.
    EXPECT_TRUE(model.headerData(0, Qt::Horizontal).toString().isEmpty());

    model.Fill(project.get(), EntryList::ScriptLiterals);
    ASSERT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.Pair(0), project->GetScriptLiteral(0));
    // After Clear, Pair returns nullptr for a row that no longer exists.
    model.Clear();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.Pair(0), nullptr);
}

TEST_F(StringListModelTest, CheckBoxIsTheSignOfLine)
{
    model.Fill(project.get(), EntryList::ScriptLiterals);
    QSignalSpy marks(&model, &TStringListModel::MarkChanged);
    QModelIndex box = model.index(0, TStringListModel::CheckColumn);
    EXPECT_TRUE(model.flags(box) & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(model.flags(model.index(0, TStringListModel::SourceColumn)) & Qt::ItemIsEditable);

    // Checking makes Line positive (7) and lowers the untranslated count; unchecking turns it to
    // -7.
    ASSERT_TRUE(model.setData(box, Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(project->GetScriptLiteral(0)->Line, 7);
    EXPECT_EQ(project->UntranslatedScriptLiterals(), 0);
    ASSERT_TRUE(model.setData(box, Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_EQ(project->GetScriptLiteral(0)->Line, -7);
    // One signal for each of the two real changes.
    EXPECT_EQ(marks.count(), 2);

    // Setting the state it already has is no change.
    model.setData(box, Qt::Unchecked, Qt::CheckStateRole);
    // No third signal for the unchanged state.
    EXPECT_EQ(marks.count(), 2);
    // The source column is not editable, so setData refuses it.
    EXPECT_FALSE(model.setData(model.index(0, TStringListModel::SourceColumn), QStringLiteral("x")));
}

} // namespace
} // namespace verdanis
