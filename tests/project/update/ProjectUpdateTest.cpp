// A project carried over to a new version of its map: by text, whatever the numbers and lines.
#include "project/update/ProjectUpdate.h"
#include "RefusedThreads.h"
#include "TestArchive.h"
#include "TestSupport.h"
#include "project/model/KtrProject.h"
#include "project/text/SimilarTexts.h"
#include "project/text/Utf8.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>

namespace verdanis {
namespace {

namespace fs = std::filesystem;
using test::ReadFileBytes;
using test::TempDir;
using test::WriteFileBytes;

using Entries = std::vector<std::pair<std::int32_t, std::string>>; // number, text

// Builds trigger-string file text: a UTF-8 byte order mark, then each entry as a "STRING n"
// header, an opening brace, the text and a closing brace, with CRLF breaks and a blank line after
// each entry. Entries are written in the order given, so a test decides the file order and the
// numbers, which need not be sorted.
std::string WtsOf(const Entries& entries)
{
    std::string wts = "\xEF\xBB\xBF";
    for (const auto& [number, text] : entries) {
        wts += "STRING " + std::to_string(number) + "\r\n{\r\n" + text + "\r\n}\r\n\r\n";
    }
    return wts;
}

std::string ScriptOf(const std::vector<std::string>& literals)
{
    std::string script = "function main takes nothing returns nothing\r\n";
    for (const std::string& literal : literals) {
        script += "call DisplayText(\"" + literal + "\")\r\n";
    }
    return script + "endfunction\r\n";
}

// The test archive holds only the trigger-string file and the script, under the names extraction
// reads them from.
void MakeMap(const fs::path& map, const std::string& wts, const std::string& script)
{
    test::MakeTestArchive(map, {{"war3map.wts", wts}, {"war3map.j", script}});
}

// Uses EXPECT rather than ASSERT so that a failed extraction still returns the project and the
// calling test goes on, failing on its own checks.
std::unique_ptr<TKtrProject> Extracted(const fs::path& map, const fs::path& projectFile)
{
    auto project = TKtrProject::NewProject(projectFile.string(), map.string());
    EXPECT_TRUE(project->ExtractStrings({}));
    return project;
}

// Passing marked as false models work that is present but not confirmed; the update keeps that
// mark apart from confirmed work.
void Translate(TStrPair& pair, std::string translation, bool marked = true)
{
    pair.Translation = std::move(translation);
    pair.SetTranslated(marked);
}

// Runs the update with default options. A failure is reported with its detail, and an empty
// UpdateResult is returned so the test can go on after it.
UpdateResult Update(const TKtrProject& old, const fs::path& map, const fs::path& projectFile)
{
    auto updated = UpdateProject(old, map.string(), projectFile.string(), {});
    EXPECT_TRUE(updated) << (updated ? "" : updated.error().Detail);
    return updated ? std::move(*updated) : UpdateResult{};
}

// Holds one entry's expected state, compared by position in ExpectEntries.
struct Expected
{
    std::string Source;
    std::string Translation;
    bool Translated;
};

// The size is asserted first, so indexing both sequences below stays in range; each entry is
// traced by its position.
void ExpectEntries(const std::deque<TStrPair>& list, const std::vector<Expected>& expected)
{
    ASSERT_EQ(list.size(), expected.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        SCOPED_TRACE("entry " + std::to_string(i));
        EXPECT_EQ(list[i].SourceText, expected[i].Source);
        EXPECT_EQ(list[i].Translation, expected[i].Translation);
        EXPECT_EQ(list[i].Translated(), expected[i].Translated);
    }
}

// ---- the fixture map, renumbered, with entries inserted, removed and edited ----

TEST(ProjectUpdate, FixtureVersionRenumberedWithInsertedRemovedAndEditedEntries)
{
    VERDANIS_REQUIRE_FIXTURE("maps/tribute-alliance/war3map.wts", "maps/tribute-alliance/war3map.j");
    TempDir dir;
    // The same script goes into both versions, so every script literal should come through as
    // kept.
    const std::string script = ReadFileBytes(test::Fixture("maps/tribute-alliance/war3map.j"));
    MakeMap(dir / "v1.w3x", ReadFileBytes(test::Fixture("maps/tribute-alliance/war3map.wts")), script);
    auto old = Extracted(dir / "v1.w3x", dir / "v1.ktr");
    // More than 500 entries gives the update a map of real size to search.
    ASSERT_GT(old->TriggerStringCount(), 500);
    old->BuildCount = 12;
    // Counts each source text, so the edited and removed texts can be checked to occur once. A
    // second copy of either would keep the work under its text and change the expected counts.
    std::map<std::string, std::int32_t> timesInOld;
    for (std::int32_t i = 0; i < old->TriggerStringCount(); ++i) {
        TStrPair& pair = *old->GetTriggerString(i);
        // Every entry gets a translation derived from its source and is marked, so any kept
        // entry's expected translation can be computed from its own text.
        Translate(pair, "[fr] " + pair.SourceText);
        ++timesInOld[pair.SourceText];
    }

    // The longest text, once in the map, gets a number changed; the first entry goes; two new ones
    // come; every number moves up by 1000.
    std::int32_t edited = 0;
    // Finds the longest text. The strict comparison keeps the earliest entry when lengths tie.
    for (std::int32_t i = 0; i < old->TriggerStringCount(); ++i) {
        if (old->GetTriggerString(i)->SourceText.size() > old->GetTriggerString(edited)->SourceText.size()) {
            edited = i;
        }
    }
    const std::string editedOld = old->GetTriggerString(edited)->SourceText;
    const std::string removedText = old->GetTriggerString(0)->SourceText;
    ASSERT_EQ(timesInOld[editedOld], 1);
    ASSERT_EQ(timesInOld[removedText], 1);
    // With more than 80 bytes, the three inserted characters are a small share of the text, which
    // the Similar outcome checked below relies on.
    ASSERT_GT(editedOld.size(), 80u);
    std::string editedNew = editedOld;
    // The insertion goes in the middle; for example, a 100-byte text gets " 25" at byte 50.
    editedNew.insert(editedNew.size() / 2, " 25");
    const std::string inserted1 = "A text the first version never had";
    const std::string inserted2 = "Zzz qqq";
    Entries next;
    // Starting at 1 drops entry 0. The first new text goes in before old entry 5 and the second at
    // the end, under numbers 9000 and 9001, while every other number rises by 1000.
    for (std::int32_t i = 1; i < old->TriggerStringCount(); ++i) {
        const TStrPair& pair = *old->GetTriggerString(i);
        if (i == 5) {
            next.emplace_back(9000, inserted1);
        }
        // The project's source text passes through AnsiToUtf8 before it is written into the new
        // file, so unchanged entries read back as the same SourceText and count as kept.
        next.emplace_back(pair.Index + 1000, AnsiToUtf8(i == edited ? editedNew : pair.SourceText));
    }
    next.emplace_back(9001, inserted2);
    MakeMap(dir / "v2.w3x", WtsOf(next), script);

    UpdateResult result = Update(*old, dir / "v2.w3x", dir / "v1.ktr");
    ASSERT_TRUE(result.Project);
    const TKtrProject& fresh = *result.Project;

    // One entry removed and two inserted gives one more entry than before.
    ASSERT_EQ(fresh.TriggerStringCount(), old->TriggerStringCount() + 1);
    for (std::int32_t i = 0; i < fresh.TriggerStringCount(); ++i) {
        const TStrPair& pair = *fresh.GetTriggerString(i);
        SCOPED_TRACE(pair.SourceText);
        // The new project follows the new file's order and numbers, so position i must carry the
        // number written at position i of next.
        EXPECT_EQ(pair.Index, next[static_cast<std::size_t>(i)].first);
        // New texts get their source as translation and stay unmarked, as a fresh extraction gives
        // them.
        if (pair.SourceText == inserted1 || pair.SourceText == inserted2) {
            EXPECT_EQ(pair.Translation, pair.SourceText);
            EXPECT_FALSE(pair.Translated());
        } else if (pair.SourceText == editedNew) {
            EXPECT_EQ(pair.Translation, "[fr] " + editedOld); // offered for review
            EXPECT_FALSE(pair.Translated());
        } else {
            EXPECT_EQ(pair.Translation, "[fr] " + pair.SourceText);
            EXPECT_TRUE(pair.Translated());
        }
    }
    // The script is the same: every literal kept as it was.
    ASSERT_EQ(fresh.ScriptLiteralCount(), old->ScriptLiteralCount());
    // The script is unchanged, so every literal counts as kept.
    EXPECT_EQ(result.ScriptLiterals.Kept, old->ScriptLiteralCount());

    // All but three entries are kept: the two inserted and the edited one. For example, with N old
    // entries the new project has N + 1, and N - 2 of them are kept.
    EXPECT_EQ(result.TriggerStrings.Kept, fresh.TriggerStringCount() - 3);
    EXPECT_EQ(result.TriggerStrings.Similar, 1);
    EXPECT_EQ(result.TriggerStrings.New, 2);
    EXPECT_EQ(result.TriggerStrings.Moved, 0);
    // The old text of the edited entry counts as gone even though its work was offered, together
    // with the removed first entry.
    EXPECT_EQ(result.TriggerStrings.Gone, 2);

    // The similar row comes first; the order of the two gone rows is not fixed here, so they are
    // compared as a set.
    ASSERT_EQ(result.Report.size(), 3u);
    EXPECT_EQ(result.Report[0].Change, UpdateChange::Similar);
    EXPECT_EQ(result.Report[0].OldSource, editedOld);
    EXPECT_EQ(result.Report[0].NewSource, editedNew);
    EXPECT_EQ(result.Report[0].Translation, "[fr] " + editedOld);
    std::set<std::string> gone;
    for (std::size_t i = 1; i < result.Report.size(); ++i) {
        EXPECT_EQ(result.Report[i].Change, UpdateChange::Gone);
        EXPECT_EQ(result.Report[i].NewSource, "");
        EXPECT_EQ(result.Report[i].Translation, "[fr] " + result.Report[i].OldSource);
        gone.insert(result.Report[i].OldSource);
    }
    EXPECT_EQ(gone, (std::set<std::string>{removedText, editedOld}));

    // The build count carries over, while the map and output files follow the new map and the
    // project file is the path given to the update.
    EXPECT_EQ(fresh.BuildCount, 12);
    EXPECT_EQ(fresh.MapFile, (dir / "v2.w3x").string());
    EXPECT_EQ(fresh.OutputFile, TKtrProject::DefaultOutputFile((dir / "v2.w3x").string()));
    EXPECT_EQ(fresh.ProjectFile, (dir / "v1.ktr").string());
}

// ---- small versions, each showing one rule ----

TEST(ProjectUpdate, DuplicatesTakeTheirWorkInOrderAndTheLastOneBeyond)
{
    TempDir dir;
    // Old has "Yes" three times: marked, unmarked and marked. New has it four times, with "No"
    // moved between them.
    MakeMap(dir / "v1.w3x", WtsOf({{1, "Yes"}, {2, "No"}, {3, "Yes"}, {4, "Yes"}}), ScriptOf({}));
    auto old = Extracted(dir / "v1.w3x", dir / "p.ktr");
    Translate(*old->GetTriggerString(0), "Oui");
    Translate(*old->GetTriggerString(1), "Non");
    Translate(*old->GetTriggerString(2), "Si", false);
    Translate(*old->GetTriggerString(3), "Ja");
    MakeMap(dir / "v2.w3x", WtsOf({{10, "Yes"}, {11, "Yes"}, {12, "No"}, {13, "Yes"}, {14, "Yes"}}),
            ScriptOf({}));

    UpdateResult result = Update(*old, dir / "v2.w3x", dir / "p.ktr");

    // Each "Yes" takes the old work of the same rank, and the unmarked state stays unmarked. The
    // fourth "Yes", beyond the old three, takes the last old one's work.
    ExpectEntries(result.Project->TriggerStrings(), {{"Yes", "Oui", true},
                                                     {"Yes", "Si", false},
                                                     {"No", "Non", true},
                                                     {"Yes", "Ja", true},
                                                     {"Yes", "Ja", true}});
    EXPECT_EQ(result.TriggerStrings.Kept, 5);
    EXPECT_EQ(result.TriggerStrings.Gone, 0);
    // Kept entries make no report rows, even when a duplicate borrows work.
    EXPECT_TRUE(result.Report.empty());
}

TEST(ProjectUpdate, TextMovedBetweenScriptAndTriggerStringsKeepsItsTranslationUnmarked)
{
    TempDir dir;
    // The texts swap lists between versions, and each moved text carries its translation into the
    // other list.
    MakeMap(dir / "v1.w3x", WtsOf({{1, "Defend the gate"}}), ScriptOf({"Victory!", "Defeat"}));
    auto old = Extracted(dir / "v1.w3x", dir / "p.ktr");
    Translate(*old->GetTriggerString(0), "Verteidigt das Tor");
    Translate(*old->GetScriptLiteral(0), "Sieg!");
    Translate(*old->GetScriptLiteral(1), "Niederlage");
    // "Victory!" leaves the script for the trigger strings; "Defend the gate" goes the other way.
    MakeMap(dir / "v2.w3x", WtsOf({{1, "Victory!"}}), ScriptOf({"Defeat", "Defend the gate"}));

    UpdateResult result = Update(*old, dir / "v2.w3x", dir / "p.ktr");

    // A moved text keeps its translation but loses its mark, which a kept entry keeps.
    ExpectEntries(result.Project->TriggerStrings(), {{"Victory!", "Sieg!", false}});
    ExpectEntries(result.Project->ScriptLiterals(),
                  {{"Defeat", "Niederlage", true}, {"Defend the gate", "Verteidigt das Tor", false}});
    EXPECT_EQ(result.TriggerStrings.Moved, 1);
    EXPECT_EQ(result.ScriptLiterals.Moved, 1);
    EXPECT_EQ(result.ScriptLiterals.Kept, 1);
    EXPECT_EQ(result.TriggerStrings.Gone + result.ScriptLiterals.Gone, 0);
    ASSERT_EQ(result.Report.size(), 2u);
    const UpdateRow& moved = result.Report[0];
    EXPECT_EQ(moved.Change, UpdateChange::Moved);
    EXPECT_EQ(moved.List, EntryList::TriggerStrings);
    EXPECT_EQ(moved.Position, 0);
    EXPECT_EQ(moved.Index, 1);
    EXPECT_EQ(moved.OldSource, "Victory!");
    EXPECT_EQ(moved.NewSource, "Victory!");
    EXPECT_EQ(moved.Translation, "Sieg!");
    EXPECT_EQ(result.Report[1].List, EntryList::ScriptLiterals);
    EXPECT_EQ(result.Report[1].Line, 3);
}

TEST(ProjectUpdate, EditedTextsGetTheMostSimilarTranslatedTextOfTheirOwnList)
{
    TempDir dir;
    const std::string tooltip = "Hurls a bolt of lightning that deals 75 damage to up to 4 targets.";
    const std::string untouched = "Summons a water elemental that lasts 60 seconds and attacks nearby foes.";
    const std::string scriptOnly = "Restores 200 mana to the caster over ten seconds of channelling.";
    // The tooltip and "Level 1" are translated, the untouched text is not, and the script literal
    // is translated in the script list only.
    MakeMap(dir / "v1.w3x", WtsOf({{1, tooltip}, {2, "Level 1"}, {3, untouched}}), ScriptOf({scriptOnly}));
    auto old = Extracted(dir / "v1.w3x", dir / "p.ktr");
    Translate(*old->GetTriggerString(0),
              "Schleudert einen Blitz, der 75 Schaden an bis zu 4 Zielen verursacht.");
    Translate(*old->GetTriggerString(1), "Stufe 1");
    Translate(*old->GetScriptLiteral(0), "Stellt 200 Mana wieder her.");
    // untouched stays as extracted: nothing of it may be offered.
    const std::string tooltip2 = "Hurls a bolt of lightning that deals 90 damage to up to 5 targets.";
    const std::string untouched2 = "Summons a water elemental that lasts 75 seconds and attacks nearby foes.";
    const std::string scriptOnly2 = "Restores 250 mana to the caster over ten seconds of channelling.";
    MakeMap(dir / "v2.w3x", WtsOf({{4, tooltip2}, {5, "Level 2"}, {6, untouched2}, {7, scriptOnly2}}),
            ScriptOf({}));

    UpdateResult result = Update(*old, dir / "v2.w3x", dir / "p.ktr");

    // The tooltip's two changed numbers each appear once in the translation and are replaced
    // there, so it is adapted. "Level 2" is not similar enough to "Level 1". The untouched text
    // had no work to offer. The script text is now a trigger string, and similar texts are
    // searched within the same list only.
    ExpectEntries(result.Project->TriggerStrings(),
                  {{tooltip2, "Schleudert einen Blitz, der 90 Schaden an bis zu 5 Zielen verursacht.",
                    false},                       // adapted
                   {"Level 2", "Level 2", false}, // too short to tell apart from another level's text
                   {untouched2, untouched2, false},
                   {scriptOnly2, scriptOnly2, false}}); // similar texts are looked for in the same list only
    EXPECT_EQ(result.TriggerStrings.Similar, 1);
    EXPECT_EQ(result.TriggerStrings.Adapted, 1);
    EXPECT_EQ(result.TriggerStrings.New, 3);
    // Gone counts all three old trigger strings, since none kept its text.
    EXPECT_EQ(result.TriggerStrings.Gone, 3);
    EXPECT_EQ(result.ScriptLiterals.Gone, 1);
    ASSERT_FALSE(result.Report.empty());
    EXPECT_TRUE(result.Report[0].Adapted);
}

// Entries carried by their text and entries given a similar text's work are told apart at different
// times; the report still lists them in list order.
TEST(ProjectUpdate, ReportListsMovedAndSimilarEntriesInListOrder)
{
    TempDir dir;
    const std::string bolt = "Hurls a bolt of lightning that deals 75 damage to up to 4 targets.";
    const std::string elemental = "Summons a water elemental that lasts 60 seconds and attacks nearby foes.";
    // Two long texts to edit, and two script literals that will move into the trigger strings.
    MakeMap(dir / "v1.w3x", WtsOf({{1, bolt}, {2, elemental}}), ScriptOf({"Victory!", "Defeat"}));
    auto old = Extracted(dir / "v1.w3x", dir / "p.ktr");
    Translate(*old->GetTriggerString(0),
              "Schleudert einen Blitz, der 75 Schaden an bis zu 4 Zielen verursacht.");
    Translate(*old->GetTriggerString(1), "Beschwört einen Wasserelementar, der 60 Sekunden bleibt.");
    Translate(*old->GetScriptLiteral(0), "Sieg!");
    Translate(*old->GetScriptLiteral(1), "Niederlage");
    const std::string bolt2 = "Hurls a bolt of lightning that deals 90 damage to up to 4 targets.";
    const std::string elemental2 = "Summons a water elemental that lasts 70 seconds and attacks nearby foes.";
    // The new trigger strings mix two edits, two moves, a new text and a second copy of the first
    // edit.
    MakeMap(
        dir / "v2.w3x",
        WtsOf({{1, bolt2}, {2, "Victory!"}, {3, elemental2}, {4, "Defeat"}, {5, "Brand new"}, {6, bolt2}}),
        ScriptOf({}));

    UpdateResult result = Update(*old, dir / "v2.w3x", dir / "p.ktr");

    // Rows follow the new list's positions whatever kind of match made them. The new text at
    // position 4 has no row, and the gone rows come last with their positions in the old list.
    const std::vector<std::pair<UpdateChange, std::int32_t>> expected{
        {UpdateChange::Similar, 0}, {UpdateChange::Moved, 1},   {UpdateChange::Similar, 2},
        {UpdateChange::Moved, 3},   {UpdateChange::Similar, 5}, {UpdateChange::Gone, 0},
        {UpdateChange::Gone, 1}};
    ASSERT_EQ(result.Report.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        EXPECT_EQ(result.Report[i].Change, expected[i].first);
        EXPECT_EQ(result.Report[i].Position, expected[i].second);
        EXPECT_EQ(result.Report[i].List, EntryList::TriggerStrings);
    }
    EXPECT_EQ(result.Report[1].Translation, "Sieg!");
    EXPECT_EQ(result.Report[3].Translation, "Niederlage");
    // A text twice in the new version is searched once and given the same work both times.
    EXPECT_EQ(result.Report[4].OldSource, bolt);
    // The second copy of bolt2 is matched to the same old bolt text and given the same translation
    // as the first.
    EXPECT_EQ(result.Report[4].Translation, result.Report[0].Translation);
    EXPECT_EQ(result.TriggerStrings.Similar, 3);
    EXPECT_EQ(result.TriggerStrings.Moved, 2);
    EXPECT_EQ(result.TriggerStrings.New, 1);
}

// The old texts are indexed and the new ones searched on second threads; where the system gives no
// thread, the same work is done on the calling thread and the update comes out the same.
TEST(ProjectUpdate, UpdateWithoutThreadsGivesWhatItGivesWithThem)
{
    TempDir dir;
    // Seven place names cycle through the generated texts, so many texts share long runs and
    // candidate matches are many.
    const std::vector<std::string> places{"northern", "eastern", "river", "mountain",
                                          "desert",   "harbour", "forest"};
    auto text = [&](int i, int archers) {
        return "Tower " + std::to_string(i) + " guards the " +
               places[static_cast<std::size_t>(i) % places.size()] + " pass with " + std::to_string(archers) +
               " archers and a captain of the watch.";
    };
    Entries v1;
    Entries v2;
    std::vector<std::string> script1;
    std::vector<std::string> script2;
    for (int i = 0; i < 120; ++i) {
        v1.emplace_back(i, text(i, 10 + i));
        // Every ninth text, starting at i = 4, stays the same; all the others get 10 more archers.
        // For example, i = 0 goes from 10 to 20 archers.
        v2.emplace_back(i + 500, i % 9 == 4 ? text(i, 10 + i) : text(i, 20 + i)); // most edited
        script1.push_back("Wave " + std::to_string(i) + " of the siege comes from the " +
                          places[static_cast<std::size_t>(i) % places.size()] + " gate");
        // Every script literal is edited by one letter ("gate" to "gates").
        script2.push_back("Wave " + std::to_string(i) + " of the siege comes from the " +
                          places[static_cast<std::size_t>(i) % places.size()] + " gates");
    }
    v2.emplace_back(9000, "A text the first version never had");
    MakeMap(dir / "v1.w3x", WtsOf(v1), ScriptOf(script1));
    MakeMap(dir / "v2.w3x", WtsOf(v2), ScriptOf(script2));
    auto old = Extracted(dir / "v1.w3x", dir / "p.ktr");
    for (const EntryList list : {EntryList::TriggerStrings, EntryList::ScriptLiterals}) {
        const std::int32_t count =
            list == EntryList::TriggerStrings ? old->TriggerStringCount() : old->ScriptLiteralCount();
        for (std::int32_t i = 0; i < count; ++i) {
            TStrPair& pair = *old->GetEntry(list, i);
            // Every third entry of each list, starting at the first, keeps its translation
            // unmarked, so marked and unmarked work both pass through the search.
            Translate(pair, "[de] " + pair.SourceText, i % 3 != 0);
        }
    }

    const UpdateResult threaded = Update(*old, dir / "v2.w3x", dir / "p.ktr");
    // While refused is in scope, the second update runs with thread requests refused, and
    // Refused() counts how many were made.
    test::RefusedThreads refused;
    const UpdateResult alone = Update(*old, dir / "v2.w3x", dir / "p.ktr");
    // Both the indexing and the search asked for a thread.
    EXPECT_GE(refused.Refused(), 2);

    ASSERT_TRUE(threaded.Project && alone.Project);
    // Both lists must find many similar texts, so the comparison below covers searches that found
    // something, not just empty results.
    EXPECT_GT(threaded.TriggerStrings.Similar, 64);
    EXPECT_GT(threaded.ScriptLiterals.Similar, 64);
    for (const EntryList list : {EntryList::TriggerStrings, EntryList::ScriptLiterals}) {
        const std::deque<TStrPair>& expected = list == EntryList::TriggerStrings
                                                   ? threaded.Project->TriggerStrings()
                                                   : threaded.Project->ScriptLiterals();
        const std::deque<TStrPair>& actual = list == EntryList::TriggerStrings
                                                 ? alone.Project->TriggerStrings()
                                                 : alone.Project->ScriptLiterals();
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < actual.size(); ++i) {
            SCOPED_TRACE(actual[i].SourceText);
            EXPECT_EQ(actual[i].Translation, expected[i].Translation);
            EXPECT_EQ(actual[i].Translated(), expected[i].Translated());
        }
    }
    // All six counters of each list are compared as one tuple.
    for (const auto& [a, b] : {std::pair{&threaded.TriggerStrings, &alone.TriggerStrings},
                               std::pair{&threaded.ScriptLiterals, &alone.ScriptLiterals}}) {
        EXPECT_EQ(std::tie(a->Kept, a->Moved, a->Similar, a->Adapted, a->New, a->Gone),
                  std::tie(b->Kept, b->Moved, b->Similar, b->Adapted, b->New, b->Gone));
    }
    // Report rows must match in order and in every field, so the search done on the calling thread
    // must pick the same matches as the threaded one.
    ASSERT_EQ(alone.Report.size(), threaded.Report.size());
    for (std::size_t i = 0; i < alone.Report.size(); ++i) {
        const UpdateRow& a = alone.Report[i];
        const UpdateRow& b = threaded.Report[i];
        SCOPED_TRACE("row " + std::to_string(i));
        EXPECT_EQ(std::tie(a.Change, a.List, a.Position, a.Line, a.Index, a.OldSource, a.NewSource,
                           a.Translation, a.Adapted),
                  std::tie(b.Change, b.List, b.Position, b.Line, b.Index, b.OldSource, b.NewSource,
                           b.Translation, b.Adapted));
    }
}

// Only numbers or colour codes changed: the new ones go into the translation where each has one place.
TEST(ProjectUpdate, SimilarTextsDifferingInNumbersOrColoursAreAdaptedWhereThePlaceIsClear)
{
    TempDir dir;
    // Only the colour code differs between the versions of this text, and the translation holds
    // that code once.
    const std::string colour = "|cffff0000Fire Nova|r deals heavy damage to every enemy around the hero.";
    // Here the number changes, but the translation writes it as a word, so no place for the new
    // number is found.
    const std::string written = "Grants the hero 3 extra lives for the rest of this difficult game.";
    MakeMap(dir / "v1.w3x", WtsOf({{1, colour}, {2, written}}), ScriptOf({}));
    auto old = Extracted(dir / "v1.w3x", dir / "p.ktr");
    Translate(*old->GetTriggerString(0), "|cffff0000Nova de feu|r inflige de lourds dégâts autour du héros.");
    Translate(*old->GetTriggerString(1), "Donne au héros trois vies de plus pour le reste de la partie.");
    const std::string colour2 = "|cff00ff00Fire Nova|r deals heavy damage to every enemy around the hero.";
    const std::string written2 = "Grants the hero 4 extra lives for the rest of this difficult game.";
    MakeMap(dir / "v2.w3x", WtsOf({{1, colour2}, {2, written2}}), ScriptOf({}));

    UpdateResult result = Update(*old, dir / "v2.w3x", dir / "p.ktr");

    // The colour code is replaced in the translation. The other translation is offered unchanged
    // and unmarked.
    ExpectEntries(result.Project->TriggerStrings(),
                  {{colour2, "|cff00ff00Nova de feu|r inflige de lourds dégâts autour du héros.", false},
                   {written2, "Donne au héros trois vies de plus pour le reste de la partie.", false}});
    EXPECT_EQ(result.TriggerStrings.Similar, 2);
    EXPECT_EQ(result.TriggerStrings.Adapted, 1);
    ASSERT_EQ(result.Report.size(), 4u); // two similar, two gone
    EXPECT_TRUE(result.Report[0].Adapted);
    EXPECT_FALSE(result.Report[1].Adapted);
}

TEST(ProjectUpdate, EmptyOldProjectGivesWhatCreateGives)
{
    TempDir dir;
    MakeMap(dir / "v2.w3x", WtsOf({{3, "One"}, {4, "Two"}}), ScriptOf({"Three"}));
    // A default-constructed project has no entries, so everything in the new map is new.
    TKtrProject old;
    old.BuildCount = 7;

    UpdateResult result = Update(old, dir / "v2.w3x", dir / "p.ktr");
    auto created = Extracted(dir / "v2.w3x", dir / "p.ktr");

    ExpectEntries(result.Project->TriggerStrings(), {{"One", "One", false}, {"Two", "Two", false}});
    ExpectEntries(result.Project->ScriptLiterals(), {{"Three", "Three", false}});
    // Numbers and lines match a fresh extraction of the same map, so an update from nothing equals
    // creating the project.
    for (std::int32_t i = 0; i < created->TriggerStringCount(); ++i) {
        EXPECT_EQ(result.Project->GetTriggerString(i)->Index, created->GetTriggerString(i)->Index);
        EXPECT_EQ(result.Project->GetTriggerString(i)->Line, created->GetTriggerString(i)->Line);
    }
    EXPECT_EQ(result.Project->GetScriptLiteral(0)->Line, created->GetScriptLiteral(0)->Line);
    EXPECT_EQ(result.TriggerStrings.New, 2);
    EXPECT_EQ(result.ScriptLiterals.New, 1);
    // The build count comes from the old project even though it has no entries.
    EXPECT_EQ(result.Project->BuildCount, 7);
    // New entries make no report rows.
    EXPECT_TRUE(result.Report.empty());
}

TEST(ProjectUpdate, NewMapThatIsNoArchiveIsReported)
{
    TempDir dir;
    // A file that is not an archive makes UpdateProject return an error value rather than a
    // project.
    WriteFileBytes(dir / "v2.w3x", "not a map");
    TKtrProject old;
    auto updated = UpdateProject(old, (dir / "v2.w3x").string(), (dir / "p.ktr").string(), {});
    ASSERT_FALSE(updated);
    EXPECT_EQ(updated.error().Code, ProjectErrorCode::MapNotArchive);
}

// ---- reading the old project without its map ----

enum class Replacement
{
    InPlace, // written into the same file: same name, same creation time
    NewFile, // another file renamed over it
    Removed  // the old map is gone and the new version lies elsewhere
};

class OldProjectWithoutItsMap : public testing::TestWithParam<Replacement>
{
};

// The old project is saved with work in both lists; then its map is replaced or removed before the
// project is read again.
TEST_P(OldProjectWithoutItsMap, IsReadForAnUpdateAndItsWorkCarried)
{
    TempDir dir;
    const fs::path map = dir / "map.w3x";
    MakeMap(map, WtsOf({{1, "Footman"}, {2, "Knight"}}), ScriptOf({"Hello"}));
    auto old = Extracted(map, dir / "p.ktr");
    Translate(*old->GetTriggerString(0), "Fantassin");
    Translate(*old->GetScriptLiteral(0), "Bonjour");
    old->BuildCount = 3;
    ASSERT_TRUE(old->SaveToFile());
    // The saved bytes are kept to show later that the update never writes the old project file.
    const std::string projectBytes = ReadFileBytes(dir / "p.ktr");

    const fs::path made = dir / "made.w3x";
    // The new version drops "Knight", adds "Archer" and keeps "Footman" and "Hello".
    MakeMap(made, WtsOf({{7, "Archer"}, {8, "Footman"}}), ScriptOf({"Hello"}));
    fs::path newMap = map;
    switch (GetParam()) {
    case Replacement::InPlace:
        WriteFileBytes(map, ReadFileBytes(made));
        break;
    case Replacement::NewFile:
        fs::rename(made, map);
        break;
    case Replacement::Removed:
        fs::remove(map);
        newMap = made;
        break;
    }

    // Skipping the map check lets the project open whatever became of its map, and its MapFile
    // still names the old path.
    auto reread = TKtrProject::OpenProject((dir / "p.ktr").string(), MapCheck::Skipped);
    ASSERT_TRUE(reread) << static_cast<int>(reread.error().Code);
    EXPECT_EQ((*reread)->MapFile, map.string());
    EXPECT_EQ((*reread)->BuildCount, 3);
    UpdateResult result = Update(**reread, newMap, dir / "p.ktr");

    // "Footman" keeps its marked work under its new number, and "Archer" comes in as new.
    ExpectEntries(result.Project->TriggerStrings(),
                  {{"Archer", "Archer", false}, {"Footman", "Fantassin", true}});
    ExpectEntries(result.Project->ScriptLiterals(), {{"Hello", "Bonjour", true}});
    EXPECT_EQ(result.TriggerStrings.Gone, 1);
    EXPECT_EQ(ReadFileBytes(dir / "p.ktr"), projectBytes); // the old project is only read
    // Only when the map is gone is an open with the default check expected to fail, with
    // MapMissing.
    if (GetParam() == Replacement::Removed) {
        auto opened = TKtrProject::OpenProject((dir / "p.ktr").string());
        ASSERT_FALSE(opened);
        EXPECT_EQ(opened.error().Code, ProjectErrorCode::MapMissing);
    }
}

INSTANTIATE_TEST_SUITE_P(Replacements, OldProjectWithoutItsMap,
                         testing::Values(Replacement::InPlace, Replacement::NewFile, Replacement::Removed));

TEST(OldProjectWithoutItsMapRead, DamagedFileIsStillRefused)
{
    TempDir dir;
    const fs::path map = dir / "map.w3x";
    MakeMap(map, WtsOf({{1, "Footman"}}), ScriptOf({}));
    auto old = Extracted(map, dir / "p.ktr");
    ASSERT_TRUE(old->SaveToFile());
    const std::string bytes = ReadFileBytes(dir / "p.ktr");
    fs::remove(map);
    // Three damaged contents: three bytes cut from the end, one byte added, and a two-byte file.
    // Each must be refused with ProjectDamaged even though the map check is skipped.
    for (const std::string& damaged :
         {bytes.substr(0, bytes.size() - 3), bytes + "x", std::string("\x01\x02", 2)}) {
        WriteFileBytes(dir / "p.ktr", damaged);
        auto reread = TKtrProject::OpenProject((dir / "p.ktr").string(), MapCheck::Skipped);
        ASSERT_FALSE(reread);
        EXPECT_EQ(reread.error().Code, ProjectErrorCode::ProjectDamaged);
    }
}

// ---- the similarity measure and its index ----

struct SimilarityCase
{
    const char* a;
    const char* b;
    bool similar;
};

TEST(TextSimilarity, TellsEditedTextsFromOtherTexts)
{
    // The cases pair edited texts with texts that only look alike in form; short texts differing
    // in one word or digit fall below the threshold. Two empty texts count as similar.
    const std::vector<SimilarityCase> cases{
        {"Deals 50 damage to enemy units within 300 range of the caster.",
         "Deals 65 damage to enemy units within 300 range of the caster.", true},
        {"|cffffcc00Chain Lightning|r - Level 3", "|cffffcc00Chain Lightning|r - Level 4", true},
        {"Choose your hero", "Choose your heroes", true},
        {"Level 1", "Level 2", false},
        {"Yes", "No", false},
        {"Defend the gate until dawn", "Attack the western camp", false},
        {"", "", true},
    };
    for (const SimilarityCase& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " | " + c.b);
        const double score = TextSimilarity(c.a, c.b);
        EXPECT_EQ(score >= kSimilarTextThreshold, c.similar) << score;
        // The score must not depend on which text comes first.
        EXPECT_DOUBLE_EQ(score, TextSimilarity(c.b, c.a));
    }
    EXPECT_DOUBLE_EQ(TextSimilarity("same text", "same text"), 1.0);
    // Identical texts score 1, and texts with no character in common score 0.
    EXPECT_DOUBLE_EQ(TextSimilarity("abc", "xyz"), 0.0);
}

// The index looks at few texts; it must still find what a comparison with every text finds.
TEST(SimilarTextIndex, FindsWhatComparingWithEveryTextFinds)
{
    // A fixed seed makes every run draw the same texts and edits.
    std::mt19937 random(12345);
    // A small alphabet of eight letters and a space makes random texts share many characters, so
    // many scores sit near the thresholds.
    const std::string alphabet = "abcdefgh ";
    auto randomText = [&](std::size_t length) {
        std::string text;
        for (std::size_t i = 0; i < length; ++i) {
            text += alphabet[random() % alphabet.size()];
        }
        return text;
    };
    auto mutated = [&](std::string text, int edits) {
        for (int e = 0; e < edits && !text.empty(); ++e) {
            text[random() % text.size()] = alphabet[random() % alphabet.size()];
        }
        return text;
    };
    std::vector<std::string> stored;
    for (int i = 0; i < 200; ++i) {
        // 200 stored texts, each 5 to 64 characters long.
        stored.push_back(randomText(5 + random() % 60));
    }
    const std::vector<double> thresholds{0.5, 0.8, 0.9, 0.95};
    std::vector<SimilarTextIndex> indexes;
    for (double threshold : thresholds) {
        // One index is built per threshold over the same stored texts.
        indexes.emplace_back(std::vector<std::string_view>(stored.begin(), stored.end()), threshold);
    }
    // Buffers of the caller's, shared by all the indexes in turn, as two threads' searches use them.
    SimilarTextIndex::Buffers buffers;
    for (int probe = 0; probe < 150; ++probe) {
        // Every third probe is a fresh random text; the others copy a stored text with probe % 5
        // overwritten characters. With zero edits the probe is an exact copy, and an overwrite may
        // put back the same character.
        const std::string text = probe % 3 == 0 ? randomText(5 + random() % 60)
                                                : mutated(stored[random() % stored.size()], probe % 5);
        std::vector<double> scores;
        for (const std::string& other : stored) {
            scores.push_back(TextSimilarity(text, other));
        }
        for (std::size_t t = 0; t < thresholds.size(); ++t) {
            // The brute-force answer is the highest score at or above the threshold, with a
            // tolerance of 1e-9. The strict comparison keeps the earliest text on ties, so the
            // index must break ties the same way.
            std::optional<std::size_t> best;
            double bestScore = 0;
            for (std::size_t i = 0; i < stored.size(); ++i) {
                if (scores[i] >= thresholds[t] - 1e-9 && scores[i] > bestScore) {
                    best = i;
                    bestScore = scores[i];
                }
            }
            SCOPED_TRACE(text + " at " + std::to_string(thresholds[t]));
            EXPECT_EQ(indexes[t].MostSimilar(text), best);
            // The call with caller-owned buffers must give the same answer as the one without.
            EXPECT_EQ(indexes[t].MostSimilar(text, buffers), best);
        }
    }
}

} // namespace
} // namespace verdanis
