/*
 * Tests a text against what the builder refuses. LiteralRefusal picks the rules from the literal's
 * syntax. A Lua literal gets only BreaksLuaLiteral's test. A JASS literal goes through
 * BreaksLiteral, FindUnknownEscape and the length cap in that order, so the first rule broken is
 * the one reported. Trigger strings have one rule of their own: no line may open with a closing
 * brace.
 */
#include "project/checks/TextRules.h"

namespace verdanis {

bool BreaksLiteral(std::string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\') {
            // A backslash as the last byte would escape the closing quote, leaving the literal
            // open.
            if (i + 1 == text.size()) {
                return true;
            }
            ++i; // the escaped byte, a quote included, stays inside the literal
        } else if (text[i] == '"') {
            return true;
        }
    }
    return false;
}

char JassEscapeValue(char c)
{
    switch (c) {
    case 'n':
        return '\n';
    case 'r':
        return '\r';
    case 't':
        return '\t';
    case 'b':
        return '\b';
    case 'f':
        return '\f';
    case '\\':
    case '"':
        return c;
    default:
        // '\0' serves as "no such escape"; none of the known escapes stands for a NUL byte.
        return '\0';
    }
}

std::size_t FindUnknownEscape(std::string_view text)
{
    // Stops one byte short, so a final lone backslash is left to BreaksLiteral. Each known pair is
    // skipped whole: "\\n" reads as an escaped backslash, then n.
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == '\\') {
            if (JassEscapeValue(text[i + 1]) == '\0') {
                return i;
            }
            ++i;
        }
    }
    return std::string_view::npos;
}

bool LiteralTooLong(std::string_view text)
{
    return text.size() > kMaxLiteralBytes;
}

std::optional<SkipReason> LiteralRefusal(std::string_view text, const LiteralSyntax& syntax)
{
    if (syntax.Language == ScriptLanguage::Lua) {
        if (BreaksLuaLiteral(text, syntax.Delimiter)) {
            return SkipReason::BreaksLuaLiteral;
        }
        return std::nullopt;
    }
    if (BreaksLiteral(text)) {
        return SkipReason::BreaksLiteral;
    }
    if (FindUnknownEscape(text) != std::string_view::npos) {
        return SkipReason::UnknownEscape;
    }
    if (LiteralTooLong(text)) {
        return SkipReason::LiteralTooLong;
    }
    return std::nullopt;
}

bool BreaksTriggerEntry(std::string_view text)
{
    bool atLineStart = true;
    for (char c : text) {
        if (atLineStart && c == '}') {
            return true;
        }
        // Any byte other than CR or LF ends the line start, so " }" with a leading space passes;
        // after CR LF, the LF keeps atLineStart true.
        atLineStart = c == '\r' || c == '\n';
    }
    return false;
}

std::optional<SkipReason> TriggerEntryRefusal(std::string_view text)
{
    if (BreaksTriggerEntry(text)) {
        return SkipReason::BreaksTriggerEntry;
    }
    return std::nullopt;
}

} // namespace verdanis
