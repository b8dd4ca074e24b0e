#pragma once

#include "project/model/KtrProject.h"
#include "project/text/LineProgress.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace verdanis {

// One entry of a trigger-string file as extraction reads it, and where its body lies in the file, so
// that a build can put a translation in its place and leave every other byte of the file alone.
struct TriggerStringEntry
{
    std::int32_t Number = 0;
    // The body as extraction takes it (raw bytes, not converted): its non-empty lines, each cut at a
    // zero byte, joined with CR LF.
    std::string Text;
    std::size_t BodyBegin = 0; // offset of the first byte after the "{" line and its break
    std::size_t BodyEnd = 0;   // offset of the "}" line
    std::string_view Break;    // the break that ended the "{" line (empty when none did)
};

// The entries extraction turns into trigger strings, in file order: every block closed by a "}" line
// under a header whose number is not negative. What extraction passes over (text after a zero byte
// that starts a line, an entry never closed, comments, anything between entries) is in no entry.
std::vector<TriggerStringEntry> ParseTriggerStringFile(std::string_view fileBytes,
                                                       const LineProgress& progress = {});

// The same entries handed to found one at a time as each closes (found may take the entry's Text),
// keeping no list of them or of the file's lines, so that reading a large file costs little beyond it.
void ReadTriggerStringEntries(std::string_view fileBytes, const LineProgress& progress,
                              const std::function<void(TriggerStringEntry&)>& found);

// The map's trigger-string file with each translated entry's body replaced by AnsiToUtf8(Translation)
// and every other byte as it was. entries must be the file's entries one for one (same count, same
// numbers in the same order); otherwise nothing is returned and the caller decides. A translation
// with a line starting with "}" would end its entry early: the map's own body stays and the entry is
// reported in skipped. Progress: after every entry, position from 1, total the number of entries.
std::optional<std::string> SpliceTriggerStrings(std::string_view fileBytes,
                                                const std::deque<TStrPair>& entries,
                                                std::vector<SkippedEntry>& skipped,
                                                const TProgressProc& progress);

} // namespace verdanis
