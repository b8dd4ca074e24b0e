/*
 * Test helpers: a temporary folder owned by a TempDir object, a check for Wine, setting and
 * removing environment variables on either platform, and whole-file binary reads and writes that
 * throw on failure.
 */
#include "TestSupport.h"

#include <cstdlib>
#include <fstream>
#include <random>
#include <stdexcept>

#if defined(_WIN32)
#include <windows.h>
#endif

namespace verdanis::test {

TempDir::TempDir()
{
    std::random_device random;
    auto base = std::filesystem::temp_directory_path();
    // Tries up to 100 random names. create_directory returns false when the name already exists,
    // so a clash simply tries the next name. Any other failure throws from create_directory
    // itself.
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto candidate = base / ("verdanis-test-" + std::to_string(random()) + std::to_string(random()));
        if (std::filesystem::create_directory(candidate)) {
            m_path = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot make a temporary folder");
}

TempDir::~TempDir()
{
    // The error_code overload keeps the destructor from throwing, at the cost of silently leaving
    // anything it could not remove.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

bool UnderWine()
{
#if defined(_WIN32)
    // Wine's ntdll exports wine_get_version and the real one does not, so finding that export
    // identifies Wine.
    const HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
    return ntdll != nullptr && ::GetProcAddress(ntdll, "wine_get_version") != nullptr;
#else
    return false;
#endif
}

void SetEnv(const char* name, const std::optional<std::string>& value)
{
#if defined(_WIN32)
    ::_putenv_s(name, value ? value->c_str() : "");
#else
    // The overwrite flag 1 replaces a value that is already set.
    if (value) {
        ::setenv(name, value->c_str(), 1);
    } else {
        ::unsetenv(name);
    }
#endif
}

const char* TempFolderVariable()
{
#if defined(_WIN32)
    return "TMP";
#else
    return "TMPDIR";
#endif
}

std::string ReadFileBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + file.string());
    }
    // Binary mode plus istreambuf_iterator copies every byte unchanged, including zeros and CR LF
    // pairs.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFileBytes(const std::filesystem::path& file, std::string_view bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Checked after the write, so a file that fails to open and a write that fails both throw.
    if (!out) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

} // namespace verdanis::test
