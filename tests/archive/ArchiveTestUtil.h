#pragma once

#include "MpqClass.h"
#include "TestArchive.h"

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

// The real map archives below the fixtures.
std::vector<std::filesystem::path> RealMaps();

} // namespace verdanis::test
