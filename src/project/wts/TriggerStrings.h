#pragma once

#include "project/model/KtrProject.h"

#include <string_view>

namespace verdanis {

// Appends every entry of a trigger-string file (the bytes of "war3map.wts" as read from the map) to
// the project's TriggerStrings, each with Line -1 and its header's number as Index, the text
// converted to ANSI. Reports Progress(line, lines) for every line it handles.
void ExtractTriggerStrings(std::string_view fileBytes, TKtrProject& project, const TProgressProc& progress);

// The number of a "STRING " header, read from the bytes after those seven: an optional sign, then
// decimal digits up to the first other byte, wrapping to 32 bits; no digits give 0.
std::int32_t TriggerStringNumber(std::string_view afterHeader);

} // namespace verdanis
