// Real maps built the way a user builds them: every text translated (wrapped in brackets), the copy
// read back through StormLib, then protected and read back again.
#include "TestArchive.h"
#include "TestSupport.h"
#include "project/model/KtrProject.h"
#include "project/text/CodePage.h"
#include "project/text/Utf8.h"
#include "script/ScriptOutsideLiterals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace verdanis {
namespace {

namespace fs = std::filesystem;
using test::ArchivedFile;
using test::ArchiveKey;
using test::KeyOf;
using test::ReadArchivedFile;

// One parametrised case: a fixture map and the number of trigger strings that extraction must find
// in it.
struct RealMap
{
    // Gives both the printed case name and the test name suffix, through PrintTo and the naming
    // lambda of the instantiation.
    const char* name;
    const char* path; // an archive, or a folder packed into one
    // Compared with the size of TriggerStrings() after extraction, before anything is translated.
    std::size_t triggerStrings;
};
// Lets gtest print a failing case by its name rather than as the raw bytes of the struct.
void PrintTo(const RealMap& c, std::ostream* os)
{
    *os << c.name;
}

// Files that protection must remove from the built map; after ProtectMap each must be unreadable,
// and any untouched input file with one of these keys must be gone from the protected map.
const char* const kProtectedAway[] = {"(attributes)", "war3map.wtg",      "war3map.wct",
                                      "war3map.w3c",  "war3map.w3r",      "war3map.w3s",
                                      "war3map.imp",  "war3mapUnits.doo", "(listfile)"};

class RealMapBuild : public testing::TestWithParam<RealMap>
{
protected:
    // The ANSI code page is set to UTF-8 for the whole test and reset in TearDown, so that the
    // setting does not carry into other tests.
    void SetUp() override
    {
        VERDANIS_REQUIRE_FIXTURE(GetParam().path);
        SetAnsiCodePage(ParseCodePage("utf-8"));
    }
    void TearDown() override { SetAnsiCodePage(std::nullopt); }
};

// Makes every translation differ from its source, even for an empty text, where "" becomes "[]",
// so each entry must visibly change in the reread copy.
std::string Bracketed(const std::string& text)
{
    return "[" + text + "]";
}

// The map's files that neither a build nor the archive's own bookkeeping touches.
std::map<ArchiveKey, ArchivedFile> Untouched(std::map<ArchiveKey, ArchivedFile> files,
                                             std::initializer_list<std::string_view> changed)
{
    // Names are removed by KeyOf, the same key the file maps are indexed by. The listfile and
    // attributes are dropped as well, because the archive rewrites them whether or not any text
    // changed.
    for (std::string_view name : changed) {
        files.erase(KeyOf(name));
    }
    files.erase(KeyOf("(listfile)"));
    files.erase(KeyOf("(attributes)"));
    return files;
}

// The fixture as a map archive in the test's folder: an archive is copied, an unpacked map packed.
fs::path MapInFolder(const char* fixture, const test::TempDir& dir)
{
    // A folder fixture is packed into map.w3x and an archive fixture copied there, so every test
    // works on map.w3x in its own temporary folder and never on the fixture itself.
    const fs::path source = test::Fixture(fixture);
    const fs::path map = dir / "map.w3x";
    if (fs::is_directory(source)) {
        test::MakeTestArchive(map, test::FilesOfFolder(source));
    } else {
        fs::copy_file(source, map);
    }
    return map;
}

TEST_P(RealMapBuild, CopyChangesOnlyTheTranslatedTextsAndProtectionOnlyTheEditorFiles)
{
    test::TempDir dir;
    const fs::path map = MapInFolder(GetParam().path, dir);
    // The source bytes are kept to check that neither the build nor the protection writes into the
    // input map.
    const std::string mapBytes = test::ReadFileBytes(map);
    const auto inputFiles = test::ReadAllFiles(map);
    // The script may be at the archive root or under scripts\; the root copy is taken when
    // present.
    const std::optional<std::string> inputScript = ReadArchivedFile(map, "war3map.j")
                                                       ? ReadArchivedFile(map, "war3map.j")
                                                       : ReadArchivedFile(map, "scripts\\war3map.j");

    auto project = TKtrProject::NewProject((dir / "map.ktr").string(), map.string());
    ASSERT_TRUE(project->ExtractStrings({}));
    // Counted straight after extraction, before any entry is changed.
    EXPECT_EQ(project->TriggerStrings().size(), GetParam().triggerStrings);
    for (auto list : {EntryList::TriggerStrings, EntryList::ScriptLiterals}) {
        // GetEntry returns null past the end of a list, which ends the loop, so every trigger
        // string and every script literal gets a bracketed translation.
        for (std::int32_t i = 0; TStrPair* pair = project->GetEntry(list, i); ++i) {
            pair->Translation = Bracketed(pair->SourceText);
            pair->SetTranslated(true);
        }
    }

    auto built = project->BuildLocalizedMap({});
    ASSERT_TRUE(built) << static_cast<int>(built.error().Code) << " " << built.error().Detail;
    EXPECT_TRUE(built->Skipped.empty());
    // Every literal is translated, so each one found by extraction must have been replaced in the
    // script.
    EXPECT_EQ(built->ReplacedLiterals, project->ScriptLiteralCount());
    EXPECT_EQ(test::ReadFileBytes(map), mapBytes);

    // Read back as a user would: a project made from the copy lists every text translated.
    const fs::path output = project->OutputFile;
    // A second project made from the output, as a user would open the translated map, whose source
    // texts must now be the first project's translations.
    auto reread = TKtrProject::NewProject((dir / "out.ktr").string(), output.string());
    ASSERT_TRUE(reread->ExtractStrings({}));
    ASSERT_EQ(reread->TriggerStringCount(), project->TriggerStringCount());
    for (std::int32_t i = 0; i < project->TriggerStringCount(); ++i) {
        // The index of each trigger string is kept; only its text changes.
        ASSERT_EQ(reread->GetTriggerString(i)->Index, project->GetTriggerString(i)->Index) << i;
        ASSERT_EQ(reread->GetTriggerString(i)->SourceText, project->GetTriggerString(i)->Translation) << i;
    }
    ASSERT_EQ(reread->ScriptLiteralCount(), project->ScriptLiteralCount());
    for (std::int32_t i = 0; i < project->ScriptLiteralCount(); ++i) {
        ASSERT_EQ(reread->GetScriptLiteral(i)->Line, project->GetScriptLiteral(i)->Line * -1) << i;
        // The expected text is the translation after a round trip through the UTF-8 code page in
        // force, as it is written into the script.
        ASSERT_EQ(reread->GetScriptLiteral(i)->SourceText,
                  Utf8ToAnsi(AnsiToUtf8(project->GetScriptLiteral(i)->Translation)))
            << i;
    }

    const std::optional<std::string> builtScript = ReadArchivedFile(output, "war3map.j");
    // The built map always holds its script at the root, even for the fixture that keeps it under
    // scripts\.
    EXPECT_EQ(ReadArchivedFile(output, "scripts\\war3map.j"), std::nullopt);
    ASSERT_EQ(builtScript.has_value(), inputScript.has_value());
    if (inputScript) {
        // Outside its string literals the script must be unchanged, so only the literal contents
        // may differ.
        EXPECT_EQ(test::OutsideLiterals(*builtScript), test::OutsideLiterals(*inputScript));
    }
    // Only the strings file and the script are allowed to change in the build.
    const auto untouched = Untouched(inputFiles, {"war3map.wts", "war3map.j", "scripts\\war3map.j"});
    const auto builtFiles = test::ReadAllFiles(output);
    for (const auto& [key, file] : untouched) {
        auto found = builtFiles.find(key);
        ASSERT_NE(found, builtFiles.end()) << file.Name;
        EXPECT_TRUE(found->second.Bytes == file.Bytes) << file.Name;
    }
    // Kept so the check after protection can see that protection leaves the strings file as the
    // build wrote it.
    const std::optional<std::string> builtWts = ReadArchivedFile(output, "war3map.wts");

    // Protection acts on the built output in place; the reads that follow all go to that same
    // file.
    auto protectedMap = project->ProtectMap();
    ASSERT_TRUE(protectedMap) << static_cast<int>(protectedMap.error().Code) << " "
                              << protectedMap.error().Detail;
    EXPECT_EQ(ReadArchivedFile(output, "war3map.j"), std::nullopt);
    EXPECT_EQ(ReadArchivedFile(output, "scripts\\war3map.j"), builtScript);
    EXPECT_EQ(ReadArchivedFile(output, "war3map.wts"), builtWts);
    for (const char* name : kProtectedAway) {
        EXPECT_EQ(ReadArchivedFile(output, name), std::nullopt) << name;
    }
    const auto protectedFiles = test::ReadAllFiles(output);
    for (const auto& [key, file] : untouched) {
        // An untouched file whose key matches a name in kProtectedAway must be gone; every other
        // one must keep its bytes.
        bool removed =
            std::ranges::any_of(kProtectedAway, [&](const char* name) { return KeyOf(name) == key; });
        auto found = protectedFiles.find(key);
        if (removed) {
            EXPECT_EQ(found, protectedFiles.end()) << file.Name;
        } else {
            ASSERT_NE(found, protectedFiles.end()) << file.Name;
            EXPECT_TRUE(found->second.Bytes == file.Bytes) << file.Name;
        }
    }
    // The input map must still be byte for byte what it was after both build and protection.
    EXPECT_EQ(test::ReadFileBytes(map), mapBytes);
}

// Protecting within the build must give the map that a build and then a separate protection give.
TEST_P(RealMapBuild, ProtectionInTheBuildGivesWhatProtectingAfterwardsGives)
{
    test::TempDir dir;
    const fs::path map = MapInFolder(GetParam().path, dir);
    const std::string mapBytes = test::ReadFileBytes(map);
    auto project = TKtrProject::NewProject((dir / "map.ktr").string(), map.string());
    ASSERT_TRUE(project->ExtractStrings({}));
    for (auto list : {EntryList::TriggerStrings, EntryList::ScriptLiterals}) {
        for (std::int32_t i = 0; TStrPair* pair = project->GetEntry(list, i); ++i) {
            pair->Translation = Bracketed(pair->SourceText);
            pair->SetTranslated(true);
        }
    }

    // Reference output: a plain build to two.w3x followed by a separate ProtectMap on that file.
    const fs::path twoPass = dir / "two.w3x";
    project->OutputFile = twoPass.string();
    auto built = project->BuildLocalizedMap({});
    ASSERT_TRUE(built) << built.error().Detail;
    ASSERT_TRUE(project->ProtectMap());

    const fs::path onePass = dir / "one.w3x";
    project->OutputFile = onePass.string();
    // Counted so the check below can see that a build with protection counts as a single build.
    const auto buildsBefore = project->BuildCount;
    // The second argument asks the build itself to protect, writing one.w3x in a single pass.
    auto builtProtected = project->BuildLocalizedMap({}, true);
    ASSERT_TRUE(builtProtected) << builtProtected.error().Detail;
    EXPECT_EQ(builtProtected->ReplacedLiterals, built->ReplacedLiterals);
    EXPECT_EQ(builtProtected->Skipped.size(), built->Skipped.size());
    EXPECT_EQ(project->BuildCount, buildsBefore + 1);

    const auto expected = test::ReadAllFiles(twoPass);
    const auto actual = test::ReadAllFiles(onePass);
    // Both outputs must hold the same set of files with the same bytes; the loop checks each file
    // of the two-pass map against the one-pass map.
    ASSERT_EQ(actual.size(), expected.size());
    for (const auto& [key, file] : expected) {
        auto found = actual.find(key);
        ASSERT_NE(found, actual.end()) << file.Name;
        EXPECT_TRUE(found->second.Bytes == file.Bytes) << file.Name;
    }
    EXPECT_EQ(ReadArchivedFile(onePass, "war3map.j"), std::nullopt);
    // The one-pass output, like the protected one, has no root script and no listfile.
    EXPECT_EQ(ReadArchivedFile(onePass, "(listfile)"), std::nullopt);
    EXPECT_EQ(test::VerifyArchive(onePass), test::VerifyArchive(twoPass));
    EXPECT_EQ(test::ReadFileBytes(map), mapBytes);
    // Only the input and the two outputs may remain in the folder, so no temporary file and no
    // project file may be left behind.
    std::set<std::string> left;
    for (const auto& entry : fs::directory_iterator(dir.Path())) {
        left.insert(entry.path().filename().string());
    }
    EXPECT_EQ(left, (std::set<std::string>{"map.w3x", "one.w3x", "two.w3x"})) << "no temporary file is left";
}

// Each case names its fixture and the trigger string count that extraction must report for it.
INSTANTIATE_TEST_SUITE_P(Fixtures, RealMapBuild,
                         testing::Values(RealMap{"EdemiumArchive", "maps/edemium/test.w3x", 3},
                                         RealMap{"CrainaxOldW3m", "maps/crainax-lh/testtest.w3m", 2},
                                         RealMap{"CrainaxArchive", "maps/crainax-lh/testfile.w3x", 31},
                                         RealMap{"TributeAlliance", "maps/tribute-alliance", 538},
                                         RealMap{"EdemiumLfOnly", "maps/edemium/map", 1759},
                                         RealMap{"CrainaxMixedLineEnds", "maps/crainax-lh/map", 8571},
                                         RealMap{"LastGuardsScriptsFolder", "maps/lastguards", 23},
                                         RealMap{"Xlhs", "maps/xlhs", 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// A build that translates nothing gives the map's texts back byte for byte, whatever the code page
// in force can hold: the Chinese map under Windows-1252 is the case that once came out as "?".
struct UntranslatedMap
{
    // Used as the test name suffix and by PrintTo.
    const char* name;
    const char* path;
    // A code page name passed to ParseCodePage in SetUp; "1252" cases run the same maps under a
    // Western code page.
    const char* codePage;
};
void PrintTo(const UntranslatedMap& c, std::ostream* os)
{
    *os << c.name;
}

class UntranslatedBuild : public testing::TestWithParam<UntranslatedMap>
{
protected:
    void SetUp() override
    {
        VERDANIS_REQUIRE_FIXTURE(GetParam().path);
        // Unlike RealMapBuild, each case chooses its own code page.
        SetAnsiCodePage(ParseCodePage(GetParam().codePage));
    }
    void TearDown() override { SetAnsiCodePage(std::nullopt); }
};

TEST_P(UntranslatedBuild, GivesTheMapsTextsBackByteForByte)
{
    test::TempDir dir;
    const fs::path map = MapInFolder(GetParam().path, dir);
    auto project = TKtrProject::NewProject((dir / "map.ktr").string(), map.string());
    ASSERT_TRUE(project->ExtractStrings({}));
    // Nothing is translated, yet the build must succeed and skip nothing.
    auto built = project->BuildLocalizedMap({});
    ASSERT_TRUE(built) << static_cast<int>(built.error().Code) << " " << built.error().Detail;
    EXPECT_TRUE(built->Skipped.empty());

    const fs::path output = project->OutputFile;
    const std::optional<std::string> wts = ReadArchivedFile(map, "war3map.wts");
    // Every fixture listed below must have a strings file; the test stops here if one does not.
    ASSERT_TRUE(wts);
    EXPECT_TRUE(ReadArchivedFile(output, "war3map.wts") == wts);
    std::optional<std::string> script = ReadArchivedFile(map, "war3map.j");
    if (!script) {
        script = ReadArchivedFile(map, "scripts\\war3map.j");
    }
    // Compared as optionals against the output's root script, so the script is expected back
    // unchanged even when the input kept it under scripts\.
    EXPECT_TRUE(ReadArchivedFile(output, "war3map.j") == script);
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, UntranslatedBuild,
    testing::Values(UntranslatedMap{"EdemiumArchive", "maps/edemium/test.w3x", "utf-8"},
                    UntranslatedMap{"CrainaxOldW3m", "maps/crainax-lh/testtest.w3m", "utf-8"},
                    UntranslatedMap{"CrainaxArchive", "maps/crainax-lh/testfile.w3x", "utf-8"},
                    UntranslatedMap{"CrainaxArchiveWestern", "maps/crainax-lh/testfile.w3x", "1252"},
                    UntranslatedMap{"TributeAlliance", "maps/tribute-alliance", "utf-8"},
                    UntranslatedMap{"EdemiumLfOnly", "maps/edemium/map", "utf-8"},
                    UntranslatedMap{"EdemiumWestern", "maps/edemium/map", "1252"},
                    UntranslatedMap{"CrainaxMixedLineEnds", "maps/crainax-lh/map", "utf-8"},
                    UntranslatedMap{"CrainaxMixedLineEndsWestern", "maps/crainax-lh/map", "1252"},
                    UntranslatedMap{"LastGuardsScriptsFolder", "maps/lastguards", "utf-8"},
                    UntranslatedMap{"Xlhs", "maps/xlhs", "utf-8"},
                    UntranslatedMap{"XlhsWestern", "maps/xlhs", "1252"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace verdanis
