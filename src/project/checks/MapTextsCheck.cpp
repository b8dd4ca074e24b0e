/*
 * Confirms that a map's trigger strings still match the ones a project holds. The first overload
 * extracts them from the map through a fresh TKtrProject; the second parses an already-read
 * war3map.wts. Both pass the result to Compare, which reports the first count or entry difference
 * as MapTextsChanged.
 */
#include "project/checks/MapTextsCheck.h"

#include "project/wts/TriggerStrings.h"

#include <string>

namespace verdanis {
namespace {

// The count is checked first, then each index and source in order, and only the first difference
// is reported.
std::expected<void, ProjectError> Compare(const std::string& mapFile, const std::deque<TStrPair>& now,
                                          const std::deque<TStrPair>& triggerStrings)
{
    auto changed = [&](std::string detail) {
        return std::unexpected(
            ProjectError{ProjectErrorCode::MapTextsChanged, mapFile, {}, std::move(detail)});
    };
    if (now.size() != triggerStrings.size()) {
        return changed("the map has " + std::to_string(now.size()) + " trigger strings, the project " +
                       std::to_string(triggerStrings.size()));
    }
    for (std::size_t i = 0; i < now.size(); ++i) {
        if (now[i].Index != triggerStrings[i].Index || now[i].SourceText != triggerStrings[i].SourceText) {
            // Entries are numbered from 1: a mismatch in the third entry, whose STRING number is
            // 7, reads "trigger string 3 (STRING 7) differs".
            return changed("trigger string " + std::to_string(i + 1) + " (STRING " +
                           std::to_string(triggerStrings[i].Index) + ") differs");
        }
    }
    return {};
}

} // namespace

std::expected<void, ProjectError> CheckMapTexts(const std::string& mapFile,
                                                const std::deque<TStrPair>& triggerStrings)
{
    // The map is read by extraction itself, so the comparison sees the texts exactly as a project
    // made from this map now would hold them, in the code page in force.
    TKtrProject current;
    current.MapFile = mapFile;
    // A map that cannot be read fails with extraction's own error, unchanged.
    if (auto extracted = current.ExtractStrings({}); !extracted) {
        return std::unexpected(extracted.error());
    }
    return Compare(mapFile, current.TriggerStrings(), triggerStrings);
}

std::expected<void, ProjectError> CheckMapTexts(const std::string& mapFile,
                                                const std::optional<std::string>& triggerStringFile,
                                                const std::deque<TStrPair>& triggerStrings)
{
    TKtrProject current;
    // Without a war3map.wts, current stays empty, so any project holding trigger strings fails the
    // count check with "the map has 0 trigger strings".
    if (triggerStringFile) {
        ExtractTriggerStrings(*triggerStringFile, current, {});
    }
    return Compare(mapFile, current.TriggerStrings(), triggerStrings);
}

} // namespace verdanis
