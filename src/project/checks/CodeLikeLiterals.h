#pragma once

#include <string_view>

namespace verdanis {

// True when a script literal (its text as the map holds it, UTF-8, escapes as written) looks like
// code rather than words a player reads: a file path (an escaped backslash inside, or an asset file
// extension at the end), a single identifier with an underscore, a digit or an inner capital after a
// small letter ("HeroLich", "A000"), a lower-case single word (order strings and attachment points: "attack",
// "origin", also with blanks around it), a number, nothing but colour codes, "|r", "|n", spaces and
// punctuation, a key of identifiers joined by ":" ("ArenaStatus:Ready"), a list of object codes or
// identifiers joined by ","
// ("AOsh,AOae"), or a short token opening with an operator sign and holding a digit but no word (">l4").
// A capitalised or upper-case word ("Victory", "VICTORY") and any text with a space between words stay text.
// Translating code-like literals breaks maps, so the window can hide them and exports can leave them out; the
// project itself is never changed by this.
bool IsCodeLikeLiteral(std::string_view literal);

} // namespace verdanis
