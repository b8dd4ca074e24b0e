#pragma once

#include "project/checks/TextRules.h" // BreaksTriggerEntry, which callers used to find here
#include "project/model/KtrProject.h"

#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace verdanis {

// The new war3map.wts, made entirely from the project's trigger strings in list order: "STRING "
// number, CR LF "{" CR LF, the text, CR LF "}" CR LF; no byte-order mark, no comments, no blank lines.
// A translated entry gives its Translation, any other its SourceText, each through AnsiToUtf8. A
// translation that would end its entry early gives the SourceText instead and is reported in skipped.
// Progress: after every entry, position from 1, total the number of entries.
std::string WriteTriggerStrings(const std::deque<TStrPair>& entries, std::vector<SkippedEntry>& skipped,
                                const TProgressProc& progress);

} // namespace verdanis
