#include "project/checks/CodeLikeLiterals.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace verdanis {
namespace {

bool IsAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}
bool IsAsciiPunctuation(char c)
{
    return (c >= '!' && c <= '/') || (c >= ':' && c <= '@') || (c >= '[' && c <= '`') ||
           (c >= '{' && c <= '~');
}
bool IsHex(char c)
{
    return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool EndsWithAssetExtension(std::string_view text)
{
    static constexpr std::array<std::string_view, 12> kExtensions = {
        ".mdl", ".mdx", ".blp", ".tga", ".dds", ".wav", ".mp3", ".flac", ".ogg", ".txt", ".fdf", ".toc"};
    return std::ranges::any_of(kExtensions, [&](std::string_view extension) {
        if (text.size() <= extension.size()) {
            return false;
        }
        std::string_view tail = text.substr(text.size() - extension.size());
        return std::ranges::equal(
            tail, extension, [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
    });
}

bool IsIdentifierLike(std::string_view text)
{
    if (text.empty() || !(IsAsciiLetter(text[0]) || text[0] == '_')) {
        return false;
    }
    bool lowerOnly = true;
    bool marked =
        false; // an underscore, a digit or a capital after a small letter ("HeroLich", not "VICTORY")
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (!IsAsciiLetter(c) && !IsDigit(c) && c != '_') {
            return false;
        }
        lowerOnly = lowerOnly && c >= 'a' && c <= 'z';
        marked = marked || c == '_' || IsDigit(c) ||
                 (i > 0 && c >= 'A' && c <= 'Z' && text[i - 1] >= 'a' && text[i - 1] <= 'z');
    }
    return marked || lowerOnly;
}

bool IsNumber(std::string_view text)
{
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        text.remove_prefix(1);
    }
    bool digits = false;
    bool point = false;
    for (char c : text) {
        if (IsDigit(c)) {
            digits = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return digits;
}

// Nothing a player reads: colour codes, "|r", "|n", spaces and ASCII punctuation only.
bool IsOnlyMarkup(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        char c = text[i];
        if (c == '|' && i + 1 < text.size()) {
            char code = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i + 1])));
            if (code == 'r' || code == 'n') {
                i += 2;
                continue;
            }
            if (code == 'c' && i + 10 <= text.size() &&
                std::all_of(text.begin() + static_cast<std::ptrdiff_t>(i) + 2,
                            text.begin() + static_cast<std::ptrdiff_t>(i) + 10, IsHex)) {
                i += 10;
                continue;
            }
        }
        if (c != ' ' && !IsAsciiPunctuation(c)) {
            return false;
        }
        ++i;
    }
    return true;
}

std::string_view TrimSpaces(std::string_view text)
{
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    return text;
}

bool IsIdentifier(std::string_view text)
{
    return !text.empty() && (IsAsciiLetter(text[0]) || text[0] == '_') &&
           std::ranges::all_of(text, [](char c) { return IsAsciiLetter(c) || IsDigit(c) || c == '_'; });
}

// Splits at a separator; fewer than two parts, or an empty one, is no list.
template <typename Test> bool IsListOf(std::string_view text, char separator, Test test)
{
    if (text.find(separator) == std::string_view::npos) {
        return false;
    }
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(separator, start);
        const std::string_view part =
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (!test(part)) {
            return false;
        }
        if (end == std::string_view::npos) {
            return true;
        }
        start = end + 1;
    }
}

// An object code as the game's data names them: four letters or digits ("AOsh", "A00B").
bool IsObjectCode(std::string_view text)
{
    return text.size() == 4 &&
           std::ranges::all_of(text, [](char c) { return IsAsciiLetter(c) || IsDigit(c); });
}

// A key the script builds or compares: "FlexSpeedData:NewSpeed", "ArenaStatus:Ready".
bool IsKeyPath(std::string_view text)
{
    return IsListOf(text, ':', IsIdentifier);
}

// A list the script splits: "AOsh,AOae,AOre,AOws", "attack,move".
bool IsCodeList(std::string_view text)
{
    return IsListOf(text, ',',
                    [](std::string_view part) { return IsObjectCode(part) || IsIdentifierLike(part); });
}

// A short token that opens with an operator sign and holds a digit, without a word in it: ">l4", "#3".
// What the script parses; a reader's text has a word of three letters somewhere.
bool IsSignedToken(std::string_view text)
{
    static constexpr std::string_view kSigns = "<>=#@$%&*^~`_/|";
    if (text.size() < 2 || text.size() > 12 || kSigns.find(text[0]) == std::string_view::npos ||
        !std::ranges::any_of(text, IsDigit)) {
        return false;
    }
    int letters = 0;
    for (char c : text) {
        if (c == ' ' || static_cast<unsigned char>(c) >= 0x80) {
            return false;
        }
        letters = IsAsciiLetter(c) ? letters + 1 : 0;
        if (letters >= 3) {
            return false;
        }
    }
    return true;
}

} // namespace

bool IsCodeLikeLiteral(std::string_view literal)
{
    // Blanks around a name are the script's padding (" origin"), not words.
    const std::string_view trimmed = TrimSpaces(literal);
    return literal.find("\\\\") != std::string_view::npos || EndsWithAssetExtension(literal) ||
           IsIdentifierLike(trimmed) || IsNumber(literal) || IsOnlyMarkup(literal) || IsKeyPath(literal) ||
           IsCodeList(literal) || IsSignedToken(literal);
}

} // namespace verdanis
