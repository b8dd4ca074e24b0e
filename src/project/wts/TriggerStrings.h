#pragma once

#include "project/model/KtrProject.h"

#include <string_view>

namespace verdanis {

// Hands every entry of a trigger-string file (the bytes of "war3map.wts" as read from the map) to
// sink, each with line 1 and its header's number as index. Reports Progress(line, lines) for every
// line it handles.
void ReadTriggerStringTexts(std::string_view fileBytes, const FoundTextSink& sink,
                            const TProgressProc& progress);
// The same into the project's TriggerStrings, as new entries (Line -1, the text converted to ANSI).
void ExtractTriggerStrings(std::string_view fileBytes, TKtrProject& project, const TProgressProc& progress);

// The number of a "STRING " header, read from the bytes after those seven: an optional sign, then
// decimal digits up to the first other byte, wrapping to 32 bits; no digits give 0.
std::int32_t TriggerStringNumber(std::string_view afterHeader);

} // namespace verdanis
