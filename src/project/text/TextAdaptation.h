#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace verdanis {

// A translation of oldSource carried to newSource when the two differ only in numbers (runs of
// digits, with a decimal part: "2.5") and colour codes ("|cAARRGGBB"): every changed token is put
// into the translation in the place of the old one. "Deals 50 damage" / "Inflige 50 dégâts" with
// "Deals 60 damage" gives "Inflige 60 dégâts".
//
// Only where each changed token can be placed without doubt: the rest of the two sources is the same
// byte for byte, every occurrence of an old token changes to the same new one, and the old token
// occurs in the translation exactly as often as in oldSource (a number the translator wrote out in
// words, or one that also stands unchanged elsewhere, leaves the place open). Otherwise, and when the
// sources are equal, none. Colour codes compare without regard to case; the new one is written as
// newSource has it. Works on bytes, so any code page or UTF-8 does.
std::optional<std::string> AdaptTranslation(std::string_view oldSource, std::string_view oldTranslation,
                                            std::string_view newSource);

} // namespace verdanis
