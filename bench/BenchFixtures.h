#pragma once

// A benchmark that reads the real maps runs where they are; elsewhere it says so and succeeds, so
// that scripts/bench.sh runs in a clone without them.
#include "Fixtures.h"

#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>

namespace bench {

// True, after printing the line that says the benchmark is skipped, when a fixture is missing.
inline bool SkippedWithoutFixtures(const char* benchmark, std::initializer_list<std::string_view> fixtures)
{
    const std::string missing = verdanis::test::MissingFixture(fixtures);
    if (missing.empty()) {
        return false;
    }
    std::printf("%s: skipped: %s\n", benchmark, missing.c_str());
    return true;
}

} // namespace bench
