/*
 * Each string literal the Lua scanner finds is added to the project, converted from UTF-8 to ANSI,
 * with its translation starting out equal to its source.
 */
#include "project/LuaLiterals.h"

#include "project/LuaScanner.h"
#include "project/Utf8.h"

namespace verdanis {

void ExtractLuaLiterals(std::string_view fileBytes, TKtrProject& project, const TProgressProc& progress)
{
    for (const LuaLiteral& literal : ScanLuaLiterals(fileBytes, progress)) {
        std::string converted = Utf8ToAnsi(literal.Text(fileBytes));
        project.AddPair(literal.Line, literal.Index, converted, converted, false, false);
    }
}

} // namespace verdanis
