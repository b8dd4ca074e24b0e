#pragma once

#include "project/model/KtrProject.h"

#include <string_view>

namespace verdanis {

// Appends every counted literal of a Lua map script (the bytes of "war3map.lua" as read from the
// map) to the project's ScriptLiterals, as ExtractJassLiterals does for JASS: Line = minus its line,
// Index = its place among the counted literals that open on that line, the text converted to ANSI.
// Progress: the byte position reached and the script's size.
void ExtractLuaLiterals(std::string_view fileBytes, TKtrProject& project, const TProgressProc& progress);

} // namespace verdanis
