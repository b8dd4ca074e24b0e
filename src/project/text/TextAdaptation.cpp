/*
 * Carries an old translation over to a changed source text when only numbers and colour codes
 * changed. Both sources are split into runs of plain bytes, numbers and colour codes, which must
 * line up kind for kind, with the plain runs equal. Each changed token must map to one new value
 * wherever it occurs. The old translation must hold each changed token as often as the old source
 * did. Then each such token in the translation is replaced; otherwise there is no result.
 */
#include "project/text/TextAdaptation.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace verdanis {
namespace {

enum class TokenKind
{
    Text,
    Number,
    Colour
};

struct Token
{
    TokenKind Kind;
    std::string_view Bytes;
};

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsHex(char c)
{
    return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// A colour code "|c" or "|C" with eight hex digits at text[i].
bool ColourAt(std::string_view text, std::size_t i)
{
    // A colour code is ten bytes: the bar, c or C, and eight hex digits.
    if (i + 10 > text.size() || text[i] != '|' || Lower(text[i + 1]) != 'c') {
        return false;
    }
    return std::all_of(text.begin() + static_cast<std::ptrdiff_t>(i + 2),
                       text.begin() + static_cast<std::ptrdiff_t>(i + 10), IsHex);
}

// The text as runs of plain bytes, numbers and colour codes. A colour code's hex digits are no number.
std::vector<Token> Tokens(std::string_view text)
{
    std::vector<Token> tokens;
    std::size_t plain = 0;
    auto flush = [&](std::size_t end) {
        if (end > plain) {
            tokens.push_back({TokenKind::Text, text.substr(plain, end - plain)});
        }
    };
    std::size_t i = 0;
    while (i < text.size()) {
        // Colour codes are tested before digits, so the digits inside one never start a number.
        if (ColourAt(text, i)) {
            flush(i);
            tokens.push_back({TokenKind::Colour, text.substr(i, 10)});
            i += 10;
            plain = i;
        } else if (IsDigit(text[i])) {
            flush(i);
            std::size_t end = i;
            while (end < text.size() && IsDigit(text[end])) {
                ++end;
            }
            // A point joins a number only when a digit follows: "1.5" is one number, while in "3."
            // the point stays plain text.
            if (end + 1 < text.size() && text[end] == '.' && IsDigit(text[end + 1])) {
                ++end;
                while (end < text.size() && IsDigit(text[end])) {
                    ++end;
                }
            }
            tokens.push_back({TokenKind::Number, text.substr(i, end - i)});
            i = end;
            plain = i;
        } else {
            ++i;
        }
    }
    flush(text.size());
    return tokens;
}

bool SameToken(const Token& a, const Token& b)
{
    // Colour codes compare without regard to case, so "|cFF00aa00" and "|cff00AA00" are the same
    // token; numbers and plain runs compare exactly.
    if (a.Kind != b.Kind || a.Bytes.size() != b.Bytes.size()) {
        return false;
    }
    if (a.Kind != TokenKind::Colour) {
        return a.Bytes == b.Bytes;
    }
    return std::ranges::equal(a.Bytes, b.Bytes, [](char x, char y) { return Lower(x) == Lower(y); });
}

struct Change
{
    Token From;
    std::string_view To;
};

} // namespace

std::optional<std::string> AdaptTranslation(std::string_view oldSource, std::string_view oldTranslation,
                                            std::string_view newSource)
{
    const std::vector<Token> before = Tokens(oldSource);
    const std::vector<Token> after = Tokens(newSource);
    // Tokens are paired by position, so a differing count means the texts differ in more than
    // values.
    if (before.size() != after.size()) {
        return std::nullopt;
    }

    // Each old token's new value; the same old token must change the same way everywhere, and one
    // left as it is somewhere cannot change elsewhere.
    std::vector<Change> changes;
    std::vector<Token> unchanged;
    bool changed = false;
    for (std::size_t i = 0; i < before.size(); ++i) {
        const Token& from = before[i];
        const Token& to = after[i];
        if (from.Kind != to.Kind) {
            return std::nullopt;
        }
        if (from.Kind == TokenKind::Text) {
            // Only numbers and colour codes may change; any difference in the plain text leaves
            // nothing to adapt.
            if (from.Bytes != to.Bytes) {
                return std::nullopt;
            }
            continue;
        }
        auto known = std::ranges::find_if(changes, [&](const Change& c) { return SameToken(c.From, from); });
        const bool kept = std::ranges::any_of(unchanged, [&](const Token& t) { return SameToken(t, from); });
        // "Deal 5, then 5" to "Deal 7, then 5" fails: 5 became 7 once and stayed 5 once, so the
        // translation's 5s could not be mapped.
        if (SameToken(from, to)) {
            if (known != changes.end()) {
                return std::nullopt;
            }
            if (!kept) {
                unchanged.push_back(from);
            }
            continue;
        }
        // A token kept elsewhere, or already mapped to another value, has no single new value.
        if (kept || (known != changes.end() && known->To != to.Bytes)) {
            return std::nullopt;
        }
        if (known == changes.end()) {
            changes.push_back({from, to.Bytes});
        }
        changed = true;
    }
    if (!changed) {
        // Equal but for the case of a colour code's digits: the translation stands as it is only if
        // that is all, which an exact match handles; nothing to adapt.
        return std::nullopt;
    }

    const std::vector<Token> translation = Tokens(oldTranslation);
    for (const Change& change : changes) {
        auto count = [&](const std::vector<Token>& tokens) {
            return std::ranges::count_if(tokens, [&](const Token& t) { return SameToken(t, change.From); });
        };
        // A differing count means the translation does not use the changed value the way the
        // source does, so replacing it could alter the wrong thing.
        if (count(before) != count(translation)) {
            return std::nullopt;
        }
    }

    std::string adapted;
    // Only a capacity hint: the old translation plus however much the source grew.
    adapted.reserve(oldTranslation.size() + newSource.size() - std::min(newSource.size(), oldSource.size()));
    for (const Token& token : translation) {
        auto change =
            std::ranges::find_if(changes, [&](const Change& c) { return SameToken(c.From, token); });
        // Plain runs and unchanged tokens are copied as they stand.
        adapted += change == changes.end() ? token.Bytes : change->To;
    }
    return adapted;
}

} // namespace verdanis
