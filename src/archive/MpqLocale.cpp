/*
 * Maps between the game's four-letter language codes and MPQ locale ids through one fixed table,
 * searched from the start in either direction. Lookups by code ignore ASCII case, and LocaleLabel
 * falls back to hex for an id the table lacks.
 */
#include "archive/MpqLocale.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace verdanis {
namespace {

// The Windows language ids the game's clients tag their files with.
constexpr std::array<GameLocale, 12> kLocales{{
    {"deDE", 0x0407},
    {"enUS", 0x0409},
    {"esES", 0x040A},
    {"esMX", 0x080A},
    {"frFR", 0x040C},
    {"itIT", 0x0410},
    {"koKR", 0x0412},
    {"plPL", 0x0415},
    {"ptBR", 0x0416},
    {"ruRU", 0x0419},
    {"zhCN", 0x0804},
    {"zhTW", 0x0404},
}};

bool SameLetters(std::string_view a, std::string_view b)
{
    // Only ASCII A–Z is lowered, by adding 32, and every other byte is compared as it is, so
    // "ENus" matches "enUS".
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    // The sizes are checked first because this std::equal reads b only as far as a's length.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

} // namespace

std::span<const GameLocale> GameLocales()
{
    return kLocales;
}

std::optional<GameLocale> FindGameLocale(std::string_view code)
{
    const auto found = std::ranges::find_if(
        kLocales, [&](const GameLocale& locale) { return SameLetters(locale.Code, code); });
    return found == kLocales.end() ? std::nullopt : std::optional(*found);
}

std::optional<GameLocale> FindGameLocale(std::uint16_t id)
{
    const auto found =
        std::ranges::find_if(kLocales, [&](const GameLocale& locale) { return locale.Id == id; });
    return found == kLocales.end() ? std::nullopt : std::optional(*found);
}

std::string LocaleLabel(std::uint16_t id)
{
    if (auto locale = FindGameLocale(id)) {
        return std::string(locale->Code);
    }
    char hex[8];
    // The id 0x0405 gives "0x0405", and the largest id, 0xFFFF, needs six characters plus the
    // terminator, which fits in eight.
    std::snprintf(hex, sizeof(hex), "0x%04X", static_cast<unsigned>(id));
    return hex;
}

} // namespace verdanis
