// Projects filled from a memory: one fixture map from another's translations, and a version pair.
#include "TestArchive.h"
#include "TestSupport.h"
#include "memory/MemoryProject.h"
#include "memory/TranslationMemory.h"
#include "project/model/KtrProject.h"

#include <gtest/gtest.h>

namespace verdanis {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// Builds an archive holding only war3map.wts, opens a new project named after it with ".ktr"
// added, and extracts its strings.
std::unique_ptr<TKtrProject> ProjectOf(const fs::path& map, const std::string& wts)
{
    test::MakeTestArchive(map, {{.Name = "war3map.wts", .Bytes = wts}});
    auto project = TKtrProject::NewProject((map.string() + ".ktr"), map.string());
    EXPECT_TRUE(project->ExtractStrings({}));
    return project;
}

// Every trigger string translated and marked as "[fr] source".
void TranslateAll(TKtrProject& project)
{
    for (std::int32_t i = 0; i < project.TriggerStringCount(); ++i) {
        TStrPair& pair = *project.GetTriggerString(i);
        // The translation keeps the whole source after a "[fr] " prefix, so any text can be
        // checked against its source.
        pair.Translation = "[fr] " + pair.SourceText;
        pair.SetTranslated(true);
    }
}

std::unique_ptr<TranslationMemory> MemoryOf(const fs::path& file, const TKtrProject& project)
{
    auto memory = TranslationMemory::Open(file);
    EXPECT_TRUE(memory);
    // The project's units are stored under the language pair en to fr.
    EXPECT_TRUE((*memory)->AddUnits(ProjectUnits(project, {"en", "fr"})));
    return std::move(*memory);
}

std::int32_t Marked(const TKtrProject& project)
{
    // Marked entries are the ones not counted as untranslated.
    return project.TriggerStringCount() - project.UntranslatedTriggerStrings();
}

// maps/tribute-alliance and maps/dbz-tribute are maps of one family: 50 texts of the small one stand
// word for word in the large one.
TEST(PretranslateFixture, FillsOneMapFromTheMemoryOfAnother)
{
    VERDANIS_REQUIRE_FIXTURE("maps/tribute-alliance/war3map.wts", "maps/dbz-tribute/war3map.wts");
    TempDir dir;
    auto alliance = ProjectOf(dir / "alliance.w3x",
                              test::ReadFileBytes(test::Fixture("maps/tribute-alliance/war3map.wts")));
    TranslateAll(*alliance);
    auto memory = MemoryOf(dir / "memory.sqlite", *alliance);
    auto dbz = ProjectOf(dir / "dbz.w3x", test::ReadFileBytes(test::Fixture("maps/dbz-tribute/war3map.wts")));

    // MinScore 70 filters out weak matches, and MarkExact marks the exact fills as translated.
    const PretranslateOptions options{.TargetLanguage = "fr", .MinScore = 70, .MarkExact = true};
    auto plan = PlanPretranslation(*memory, UntranslatedEntries(*dbz), options);
    ASSERT_TRUE(plan);
    EXPECT_GT(plan->Exact, 0);
    RecordProperty("exact", plan->Exact);
    RecordProperty("adapted", plan->Adapted);
    RecordProperty("similar", plan->Similar);
    // Every planned change counts as applied, because nothing edits the project between planning
    // and applying.
    const std::int32_t applied = ApplyPretranslation(*dbz, *plan, options);
    EXPECT_EQ(applied, plan->Exact + plan->Adapted + plan->Similar);
    EXPECT_EQ(Marked(*dbz), plan->Exact); // only exact matches are marked

    for (const FillChange& change : plan->Changes) {
        const TStrPair& pair = *dbz->GetTriggerString(change.Position);
        EXPECT_EQ(pair.Translation, change.Translation);
        if (change.Kind == FillKind::Exact) {
            // Exact fills can only come from TranslateAll's "[fr] " + source form, since that is
            // all the memory holds.
            EXPECT_EQ(pair.Translation, "[fr] " + pair.SourceText);
        }
    }
    // A second fill finds nothing left that it may touch.
    auto again =
        PlanPretranslation(*memory, UntranslatedEntries(*dbz), {.TargetLanguage = "fr", .MinScore = 100});
    ASSERT_TRUE(again);
    EXPECT_EQ(again->Exact, 0);
    // Another language has nothing to give.
    auto german = PlanPretranslation(*memory, UntranslatedEntries(*dbz), {.TargetLanguage = "de"});
    ASSERT_TRUE(german);
    EXPECT_TRUE(german->Changes.empty());
}

// The next version of a map: numbers shifted in some texts, words changed in others.
TEST(PretranslateFixture, FillsTheNextVersionOfAMapWithAdaptedAndSimilarTranslations)
{
    VERDANIS_REQUIRE_FIXTURE("maps/tribute-alliance/war3map.wts");
    TempDir dir;
    const std::string wts = test::ReadFileBytes(test::Fixture("maps/tribute-alliance/war3map.wts"));
    auto v1 = ProjectOf(dir / "v1.w3x", wts);
    TranslateAll(*v1);
    // "[fr] " keeps every number of the source, so a changed number can be placed.
    auto memory = MemoryOf(dir / "memory.sqlite", *v1);

    std::string next;
    std::int32_t numbered = 0;
    std::int32_t edited = 0;
    for (std::int32_t i = 0; i < v1->TriggerStringCount(); ++i) {
        std::string text = v1->GetTriggerString(i)->SourceText;
        // Only the first digit is changed. For example, "Deals 50 damage" at an even index becomes
        // "Deals 150 damage".
        const auto digit = text.find_first_of("0123456789");
        if (digit != std::string::npos && i % 2 == 0) {
            text.insert(digit, "1"); // one number grows a digit
            ++numbered;
        } else if (i % 7 == 0 && text.size() > 30) {
            text.insert(text.size() / 2, " really");
            ++edited;
        }
        next += "STRING " + std::to_string(i + 1) + "\r\n{\r\n" + text + "\r\n}\r\n\r\n";
    }
    auto v2 = ProjectOf(dir / "v2.w3x", next);

    // Default options: no MarkExact is given.
    const PretranslateOptions options{.TargetLanguage = "fr"};
    auto plan = PlanPretranslation(*memory, UntranslatedEntries(*v2), options);
    ASSERT_TRUE(plan);
    ASSERT_GT(numbered, 0);
    ASSERT_GT(edited, 0);
    EXPECT_GT(plan->Adapted, 0);
    EXPECT_GT(plan->Similar, 0);
    EXPECT_EQ(ApplyPretranslation(*v2, *plan, options), plan->Exact + plan->Adapted + plan->Similar);
    EXPECT_EQ(Marked(*v2), 0); // nothing marked unless asked
    for (const FillChange& change : plan->Changes) {
        const TStrPair& pair = *v2->GetTriggerString(change.Position);
        if (change.Kind == FillKind::Adapted) {
            // An adapted fill rewrites the stored translation's numbers to the new source, so it
            // equals "[fr] " + the new source.
            EXPECT_EQ(pair.Translation, "[fr] " + pair.SourceText);
        }
    }
}

TEST(Pretranslate, LeavesAnEntryEditedMeanwhileAlone)
{
    TempDir dir;
    auto project = ProjectOf(dir / "a.w3x", "STRING 1\r\n{\r\nVictory\r\n}\r\n");
    auto memory = TranslationMemory::Open(dir / "memory.sqlite");
    ASSERT_TRUE(memory);
    ASSERT_TRUE(
        (*memory)->AddUnits(std::vector{MemoryUnit{"Victory", "Victoire", "en", "fr", "b.w3x", "wts:0:1"}}));
    const PretranslateOptions options{.TargetLanguage = "fr"};
    auto plan = PlanPretranslation(**memory, UntranslatedEntries(*project), options);
    ASSERT_TRUE(plan);
    ASSERT_EQ(plan->Exact, 1);
    // The translation is edited after planning, while the plan still expects the entry to be
    // untranslated.
    project->GetTriggerString(0)->Translation = "Triomphe";
    // Applying checks each entry's current state, so the planned Victoire fill is dropped and 0
    // are applied.
    EXPECT_EQ(ApplyPretranslation(*project, *plan, options), 0);
    EXPECT_EQ(project->GetTriggerString(0)->Translation, "Triomphe");
}

} // namespace
} // namespace verdanis
