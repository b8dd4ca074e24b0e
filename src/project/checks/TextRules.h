#pragma once

#include "project/model/KtrProject.h"
#include "project/script/ScriptSyntax.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace verdanis {

// What a text must not hold to go into the map. The builder refuses an entry that breaks one of these,
// and the checks report the same rules as errors: both call the functions below and nothing else, so
// the two can never disagree. Texts here are the bytes the map gets (UTF-8), since a double-byte code
// page may carry a "\" or "|" byte inside a character.

// The JASS compiler refuses a longer literal. Lua knows no such limit.
inline constexpr std::size_t kMaxLiteralBytes = 4095;
// No literal of 21 public map scripts is longer than 1,019 bytes; longer ones are reported to break
// the script or saved games in some versions of the game.
inline constexpr std::size_t kSafeLiteralBytes = 1023;

// True when text, put between two quotes of a JASS script, would not stay one literal: it holds a
// double quote not escaped by a backslash, or ends in a backslash that would escape the closing quote.
bool BreaksLiteral(std::string_view text);

// The byte a JASS escape stands for, c being the byte after the backslash ('n': a line feed); '\0' for
// a byte JASS knows no escape of.
char JassEscapeValue(char c);

// The offset of the first backslash that escapes a byte other than \ " n r t b f, or npos. A
// backslash at the very end is BreaksLiteral's, not this. JASS's rule; Lua's is FindLuaLiteralFault.
std::size_t FindUnknownEscape(std::string_view text);

bool LiteralTooLong(std::string_view text);

// Why the builder would refuse text as a script literal written as syntax says, or nothing when it may
// go in.
std::optional<SkipReason> LiteralRefusal(std::string_view text, const LiteralSyntax& syntax);

// True when a line of text begins with "}": a reader would take it for the end of the entry and lose
// the rest. Lines are taken to end at CR, LF or CR LF, so a game that splits at LF alone is safe too.
bool BreaksTriggerEntry(std::string_view text);

// Why the builder would refuse text as a trigger string, or nothing when it may go in.
std::optional<SkipReason> TriggerEntryRefusal(std::string_view text);

} // namespace verdanis
