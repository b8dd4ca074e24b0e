#pragma once

// The real maps made by their authors that tests and benchmarks read by path. They live outside the
// tree, so a clone may lack them: whatever needs one asks MissingFixture() first and is skipped.

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

namespace verdanis::test {

// VERDANIS_FIXTURES_DIR from the environment when it is set, so that one build can also be run as a
// clone without the fixtures; else the folder the build was configured with.
inline std::filesystem::path FixturesDir()
{
    if (const char* dir = std::getenv("VERDANIS_FIXTURES_DIR"); dir != nullptr && *dir != '\0') {
        return dir;
    }
    return VERDANIS_FIXTURES_DIR;
}

// Absolute path of a file or folder below the fixtures.
inline std::filesystem::path Fixture(std::string_view relative)
{
    return FixturesDir() / relative;
}

// Empty when every fixture named is there (an empty name stands for none, as case tables have it);
// otherwise the message of a skip, naming the first one missing.
inline std::string MissingFixture(std::initializer_list<std::string_view> relative)
{
    for (std::string_view name : relative) {
        std::error_code error;
        if (!name.empty() && !std::filesystem::exists(Fixture(name), error)) {
            return "needs the fixture " + std::string(name) + ", missing from " + FixturesDir().string() +
                   " (set VERDANIS_FIXTURES_DIR to the fixture folder)";
        }
    }
    return {};
}

} // namespace verdanis::test
