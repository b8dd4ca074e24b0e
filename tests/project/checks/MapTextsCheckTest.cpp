// A build refuses a map whose trigger strings are no longer the project's: a map overwritten in
// place keeps its name (and often its creation time), so only its texts tell.
#include "project/checks/MapTextsCheck.h"
#include "TestArchive.h"
#include "TestSupport.h"
#include "project/model/KtrProject.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

namespace verdanis {
namespace {

namespace fs = std::filesystem;
using test::ReadFileBytes;
using test::TempDir;

// Returns a fixture file's bytes unchanged, so line endings and encoding stay exactly as the map
// holds them.
std::string FixtureText(const char* relative)
{
    return ReadFileBytes(test::Fixture(relative));
}

// Adds 1000 to the number of every "STRING n" header, as an editor's renumbering does.
std::string Renumbered(const std::string& wts)
{
    std::string out;
    std::size_t at = 0;
    // Each pass finds the next "STRING " header, copies everything from the last stop through the
    // header, then writes its number raised by 1000. The text after the last header is appended on
    // return.
    for (std::size_t found; (found = wts.find("STRING ", at)) != std::string::npos;) {
        std::size_t digits = found + 7;
        std::size_t end = digits;
        while (end < wts.size() && std::isdigit(static_cast<unsigned char>(wts[end]))) {
            ++end;
        }
        out += wts.substr(at, digits - at);
        // The digits start 7 bytes past the header's start, just after "STRING ". For "STRING 3"
        // the number read is 3 and "1003" is written, so the header becomes "STRING 1003".
        out += std::to_string(std::stoi(wts.substr(digits, end - digits)) + 1000);
        at = end;
    }
    return out + wts.substr(at);
}

// The second block's text with one more word at its start.
std::string Edited(const std::string& wts)
{
    std::string out = wts;
    // The inner find gives the first "{\r\n"; searching again from one byte later finds the second
    // block's opening, and 3 bytes past it is where that block's text begins.
    const std::size_t second = out.find("{\r\n", out.find("{\r\n") + 1);
    return out.insert(second + 3, "New ");
}

// The first entry taken out.
std::string FirstRemoved(const std::string& wts)
{
    const std::size_t first = wts.find("STRING ");
    const std::size_t second = wts.find("STRING ", first + 1);
    // Keeps everything before the first header and everything from the second header on, so the
    // whole first entry, header and block alike, is dropped.
    return wts.substr(0, first) + wts.substr(second);
}

// One way of overwriting the map in place, with whether the build must refuse the result.
struct ReplacementCase
{
    const char* name;
    // The replacement's war3map.wts and war3map.j, given the first map's.
    std::function<std::pair<std::string, std::string>(const std::string&, const std::string&)> replace;
    // True means the build must fail with MapTextsChanged, leave no output and leave the map's
    // bytes alone.
    bool refused;
    const char* needs = ""; // a further fixture the replacement is made of
};
// Lets gtest print a case by its name in failure messages.
void PrintTo(const ReplacementCase& c, std::ostream* os)
{
    *os << c.name;
}

class MapReplacedInPlace : public testing::TestWithParam<ReplacementCase>
{
};

TEST_P(MapReplacedInPlace, BuildWritesNothingIntoAMapWhoseTextsAreNotTheProjects)
{
    // The needs entry is empty for cases made only from the first map's own files.
    VERDANIS_REQUIRE_FIXTURE("maps/tribute-alliance/war3map.wts", "maps/tribute-alliance/war3map.j",
                             GetParam().needs);
    TempDir dir;
    const fs::path map = dir / "map.w3x";
    const fs::path output = dir / "map_localize.w3x";
    const std::string wts = FixtureText("maps/tribute-alliance/war3map.wts");
    const std::string script = FixtureText("maps/tribute-alliance/war3map.j");
    test::MakeTestArchive(map, {{"war3map.wts", wts}, {"war3map.j", script}});
    // The project is made against the first map and extracted from it before any replacement, so
    // its entries are that map's trigger strings.
    auto project = TKtrProject::NewProject((dir / "map.ktr").string(), map.string());
    project->OutputFile = output.string();
    ASSERT_TRUE(project->ExtractStrings({}));
    // Every trigger string gets a translation and is marked translated, so a build that goes ahead
    // has something to write.
    for (std::int32_t i = 0; i < project->TriggerStringCount(); ++i) {
        TStrPair* pair = project->GetTriggerString(i);
        pair->Translation = "[fr] " + pair->SourceText;
        pair->SetTranslated(true);
    }

    // The replacement is written into the same file, as a copy over it does: same name, same inode.
    const auto [newWts, newScript] = GetParam().replace(wts, script);
    const fs::path made = dir / "made.w3x";
    // The replacement is packed at another path and only its bytes are copied over the map.
    test::MakeTestArchive(made, {{"war3map.wts", newWts}, {"war3map.j", newScript}});
    const std::string replacement = ReadFileBytes(made);
    {
        // Opening with in, out and trunc empties the existing file and writes into it, rather than
        // putting a new file in its place.
        std::ofstream overwrite(map, std::ios::binary | std::ios::in | std::ios::out | std::ios::trunc);
        overwrite << replacement;
    }

    auto built = project->BuildLocalizedMap({});

    // Only SameMapAgain and ScriptEditedOnly build: a changed script with unchanged trigger
    // strings does not count as changed texts.
    if (!GetParam().refused) {
        ASSERT_TRUE(built) << built.error().Detail;
        EXPECT_TRUE(fs::exists(output));
        return;
    }
    ASSERT_FALSE(built);
    EXPECT_EQ(built.error().Code, ProjectErrorCode::MapTextsChanged);
    EXPECT_EQ(built.error().Path, map.string());
    EXPECT_FALSE(built.error().Detail.empty());
    EXPECT_FALSE(fs::exists(output));
    // The map still holds exactly the replacement's bytes, so the refused build wrote nothing into
    // it.
    EXPECT_EQ(ReadFileBytes(map), replacement);
    EXPECT_EQ(project->BuildCount, 1); // a refused run is no build
}

// The last argument names each instance after its case.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, MapReplacedInPlace,
    testing::Values(
        ReplacementCase{"SameMapAgain",
                        [](auto& w, auto& j) {
                            return std::pair{w, j};
                        },
                        false},
        ReplacementCase{
            "OtherMap",
            [](auto&, auto&) {
                // Both files come from another fixture map, which the case's needs entry requires.
                return std::pair{FixtureText("maps/xlhs/war3map.wts"), FixtureText("maps/xlhs/war3map.j")};
            },
            true, "maps/xlhs"},
        ReplacementCase{"OneTextEdited",
                        [](auto& w, auto& j) {
                            return std::pair{Edited(w), j};
                        },
                        true},
        ReplacementCase{"Renumbered",
                        [](auto& w, auto& j) {
                            return std::pair{Renumbered(w), j};
                        },
                        true},
        ReplacementCase{"EntryRemoved",
                        [](auto& w, auto& j) {
                            return std::pair{FirstRemoved(w), j};
                        },
                        true},
        ReplacementCase{"ScriptEditedOnly",
                        [](auto& w, auto& j) {
                            // Prepends a comment line to the script and keeps the trigger strings
                            // byte for byte.
                            return std::pair{w, "// new first line\r\n" + j};
                        },
                        false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MapTextsCheck, ComparesWithTheMapsTriggerStringsAsExtractionReadsThem)
{
    TempDir dir;
    const fs::path map = dir / "map.w3x";
    // The map holds only a war3map.wts with two entries, numbered 3 and 7, the second spanning two
    // lines.
    test::MakeTestArchive(
        map, {{"war3map.wts", "STRING 3\r\n{\r\nOne\r\n}\r\nSTRING 7\r\n{\r\nTwo\r\nlines\r\n}\r\n"}});
    // The first field and the translations match nothing in the map and still pass, so only the
    // numbers and source texts are compared; the second text keeps the "\r\n" its block holds.
    const std::deque<TStrPair> same{{1, 3, "One", "Un"}, {-1, 7, "Two\r\nlines", "x"}};
    EXPECT_TRUE(CheckMapTexts(map.string(), same));

    // Each list differs in one way: entry 7 numbered 8, its line break written as "\n" alone,
    // entry 7 left out, or no entries at all; every one is refused.
    const std::deque<TStrPair> otherNumber{{1, 3, "One", "Un"}, {1, 8, "Two\r\nlines", "x"}};
    const std::deque<TStrPair> otherText{{1, 3, "One", "Un"}, {1, 7, "Two\nlines", "x"}};
    const std::deque<TStrPair> fewer{{1, 3, "One", "Un"}};
    const std::deque<TStrPair> none;
    for (const auto* project : {&otherNumber, &otherText, &fewer, &none}) {
        auto checked = CheckMapTexts(map.string(), *project);
        ASSERT_FALSE(checked);
        EXPECT_EQ(checked.error().Code, ProjectErrorCode::MapTextsChanged);
    }

    // A path with no file gives MapMissing rather than MapTextsChanged.
    auto missing = CheckMapTexts((dir / "gone.w3x").string(), same);
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().Code, ProjectErrorCode::MapMissing);
}

} // namespace
} // namespace verdanis
