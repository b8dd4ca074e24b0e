#pragma once

#include "project/script/LuaLiteralRules.h"
#include "project/text/LineProgress.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace verdanis {

// A counted string literal of a Lua map script: neither empty nor a "TRIGSTR_" reference.
struct LuaLiteral
{
    std::int32_t Line;  // 1-based line of the opening delimiter, lines split as the JASS script's
    std::int32_t Index; // 0-based place among the counted literals that open on that line
    LuaDelimiter Delimiter;
    std::size_t Begin;           // offset into the script of the first byte after the opening delimiter
    std::size_t End;             // offset of the closing delimiter
    bool FourCCArgument = false; // the literal is the whole argument of a FourCC( ) call

    // The bytes between the delimiters, exactly as in the script.
    std::string_view Text(std::string_view script) const { return script.substr(Begin, End - Begin); }
};

// The one Lua literal scanner that extraction and the builder share, reading the script (its bytes as
// stored in the map, byte-order mark included) by Lua 5.3's lexical rules: "..." and '...' with
// backslash escapes (a backslash takes the next byte, a line break included; "\z" takes the white
// space after it), long brackets [[...]] and [==[...]==] of any level, and comments ("--" to the end
// of the line, "--[[ ]]" blocks) holding no literal.
//
// Nothing is returned for a literal still open at the end of the script, nor for a quoted literal that
// meets an unescaped line break (Lua refuses the script; the scan goes on after the break). A zero byte
// ends the scan: Lua code holds none, and the map's line numbering stops there too.
//
// Progress: the byte position reached and the size of the script, every 64 KiB and at the end.
std::vector<LuaLiteral> ScanLuaLiterals(std::string_view script, const LineProgress& progress = {});

// The same scan handing each literal to found as it is met, keeping no list of them.
void ReadLuaLiterals(std::string_view script, const LineProgress& progress,
                     const std::function<void(const LuaLiteral&)>& found);

} // namespace verdanis
