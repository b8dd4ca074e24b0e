#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace verdanis {

// A text language of the game: its own code, as Reforged names its folders under "_Locales\", and the
// MPQ locale id that classic clients look a file up under.
struct GameLocale
{
    std::string_view Code; // "deDE"
    std::uint16_t Id;      // 0x0407
};

// Every language the game ships texts in, in the order its codes sort.
std::span<const GameLocale> GameLocales();

// The language of a code, its letters in any case; nothing for a code the game does not know.
std::optional<GameLocale> FindGameLocale(std::string_view code);
// The language of a locale id; nothing for an id the game does not use (0, the neutral file, too).
std::optional<GameLocale> FindGameLocale(std::uint16_t id);

// How a file's locale id reads for people: the game's code, or the id in hex ("0x0405") when the
// game has no language of that id.
std::string LocaleLabel(std::uint16_t id);

} // namespace verdanis
