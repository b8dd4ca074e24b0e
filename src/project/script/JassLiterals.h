#pragma once

#include "project/model/KtrProject.h"

#include <string_view>

namespace verdanis {

// Appends every counted string literal of a map script (the bytes of "war3map.j" as read from the
// map) to the project's ScriptLiterals, each with Line = minus its line and Index = its place among
// the counted literals of that line, the text converted to ANSI. Reports Progress(line, lines) for
// every line; a script of a single line also reports the scan position before every quote search.
void ExtractJassLiterals(std::string_view fileBytes, TKtrProject& project, const TProgressProc& progress);

} // namespace verdanis
