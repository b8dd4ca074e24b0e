#pragma once

#include "TestArchive.h"
#include "TestSupport.h"
#include "archive/MpqClass.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace verdanis::test {

// A file read the way the extraction and the builder read one: size from kind 13, one Read.
std::optional<std::string> ReadThrough(TMpqArchive& archive, std::string_view name);
std::optional<std::string> ReadNumber(TMpqArchive& archive, std::int32_t number);

// An archive with every kind of file a map may hold: packed four ways, stored, encrypted,
// position-keyed, with sector checksums, under two locales, and some left out of (listfile).
std::vector<TestFile> VarietyFiles();

// One way of packing VarietyFiles(): with a header block, without (listfile) ...
struct VarietyCase
{
    const char* Label;
    TestArchiveOptions Options;
};

inline void PrintTo(const VarietyCase& c, std::ostream* out)
{
    *out << c.Label;
}

// VarietyFiles() packed the case's way and opened read-only.
class VarietyArchiveTest : public ::testing::TestWithParam<VarietyCase>
{
protected:
    void SetUp() override
    {
        MakeTestArchive(m_path, VarietyFiles(), GetParam().Options);
        ASSERT_TRUE(m_archive.OpenArchive(m_path.string(), true)) << m_archive.LastError().Detail;
    }

    TempDir m_dir;
    std::filesystem::path m_path = m_dir / "variety.w3x";
    TMpqArchive m_archive;
};

// The real map archives below the fixtures; none without the fixture folder. Suites made of them are
// then left uninstantiated (GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST), and a test looping over
// them asks for the folder with VERDANIS_REQUIRE_FIXTURE("maps").
std::vector<std::filesystem::path> RealMaps();

} // namespace verdanis::test
