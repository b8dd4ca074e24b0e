// Campaign projects on small campaigns made from the fixture maps: create, translate, build,
// read back; the project file; campaigns replaced or damaged.
#include "project/campaign/CampaignProject.h"
#include "TestArchive.h"
#include "TestCampaign.h"
#include "TestSupport.h"
#include "WriteFaults.h"
#include "archive/MpqClass.h"
#include "platform/FileSystem.h"
#include "project/campaign/CampaignInfo.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <set>
#include <thread>

namespace verdanis {
namespace {

namespace fs = std::filesystem;
using test::ReadFileBytes;
using test::TempDir;
using test::TestFile;
using test::WriteFileBytes;

// Joins the error's numeric code, path and detail into one line, so that a failed assertion shows
// all three.
std::string Describe(const ProjectError& error)
{
    return std::to_string(static_cast<int>(error.Code)) + " " + error.Path + " " + error.Detail;
}

// Marks every listed entry of every member translated, with a text that the rules let through.
void TranslateAll(CampaignProject& project)
{
    // GetEntry returns null one past the last entry, and that ends the inner loop; the same walk
    // runs over both lists of every member, including the campaign strings at 0.
    for (std::int32_t m = 0; m < project.MemberCount(); ++m) {
        TKtrProject& lists = *project.Member(m).Project;
        for (EntryList list : {EntryList::TriggerStrings, EntryList::ScriptLiterals}) {
            for (std::int32_t i = 0; TStrPair* pair = lists.GetEntry(list, i); ++i) {
                pair->Translation = pair->SourceText + " [de]";
                pair->SetTranslated(true);
            }
        }
    }
}

class CampaignOfFixtureMaps : public testing::Test
{
protected:
    void SetUp() override
    {
        VERDANIS_REQUIRE_CAMPAIGN_FIXTURES();
        // Files() is virtual and is called here in SetUp rather than in the constructor, so an
        // override in a derived fixture takes effect; CampaignOfFixtureMapsWithLargeImports relies
        // on this.
        m_files = Files();
        test::MakeCampaign(m_campaign, m_files);
        m_campaignBytes = ReadFileBytes(m_campaign);
        // The campaign is extracted with default options, and a clean extraction of the fixture
        // maps is expected to give no notices at all.
        m_project = CampaignProject::NewCampaign((m_dir / "c.ktc").string(), m_campaign.string());
        auto notices = m_project->ExtractStrings({});
        ASSERT_TRUE(notices) << Describe(notices.error());
        EXPECT_TRUE(notices->empty());
    }

    // Derived fixtures replace the archived files here; m_files keeps what was returned so tests
    // can compare the output against the input file by file.
    virtual std::vector<TestFile> Files() { return test::CampaignFiles(); }

    // A member map of an archive written to its own file, extracted as a map project.
    std::unique_ptr<TKtrProject> MemberOf(const fs::path& campaign, const std::string& name)
    {
        // The member's bytes come out of the campaign archive; a missing member fails the test but
        // returns null so the caller's ASSERT_TRUE stops it.
        auto bytes = test::ReadArchivedFile(campaign, name);
        if (!bytes) {
            ADD_FAILURE() << name << " missing from " << campaign;
            return nullptr;
        }
        // The counter gives each extraction its own file name ("0.w3x", "1.w3x", ...), so one test
        // can read several members, or the same member from input and output, without overwriting
        // an earlier one.
        const fs::path file = m_dir / (std::to_string(m_extracted++) + ".w3x");
        WriteFileBytes(file, *bytes);
        // An empty project path is enough here: the project is only extracted and read, never
        // saved.
        auto project = TKtrProject::NewProject("", file.string());
        EXPECT_TRUE(project->ExtractStrings({}));
        return project;
    }

    TempDir m_dir;
    // These paths are built from m_dir, which works only because m_dir is declared, and so
    // constructed, before them.
    fs::path m_campaign = m_dir / "Road.w3n";
    fs::path m_output = m_dir / "Road_localize.w3n";
    std::vector<TestFile> m_files;
    std::string m_campaignBytes;
    std::unique_ptr<CampaignProject> m_project;
    int m_extracted = 0;
};

TEST_F(CampaignOfFixtureMaps, MembersAreTheCampaignStringsAndEachMapByItsTitle)
{
    // Four members: the campaign's own strings first, then the three maps in the order the
    // campaign lists them.
    ASSERT_EQ(m_project->MemberCount(), 4);
    const CampaignMember& strings = m_project->Member(0);
    EXPECT_EQ(strings.Kind, MemberKind::CampaignStrings);
    EXPECT_EQ(strings.Title, "The Long Road");
    // The campaign strings hold three trigger strings, the same three that come back translated in
    // war3campaign.wts in the build test.
    EXPECT_EQ(strings.Project->TriggerStringCount(), 3);
    EXPECT_EQ(m_project->Member(1).Name, "Chapter01.w3x");
    EXPECT_EQ(m_project->Member(1).Title, "Chapter One - The Crossing");
    EXPECT_EQ(m_project->Member(2).Title, "Chapter Two");
    // This member lies in a subfolder and has no title of its own, so the expected title is its
    // archive path.
    EXPECT_EQ(m_project->Member(3).Name, "Maps\\Chapter03.w3x");
    EXPECT_EQ(m_project->Member(3).Title, "Maps\\Chapter03.w3x");
    // Each member holds what a project of that map alone holds.
    for (std::int32_t m = 1; m < 4; ++m) {
        auto alone = MemberOf(m_campaign, m_project->Member(m).Name);
        ASSERT_TRUE(alone);
        const TKtrProject& member = *m_project->Member(m).Project;
        // Counts must match before the loop, or indexing the literals of the shorter project would
        // read past its end.
        ASSERT_EQ(member.TriggerStringCount(), alone->TriggerStringCount()) << m;
        ASSERT_EQ(member.ScriptLiteralCount(), alone->ScriptLiteralCount()) << m;
        for (std::int32_t i = 0; i < member.ScriptLiteralCount(); ++i) {
            EXPECT_EQ(member.GetScriptLiteral(i)->SourceText, alone->GetScriptLiteral(i)->SourceText);
            EXPECT_EQ(member.GetScriptLiteral(i)->Line, alone->GetScriptLiteral(i)->Line);
        }
    }
    EXPECT_GT(m_project->TotalCounts().ScriptLiterals, 0);
}

// The bool parameter chooses a protected build (true) or a plain one (false).
class CampaignBuild : public CampaignOfFixtureMaps, public testing::WithParamInterface<bool>
{
};

TEST_P(CampaignBuild, EveryMemberTranslatedAndEveryOtherFileAsItWas)
{
    const bool protect = GetParam();
    TranslateAll(*m_project);
    ASSERT_TRUE(m_project->SaveToFile());
    // The build runs from the project reopened from disk, so whatever it needs must survive a save
    // and a load.
    auto reopened = CampaignProject::OpenCampaign(m_project->ProjectFile);
    ASSERT_TRUE(reopened) << Describe(reopened.error());
    CampaignProject& project = **reopened;

    auto built = project.BuildLocalizedCampaign({}, protect);

    ASSERT_TRUE(built) << Describe(built.error());
    ASSERT_EQ(built->Members.size(), 4u);
    for (const MemberBuildReport& member : built->Members) {
        // No entry of any member may be left out, since TranslateAll gave each one a text the
        // checks accept.
        EXPECT_TRUE(member.Report.Skipped.empty()) << member.Name;
    }
    // Building must leave the input campaign byte for byte as it was.
    EXPECT_EQ(ReadFileBytes(m_campaign), m_campaignBytes);

    // The campaign's own files as stored, its strings translated.
    for (const TestFile& file : m_files) {
        // Maps and the campaign's string file are rewritten by the build, so only the other
        // campaign files are compared byte for byte.
        if (file.Name.ends_with(".w3x") || file.Name.ends_with(".w3m") || file.Name == "war3campaign.wts") {
            continue;
        }
        EXPECT_EQ(test::ReadArchivedFile(m_output, file.Name), file.Bytes) << file.Name;
    }
    EXPECT_EQ(test::ReadArchivedFile(m_output, "war3campaign.wts"),
              "STRING 1\r\n{\r\nThe Long Road [de]\r\n}\r\n\r\n"
              "STRING 2\r\n{\r\nThree maps in a row [de]\r\n}\r\n\r\n"
              "STRING 3\r\n{\r\nChapter One [de]\r\n}\r\n");
    // A protected build writes no listfile into the campaign; a plain one keeps it.
    EXPECT_EQ(test::ReadLayout(m_output).HasListfile, !protect);

    // Files that translation or protection may rewrite; they are not compared byte for byte.
    const std::set<std::string> texts = {"war3map.wts", "war3map.j",  "scripts\\war3map.j",
                                         "war3map.lua", "(listfile)", "(attributes)"};
    // Files a protected build drops from each map; in a plain build they must come through
    // unchanged.
    const std::set<std::string> protectedAway = {"war3map.wtg",     "war3map.wct", "war3map.w3c",
                                                 "war3map.w3r",     "war3map.w3s", "war3map.imp",
                                                 "war3mapUnits.doo"};
    for (std::int32_t m = 1; m < project.MemberCount(); ++m) {
        const std::string& name = project.Member(m).Name;
        auto input = test::ReadArchivedFile(m_campaign, name);
        auto output = test::ReadArchivedFile(m_output, name);
        ASSERT_TRUE(input && output) << name;
        // Each member map is written out to a file of its own, because ReadAllFiles and MemberOf
        // read archives by path.
        WriteFileBytes(m_dir / "in.w3x", *input);
        WriteFileBytes(m_dir / "out.w3x", *output);
        auto before = test::ReadAllFiles(m_dir / "in.w3x");
        auto after = test::ReadAllFiles(m_dir / "out.w3x");
        for (const auto& [key, file] : before) {
            if (texts.contains(file.Name)) {
                continue;
            }
            // In a protected build these files must be absent; every other file must be present
            // with the same bytes.
            if (protect && protectedAway.contains(file.Name)) {
                EXPECT_FALSE(after.contains(key)) << name << ": " << file.Name;
                continue;
            }
            ASSERT_TRUE(after.contains(key)) << name << ": " << file.Name;
            EXPECT_EQ(after.at(key).Bytes, file.Bytes) << name << ": " << file.Name;
        }
        if (protect) {
            // In a protected build the translated map has no readable war3map.j at its top level.
            EXPECT_EQ(test::ReadArchivedFile(m_dir / "out.w3x", "war3map.j"), std::nullopt) << name;
        }
        // Read back as a map, every text is its translation.
        auto back = MemberOf(m_output, name);
        ASSERT_TRUE(back);
        const TKtrProject& member = *project.Member(m).Project;
        // The rebuilt map is extracted again; its source texts are then the translations the
        // project held, literal by literal and string by string.
        ASSERT_EQ(back->ScriptLiteralCount(), member.ScriptLiteralCount()) << name;
        for (std::int32_t i = 0; i < member.ScriptLiteralCount(); ++i) {
            EXPECT_EQ(back->GetScriptLiteral(i)->SourceText, member.GetScriptLiteral(i)->Translation) << name;
        }
        ASSERT_EQ(back->TriggerStringCount(), member.TriggerStringCount()) << name;
        for (std::int32_t i = 0; i < member.TriggerStringCount(); ++i) {
            // Trigger strings with empty source text are not compared.
            if (!member.GetTriggerString(i)->SourceText.empty()) {
                EXPECT_EQ(back->GetTriggerString(i)->SourceText, member.GetTriggerString(i)->Translation)
                    << name;
            }
        }
    }
}

// The name generator makes the two cases show as "Plain" and "Protected" instead of numeric
// indices.
INSTANTIATE_TEST_SUITE_P(FixtureMaps, CampaignBuild, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Protected" : "Plain"; });

TEST_F(CampaignOfFixtureMaps, ProjectFileKeepsEveryMemberAndMark)
{
    TranslateAll(*m_project);
    // One literal of member 2 is unmarked, so the reload must carry each entry's mark and not just
    // its text; CountsText(2) then checks the counts agree.
    m_project->Member(2).Project->GetEntry(EntryList::ScriptLiterals, 0)->SetTranslated(false);
    ASSERT_TRUE(m_project->SaveToFile());

    auto loaded = CampaignProject::OpenCampaign(m_project->ProjectFile);

    ASSERT_TRUE(loaded) << Describe(loaded.error());
    ASSERT_EQ((*loaded)->MemberCount(), m_project->MemberCount());
    for (std::int32_t m = 0; m < m_project->MemberCount(); ++m) {
        const CampaignMember& a = m_project->Member(m);
        const CampaignMember& b = (*loaded)->Member(m);
        EXPECT_EQ(a.Name, b.Name);
        EXPECT_EQ(a.Title, b.Title);
        EXPECT_EQ(a.Kind, b.Kind);
        for (EntryList list : {EntryList::TriggerStrings, EntryList::ScriptLiterals}) {
            // Entries are walked by the saved project until GetEntry returns null; the loaded one
            // must have an entry at each of those indices.
            for (std::int32_t i = 0; a.Project->GetEntry(list, i) != nullptr; ++i) {
                const TStrPair* x = a.Project->GetEntry(list, i);
                const TStrPair* y = b.Project->GetEntry(list, i);
                ASSERT_NE(y, nullptr);
                EXPECT_EQ(std::tie(x->Line, x->Index, x->SourceText, x->Translation),
                          std::tie(y->Line, y->Index, y->SourceText, y->Translation));
            }
        }
    }
    EXPECT_EQ(m_project->CountsText(2), (*loaded)->CountsText(2));
}

TEST_F(CampaignOfFixtureMaps, CampaignReplacedByAnotherFileIsRefusedOnOpen)
{
    ASSERT_TRUE(m_project->SaveToFile());
    fs::remove(m_campaign);
    // A short pause before the campaign is written again, so the new file's times can differ from
    // those recorded at save; the same bytes are written, yet opening must refuse with MapChanged.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    test::MakeCampaign(m_campaign, m_files);

    auto loaded = CampaignProject::OpenCampaign(m_project->ProjectFile);

    ASSERT_FALSE(loaded);
    EXPECT_EQ(loaded.error().Code, ProjectErrorCode::MapChanged);
}

TEST_F(CampaignOfFixtureMaps, MemberReplacedInPlaceWritesNothing)
{
    TranslateAll(*m_project);
    // The same file, rewritten where it stands: its creation time stays, one map inside changes.
    std::vector<TestFile> changed = m_files;
    // The sixth fixture file gets the bytes of another map; the assertion below expects the error
    // to name Chapter01.w3x.
    changed[5].Bytes = ReadFileBytes(test::Fixture("maps/crainax-lh/testfile.w3x"));
    test::MakeCampaign(m_dir / "other.w3n", changed);
    {
        // Writing through "r+b" overwrites the existing file where it stands instead of creating a
        // new one; resize_file then trims it if the new campaign is shorter.
        std::FILE* file = OpenFileStream(m_campaign, "r+b");
        ASSERT_NE(file, nullptr);
        const std::string bytes = ReadFileBytes(m_dir / "other.w3n");
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
        fs::resize_file(m_campaign, bytes.size());
    }
    m_project->CampaignCreationTime = 0; // what the campaign's time says is not what decides here

    auto built = m_project->BuildLocalizedCampaign({}, false);

    ASSERT_FALSE(built);
    EXPECT_EQ(built.error().Code, ProjectErrorCode::MapTextsChanged) << Describe(built.error());
    EXPECT_NE(built.error().Detail.find("Chapter01.w3x"), std::string::npos);
    // Refusing the build must create no output file.
    EXPECT_FALSE(fs::exists(m_output));
}

TEST_F(CampaignOfFixtureMaps, FailedWriteLeavesNoOutput)
{
    TranslateAll(*m_project);
    // Writes are made to fail after the given count; the fault is turned off again before any
    // ASSERT, because a failing ASSERT returns and would leave it on for later tests.
    test::FailWritesAfter(1000);
    auto built = m_project->BuildLocalizedCampaign({}, false);
    test::FailWritesAfter(std::nullopt);

    ASSERT_FALSE(built);
    EXPECT_EQ(built.error().Code, ProjectErrorCode::DiskFull) << Describe(built.error());
    EXPECT_FALSE(fs::exists(m_output));
    // A failed write must leave no output and the input unchanged.
    EXPECT_EQ(ReadFileBytes(m_campaign), m_campaignBytes);
}

TEST_F(CampaignOfFixtureMaps, ExportedMemberOpensAsAProjectOfThatMap)
{
    TranslateAll(*m_project);
    ASSERT_TRUE(m_project->SaveToFile());
    const fs::path map = m_dir / "Chapter02.w3m";
    const fs::path ktr = m_dir / "Chapter02.ktr";

    // Member 2 is written out as its own map file and a map project file of its own.
    ASSERT_TRUE(m_project->ExportMember(2, ktr.string(), map.string()));

    // The exported map has exactly the bytes the campaign stores for that member.
    EXPECT_EQ(ReadFileBytes(map), test::ReadArchivedFile(m_campaign, "Chapter02.w3m"));
    auto alone = TKtrProject::OpenProject(ktr.string());
    ASSERT_TRUE(alone) << Describe(alone.error());
    EXPECT_EQ(CountsText(**alone), CountsText(*m_project->Member(2).Project));
    // The exported project's output file is the default derived from the exported map's path.
    EXPECT_EQ((*alone)->OutputFile, TKtrProject::DefaultOutputFile(map.string()));
    // Member 0 is the campaign's strings, not a map, so exporting it is refused.
    EXPECT_FALSE(m_project->ExportMember(0, ktr.string(), map.string()));
}

// The campaign of fixture maps with a large import added to two of them (one member packed, one
// stored as it is), as real maps carry music and models: the build copies such imports from the
// input campaign only when it writes the output.
class CampaignOfFixtureMapsWithLargeImports : public CampaignOfFixtureMaps
{
protected:
    // Path of the large import added to two maps.
    static constexpr std::string_view kImport = "war3mapImported\\theme.mp3";

    static std::string Noise()
    {
        // 700000 bytes filled by a linear congruential generator from a fixed seed, keeping the
        // top byte of each state; being deterministic, every call returns the same bytes, which
        // the output check compares against.
        std::string bytes(700000, '\0');
        std::uint64_t state = 1213;
        for (char& byte : bytes) {
            state = state * 6364136223846793005ull + 1442695040888963407ull;
            byte = static_cast<char>(state >> 56);
        }
        return bytes;
    }

    // Writes each of the two chosen maps to a file, adds the import to its archive, closes it so
    // the change is written, and reads the rewritten map back.
    std::vector<TestFile> Files() override
    {
        std::vector<TestFile> files = test::CampaignFiles();
        for (TestFile& file : files) {
            if (file.Name == "Chapter01.w3x" || file.Name == "Chapter02.w3m") {
                // m_dir already exists here, because SetUp runs after every member has been
                // constructed.
                const fs::path map = m_dir / file.Name;
                WriteFileBytes(map, file.Bytes);
                TMpqArchive archive;
                EXPECT_TRUE(archive.OpenArchive(map.string(), false));
                // kAddReplace lets the add overwrite a file already present at that path.
                EXPECT_GT(archive.AddFileFromMemory(Noise(), kImport, TMpqArchive::kAddReplace), 0);
                EXPECT_TRUE(archive.CloseArchive()) << archive.LastError().Detail;
                file.Bytes = ReadFileBytes(map);
            }
        }
        return files;
    }
};

TEST_F(CampaignOfFixtureMapsWithLargeImports, TheImportsReachTheOutputAsTheyWere)
{
    TranslateAll(*m_project);
    // Both builds write to the same m_output; each pass checks the output it has just written.
    for (const bool protect : {false, true}) {
        SCOPED_TRACE(protect ? "protected" : "plain");
        auto built = m_project->BuildLocalizedCampaign({}, protect);
        ASSERT_TRUE(built) << Describe(built.error());
        for (const char* name : {"Chapter01.w3x", "Chapter02.w3m"}) {
            auto member = test::ReadArchivedFile(m_output, name);
            ASSERT_TRUE(member) << name;
            const fs::path map = m_dir / (std::string("out-") + name);
            WriteFileBytes(map, *member);
            // The import must come out of each output map byte for byte as it went in.
            EXPECT_EQ(test::ReadArchivedFile(map, kImport), Noise()) << name;
        }
    }
    EXPECT_EQ(ReadFileBytes(m_campaign), m_campaignBytes);
}

// The imports are read from the campaign as the output is written: a campaign rewritten after the
// build started, even with the very same bytes, is refused rather than trusted.
TEST_F(CampaignOfFixtureMapsWithLargeImports, CampaignRewrittenDuringTheBuildWritesNothing)
{
#if defined(_WIN32)
    // On Windows the build's open handle keeps the test from writing the campaign, so the case
    // cannot be set up there.
    GTEST_SKIP() << "Windows lets no other writer at a campaign the build holds open";
#endif
    TranslateAll(*m_project);
    bool rewritten = false;
    auto built = m_project->BuildLocalizedCampaign(
        [&](std::int64_t, std::int64_t) {
            if (!rewritten) {
                rewritten = true;
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                std::FILE* file = OpenFileStream(m_campaign, "r+b");
                // ASSERT_NE inside the lambda returns from the lambda only, not from the test.
                ASSERT_NE(file, nullptr);
                std::fwrite(m_campaignBytes.data(), 1, m_campaignBytes.size(), file);
                std::fclose(file);
            }
        },
        false);

    // Checks that the callback ran at all, so the refusal below really follows the rewrite.
    EXPECT_TRUE(rewritten);
    ASSERT_FALSE(built);
    EXPECT_EQ(built.error().Code, ProjectErrorCode::MapChanged) << Describe(built.error());
    EXPECT_FALSE(fs::exists(m_output));
}

// Damaged project files: each is refused as damaged, whatever the damage.
struct Damage
{
    const char* Name;
    std::function<void(std::string&)> Apply;
    // When true, the test recomputes the trailing checksum after the damage.
    bool FixChecksum; // the damage is made to look consistent, so the structure checks must find it
};

class DamagedCampaignFile : public CampaignOfFixtureMaps, public testing::WithParamInterface<Damage>
{
};

// Writes value at bytes[at..at+3], lowest byte first.
void PutUint32(std::string& bytes, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i) {
        bytes[at + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xff);
    }
}

TEST_P(DamagedCampaignFile, IsRefusedAsDamaged)
{
    ASSERT_TRUE(m_project->SaveToFile());
    std::string bytes = ReadFileBytes(m_project->ProjectFile);
    GetParam().Apply(bytes);
    if (GetParam().FixChecksum) {
        // The last four bytes are the checksum: they are cut off, the reflected CRC-32 the loop
        // computes over the remaining bytes is appended in their place, lowest byte first.
        bytes.resize(bytes.size() - 4);
        std::uint32_t crc = 0xFFFFFFFFu;
        for (char c : bytes) {
            crc ^= static_cast<unsigned char>(c);
            for (int k = 0; k < 8; ++k) {
                crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
            }
        }
        bytes.append(4, '\0');
        PutUint32(bytes, bytes.size() - 4, crc ^ 0xFFFFFFFFu);
    }
    WriteFileBytes(m_project->ProjectFile, bytes);

    // A fresh project is loaded so the check below shows that a refused load leaves no members
    // behind.
    CampaignProject project;
    auto loaded = project.LoadFromFile(m_project->ProjectFile);

    ASSERT_FALSE(loaded);
    EXPECT_EQ(loaded.error().Code, ProjectErrorCode::ProjectDamaged);
    EXPECT_FALSE(loaded.error().Detail.empty());
    EXPECT_EQ(project.MemberCount(), 0);
}

// Cases with FixChecksum true must be caught by the structure checks; the others can be caught by
// the checksum alone.
INSTANTIATE_TEST_SUITE_P(
    FixtureMaps, DamagedCampaignFile,
    testing::Values(Damage{"Cut", [](std::string& b) { b.resize(b.size() / 2); }, false},
                    Damage{"CutToTheMagic", [](std::string& b) { b.resize(6); }, false},
                    Damage{"ByteFlipped", [](std::string& b) { b[b.size() / 2] ^= 0x20; }, false},
                    Damage{"NoMagic", [](std::string& b) { b[0] = 'X'; }, true},
                    Damage{"UnknownVersion", [](std::string& b) { PutUint32(b, 4, 2); }, true},
                    Damage{"AbsurdMemberCount",
                           [](std::string& b) {
                               // Magic, version, build count, time, then the two texts.
                               std::size_t at = 20;
                               // Each of the two texts is skipped as a four-byte length followed
                               // by that many bytes; only the length's low two bytes are read. The
                               // count that follows is then set to 0x7fffffff.
                               for (int i = 0; i < 2; ++i) {
                                   at += 4 + (static_cast<unsigned char>(b[at]) |
                                              static_cast<unsigned char>(b[at + 1]) << 8);
                               }
                               PutUint32(b, at, 0x7fffffff);
                           },
                           true},
                    Damage{"TrailingBytes", [](std::string& b) { b.insert(b.size() - 4, "xx"); }, true},
                    Damage{"AKtrFile", [](std::string& b) { b = std::string(40, '\0'); }, false}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace verdanis
