#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace verdanis {

enum class ScriptLanguage
{
    Jass,
    Lua
};

// The script language that the map's "war3map.w3i" names, or nothing when the file is too old to name
// one (format versions before 28) or cannot be read as one: cut short, a text without its ending zero,
// a language other than 0 (JASS) or 1 (Lua). The file is read as untrusted input: no offset is taken from
// it, and nothing past its end is read.
std::optional<ScriptLanguage> MapInfoScriptLanguage(std::string_view w3i);

} // namespace verdanis
