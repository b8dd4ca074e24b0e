#pragma once

#include "project/model/KtrProject.h"

#include <string_view>

namespace verdanis {

// Hands every counted literal of a Lua map script (the bytes of "war3map.lua" as read from the map)
// to sink, as ReadJassLiteralTexts does for JASS: its line, and its place among the counted literals
// that open on that line as index. Progress: the byte position reached and the script's size.
void ReadLuaLiteralTexts(std::string_view fileBytes, const FoundTextSink& sink,
                         const TProgressProc& progress);
// The same into the project's ScriptLiterals, as new entries (Line = minus its line, the text
// converted to ANSI).
void ExtractLuaLiterals(std::string_view fileBytes, TKtrProject& project, const TProgressProc& progress);

} // namespace verdanis
