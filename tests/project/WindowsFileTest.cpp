// What only Windows can show: its file names, code pages, replacing a file and file times, through the
// project as a user meets them. scripts/test-windows.sh runs these under Wine, once per system code
// page (936, 1251, 1252), with VERDANIS_EXPECTED_ACP naming the one in force.
#include "TestArchive.h"
#include "TestSupport.h"
#include "platform/FileSystem.h"
#include "project/model/KtrProject.h"
#include "project/text/CodePage.h"
#include "project/text/Utf8.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>

namespace verdanis {
namespace {

namespace fs = std::filesystem;
using test::ReadFileBytes;
using test::TempDir;
using test::WriteFileBytes;

const std::string kWts = "STRING 1\r\n{\r\nFootman\r\n}\r\n\r\nSTRING 2\r\n{\r\nKnight\r\n}\r\n";
const std::string kScript =
    "function f takes nothing returns nothing\r\ncall g(\"Hello\")\r\nendfunction\r\n";

// Names no Western or Cyrillic code page can spell: a lossy conversion anywhere shows as "?" or a
// missing file.
const fs::path kChineseMap = L"\u5730\u56FE.w3x";     // 地图.w3x
const fs::path kChineseProject = L"\u9879\u76EE.ktr"; // 项目.ktr
const fs::path kChineseOutput = L"\u5730\u56FE_localize.w3x";

std::set<std::wstring> FilesIn(const fs::path& folder)
{
    std::set<std::wstring> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().native());
    }
    return names;
}

std::uint64_t CreationTimeOf(const fs::path& file)
{
    HANDLE handle = ::CreateFileW(SystemPath(file).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    EXPECT_NE(handle, INVALID_HANDLE_VALUE);
    FILETIME created{};
    ::GetFileTime(handle, &created, nullptr, nullptr);
    ::CloseHandle(handle);
    return (static_cast<std::uint64_t>(created.dwHighDateTime) << 32) | created.dwLowDateTime;
}

void SetCreationTime(const fs::path& file, std::uint64_t time)
{
    HANDLE handle = ::CreateFileW(SystemPath(file).c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(handle, INVALID_HANDLE_VALUE);
    FILETIME created{static_cast<DWORD>(time), static_cast<DWORD>(time >> 32)};
    ASSERT_TRUE(::SetFileTime(handle, &created, nullptr, nullptr));
    ::CloseHandle(handle);
}

// The creation time a project file holds: after BuildCount, low part first.
std::uint64_t StoredMapTime(const fs::path& projectFile)
{
    const std::string bytes = ReadFileBytes(projectFile);
    std::uint64_t time = 0;
    std::memcpy(&time, bytes.data() + 4, sizeof time);
    return time;
}

std::unique_ptr<TKtrProject> NewExtractedProject(const fs::path& project, const fs::path& map)
{
    test::MakeTestArchive(map, {{"war3map.wts", kWts}, {"war3map.j", kScript}});
    auto created = TKtrProject::NewProject(PathToText(project), PathToText(map));
    auto extracted = created->ExtractStrings({});
    EXPECT_TRUE(extracted) << (extracted ? "" : extracted.error().Detail);
    return created;
}

TEST(WindowsCodePage, SystemCodePageIsTheAnsiCodePage)
{
    EXPECT_EQ(SystemAnsiCodePage().Number, static_cast<int>(::GetACP()));
    if (const char* expected = std::getenv("VERDANIS_EXPECTED_ACP")) {
        EXPECT_EQ(static_cast<int>(::GetACP()), std::atoi(expected))
            << "the locale did not set the code page";
    }
}

// A text of each code page's own script survives the way to the system's code page and back.
TEST(WindowsCodePage, OwnScriptRoundTripsThroughTheSystemCodePage)
{
    struct Sample
    {
        int codePage;
        std::string utf8;
    };
    const Sample samples[] = {
        {936, "\xE4\xB8\xAD\xE6\x96\x87 Footman"},                  // 中文
        {1251, "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82"}, // Привет
        {1252, "caf\xC3\xA9 \xE2\x82\xAC"},                         // café €
    };
    const int system = static_cast<int>(::GetACP());
    bool tried = false;
    for (const Sample& sample : samples) {
        if (sample.codePage != system) {
            continue;
        }
        tried = true;
        const std::string ansi = Utf8ToAnsi(sample.utf8);
        EXPECT_EQ(ansi.find('?'), std::string::npos) << "lost a character under " << system;
        EXPECT_EQ(AnsiToUtf8(ansi), sample.utf8);
    }
    if (!tried) {
        GTEST_SKIP() << "no sample for system code page " << system;
    }
}

// Names outside the system code page reach the file system whole, for the map, the project and the
// output, and come back the same when the project is opened again.
TEST(WindowsFileNames, ChineseNamesWorkUnderAnyCodePage)
{
    TempDir dir;
    auto project = NewExtractedProject(dir.Path() / kChineseProject, dir.Path() / kChineseMap);
    ASSERT_EQ(project->TriggerStringCount(), 2);
    project->GetTriggerString(0)->Translation = "Fusilier";
    ASSERT_TRUE(project->SaveToFile());
    const auto built = project->BuildLocalizedMap({});
    ASSERT_TRUE(built) << static_cast<int>(built.error().Code) << " " << built.error().Path << ": "
                       << built.error().Detail << " " << built.error().System.message();
    EXPECT_EQ(FilesIn(dir.Path()), (std::set<std::wstring>{kChineseMap.native(), kChineseProject.native(),
                                                           kChineseOutput.native()}));

    auto opened = TKtrProject::OpenProject(PathToText(dir.Path() / kChineseProject));
    ASSERT_TRUE(opened) << opened.error().Detail;
    EXPECT_EQ(PathFromText((*opened)->MapFile), dir.Path() / kChineseMap);
    EXPECT_EQ(PathFromText((*opened)->OutputFile), dir.Path() / kChineseOutput);
}

// A project file written by an earlier Windows program names its map in the ANSI code page.
TEST(WindowsFileNames, AnsiNameOfAnEarlierProjectFileStillFindsTheFile)
{
    const std::map<UINT, std::wstring> names = {
        {936, L"\u4E2D\u6587.w3x"}, {1251, L"\u041F\u0440\u0438.w3x"}, {1252, L"caf\u00E9.w3x"}};
    const auto name = names.find(::GetACP());
    if (name == names.end()) {
        GTEST_SKIP() << "no name for system code page " << ::GetACP();
    }
    TempDir dir;
    const fs::path file = dir.Path() / name->second;
    WriteFileBytes(file, "map");
    char ansi[MAX_PATH * 2] = {};
    const int size = ::WideCharToMultiByte(CP_ACP, 0, file.c_str(), -1, ansi, sizeof ansi, nullptr, nullptr);
    ASSERT_GT(size, 0);
    EXPECT_EQ(PathFromText(ansi), file);
    EXPECT_TRUE(fs::exists(PathFromText(ansi)));
}

TEST(WindowsFileNames, PathsPastTheOldLimitWork)
{
    TempDir dir;
    fs::path folder = dir.Path();
    while (folder.native().size() < 300) {
        folder /= std::wstring(60, L'\u6587'); // 文
        ASSERT_TRUE(fs::create_directory(SystemPath(folder)));
    }
    auto project = NewExtractedProject(folder / kChineseProject, folder / kChineseMap);
    ASSERT_TRUE(project->SaveToFile());
    const auto built = project->BuildLocalizedMap({});
    ASSERT_TRUE(built) << static_cast<int>(built.error().Code) << " " << built.error().Path << ": "
                       << built.error().Detail << " " << built.error().System.message();
    auto opened = TKtrProject::OpenProject(PathToText(folder / kChineseProject));
    ASSERT_TRUE(opened) << opened.error().Detail;
    EXPECT_EQ((*opened)->TriggerStringCount(), 2);
    EXPECT_TRUE(fs::exists(SystemPath(folder / kChineseOutput)));
    std::error_code ignored;
    fs::remove_all(SystemPath(dir.Path()), ignored);
}

// Another program (a game, an editor) holding the project open without sharing: the save fails with
// the system's own reason and the file keeps every byte.
TEST(WindowsReplace, TargetHeldOpenWithoutSharingIsAClearErrorAndLosesNothing)
{
    TempDir dir;
    auto project = NewExtractedProject(dir / "p.ktr", dir / "map.w3x");
    ASSERT_TRUE(project->SaveToFile());
    const std::string before = ReadFileBytes(dir / "p.ktr");
    project->GetTriggerString(0)->Translation = "Fusilier";

    HANDLE held = ::CreateFileW((dir / "p.ktr").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    auto saved = project->SaveToFile();
    ::CloseHandle(held);

    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error().Code, ProjectErrorCode::WriteFailed);
    EXPECT_EQ(saved.error().System, std::error_code(ERROR_SHARING_VIOLATION, std::system_category()))
        << saved.error().System.message();
    EXPECT_EQ(ReadFileBytes(dir / "p.ktr"), before);
    EXPECT_EQ(FilesIn(dir.Path()), (std::set<std::wstring>{L"map.w3x", L"p.ktr"}));
}

// The game or the World Editor holding the built map: the build fails with the system's reason and the
// earlier output keeps every byte.
TEST(WindowsReplace, OutputHeldOpenWithoutSharingIsAClearErrorAndLosesNothing)
{
    TempDir dir;
    auto project = NewExtractedProject(dir / "p.ktr", dir / "map.w3x");
    project->OutputFile = PathToText(dir / "out.w3x");
    ASSERT_TRUE(project->BuildLocalizedMap({}));
    const std::string before = ReadFileBytes(dir / "out.w3x");
    project->GetTriggerString(0)->Translation = "Fusilier";
    project->GetTriggerString(0)->SetTranslated(true);

    HANDLE held = ::CreateFileW((dir / "out.w3x").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    auto built = project->BuildLocalizedMap({});
    ::CloseHandle(held);

    ASSERT_FALSE(built);
    EXPECT_EQ(built.error().System, std::error_code(ERROR_SHARING_VIOLATION, std::system_category()))
        << static_cast<int>(built.error().Code) << " " << built.error().Detail << ": "
        << built.error().System.message();
    EXPECT_EQ(ReadFileBytes(dir / "out.w3x"), before);
    EXPECT_EQ(FilesIn(dir.Path()), (std::set<std::wstring>{L"map.w3x", L"out.w3x"}));
}

TEST(WindowsReplace, SavingReplacesTheOldFileWhole)
{
    TempDir dir;
    auto project = NewExtractedProject(dir / "p.ktr", dir / "map.w3x");
    WriteFileBytes(dir / "p.ktr", std::string(100000, 'x')); // longer than the project: no tail may stay
    ASSERT_TRUE(project->SaveToFile());
    auto opened = TKtrProject::OpenProject((dir / "p.ktr").string());
    ASSERT_TRUE(opened) << opened.error().Detail;
    EXPECT_LT(ReadFileBytes(dir / "p.ktr").size(), 100000u);
    EXPECT_EQ(FilesIn(dir.Path()), (std::set<std::wstring>{L"map.w3x", L"p.ktr"}));
}

struct ReservedCase
{
    const char* name;
    const wchar_t* file;
    PathNameError error;
};

class WindowsReservedName : public testing::TestWithParam<ReservedCase>
{
};

// Windows would write a device, or a file of another name than the one asked for.
TEST_P(WindowsReservedName, IsRefusedAsProjectAndAsOutput)
{
    TempDir dir;
    auto project = NewExtractedProject(dir / "p.ktr", dir / "map.w3x");
    const std::set<std::wstring> before = FilesIn(dir.Path());

    auto saved = project->SaveCopyTo(PathToText(dir.Path() / GetParam().file));
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error().System, GetParam().error);

    project->OutputFile = PathToText(dir.Path() / GetParam().file);
    auto built = project->BuildLocalizedMap({});
    ASSERT_FALSE(built);
    EXPECT_EQ(built.error().Code, ProjectErrorCode::OutputNotWritable);
    EXPECT_EQ(built.error().System, GetParam().error);
    EXPECT_EQ(FilesIn(dir.Path()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Names, WindowsReservedName,
    testing::Values(ReservedCase{"Con", L"CON", PathNameError::ReservedDeviceName},
                    ReservedCase{"NulWithExtension", L"nul.w3x", PathNameError::ReservedDeviceName},
                    ReservedCase{"Com1", L"COM1.ktr", PathNameError::ReservedDeviceName},
                    ReservedCase{"TrailingDot", L"out.w3x.", PathNameError::TrailingDotOrSpace},
                    ReservedCase{"TrailingSpace", L"out.w3x ", PathNameError::TrailingDotOrSpace}),
    [](const auto& info) { return std::string(info.param.name); });

// The map-replaced check compares the time the project stored with the one Windows reports now.
TEST(WindowsFileTimes, ProjectStoresTheMapsCreationTimeAndNoticesAChange)
{
    TempDir dir;
    auto project = NewExtractedProject(dir / "p.ktr", dir / "map.w3x");
    ASSERT_TRUE(project->SaveToFile());
    EXPECT_EQ(StoredMapTime(dir / "p.ktr"), CreationTimeOf(dir / "map.w3x"));
    ASSERT_TRUE(TKtrProject::OpenProject((dir / "p.ktr").string()));

    // The map replaced by another file, as a copy from elsewhere does it.
    WriteFileBytes(dir / "new.w3x", ReadFileBytes(dir / "map.w3x"));
    SetCreationTime(dir / "new.w3x", CreationTimeOf(dir / "map.w3x") + 10'000'000); // a second apart
    ASSERT_TRUE(
        ::MoveFileExW((dir / "new.w3x").c_str(), (dir / "map.w3x").c_str(), MOVEFILE_REPLACE_EXISTING));
    auto changed = TKtrProject::OpenProject((dir / "p.ktr").string());
    ASSERT_FALSE(changed);
    EXPECT_EQ(changed.error().Code, ProjectErrorCode::MapChanged);
}

} // namespace
} // namespace verdanis
