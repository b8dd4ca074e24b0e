#pragma once

#include "project/model/KtrProject.h"

#include <deque>
#include <expected>
#include <optional>
#include <string>

namespace verdanis {

// Whether the map's trigger strings are still the ones the project holds: the same count and, in
// order, the same numbers and source texts, read and converted as extraction reads them. A map
// overwritten in place by another map (or by a new version of itself) keeps its name and may keep
// its creation time; writing the project's trigger strings into it would replace its own texts.
// Fails with MapTextsChanged (Detail names the first difference), or with the error of a map that
// cannot be read.
std::expected<void, ProjectError> CheckMapTexts(const std::string& mapFile,
                                                const std::deque<TStrPair>& triggerStrings);
// The same on the map's war3map.wts as already read (nothing when the map has none).
std::expected<void, ProjectError> CheckMapTexts(const std::string& mapFile,
                                                const std::optional<std::string>& triggerStringFile,
                                                const std::deque<TStrPair>& triggerStrings);

} // namespace verdanis
