#pragma once

#include "project/model/KtrProject.h"

#include <string_view>

namespace verdanis {

// Hands every counted string literal of a map script (the bytes of "war3map.j" as read from the map)
// to sink, each with its line and its place among the counted literals of that line as index.
// Reports Progress(line, lines) for every line; a script of a single line also reports the scan
// position before every quote search.
void ReadJassLiteralTexts(std::string_view fileBytes, const FoundTextSink& sink,
                          const TProgressProc& progress);
// The same into the project's ScriptLiterals, as new entries (Line = minus its line, the text
// converted to ANSI).
void ExtractJassLiterals(std::string_view fileBytes, TKtrProject& project, const TProgressProc& progress);

} // namespace verdanis
