#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace verdanis::test {

// Absolute path of a file below ../shared/fixtures.
std::filesystem::path Fixture(std::string_view relative);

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
