#pragma once

#include "Fixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Skips the running test when a fixture it reads is missing, naming it:
//     VERDANIS_REQUIRE_FIXTURE("maps/edemium/test.w3x");
// Give every fixture the test reads (paths below the fixture folder; empty ones are passed over).
// Write it first in the test's body or in its fixture class's SetUp(): a skip returns from the
// function it is written in. The test's full name must hold "Fixture" (its suite, its name or its
// instantiation, as in INSTANTIATE_TEST_SUITE_P(Fixtures, ...)) so that it is labelled `fixtures`.
#define VERDANIS_REQUIRE_FIXTURE(...)                                                                        \
    switch (0)                                                                                               \
    case 0:                                                                                                  \
    default:                                                                                                 \
        if (const std::string verdanis_missing_fixture = ::verdanis::test::MissingFixture({__VA_ARGS__});    \
            verdanis_missing_fixture.empty()) {                                                              \
        } else                                                                                               \
            GTEST_SKIP() << verdanis_missing_fixture

namespace verdanis::test {

// A fresh folder removed with everything in it when the object goes.
class TempDir
{
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    std::filesystem::path operator/(std::string_view name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};

// Whether the tests run under Wine, whose Windows differs from the real one where a test says so.
bool UnderWine();

// libstdc++ makes no symbolic links on Windows: a case that needs one is skipped there, saying why.
#if defined(_WIN32)
#define VERDANIS_SKIP_WITHOUT_SYMLINKS() GTEST_SKIP() << "libstdc++ makes no symbolic links on Windows"
#else
#define VERDANIS_SKIP_WITHOUT_SYMLINKS() static_cast<void>(0)
#endif

// Sets (or, without a value, removes) an environment variable of this process.
void SetEnv(const char* name, const std::optional<std::string>& value);
// The variable that names the temporary folder: TMP on Windows, TMPDIR elsewhere.
const char* TempFolderVariable();

std::string ReadFileBytes(const std::filesystem::path& file);
void WriteFileBytes(const std::filesystem::path& file, std::string_view bytes);

} // namespace verdanis::test
