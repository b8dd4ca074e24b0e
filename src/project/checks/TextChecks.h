#pragma once

#include "project/model/KtrProject.h"
#include "project/script/ScriptSyntax.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace verdanis {

// Checks of a translation against the game's rules. Errors are what the builder refuses (TextRules.h);
// warnings are what the game takes but most likely shows wrong.
enum class Severity
{
    Warning,
    Error
};

enum class FindingKind
{
    // errors
    BreaksLiteral,      // an unescaped double quote, or an odd backslash at the end
    UnknownEscape,      // Text: the backslash and the byte after it
    LiteralTooLong,     // Source/Translation: byte lengths in the map
    BreaksTriggerEntry, // a line starts with "}"
    BreaksLuaLiteral,   // Text: what ends a Lua literal early (its quote, a line break, a final
                        // backslash, its closing bracket)
    UnknownLuaEscape,   // Text: a backslash sequence Lua refuses, as written

    // warnings
    ColourCodes,            // the colour codes differ in number or values; Source/Translation: counts
    MalformedColourCode,    // Text: the "|c" and what follows it
    ColourEnds,             // the number of "|r" differs; Source/Translation: counts
    LineCodes,              // the number of "|n" differs
    LineBreaks,             // the number of line breaks differs
    DataReferences,         // Text: the references of one side only, separated by spaces
    EdgeSpaces,             // leading or trailing spaces differ
    EmptyTranslation,       // marked, empty, and the source is not
    CodeLikeLiteral,        // a translated literal that looks like code
    TriggerStringReference, // the translation is a "TRIGSTR_" reference
    HotkeyLength, // a one-character source whose translation is not one character; Translation: its length
    LongLiteral   // longer than the safe length; Source/Translation: byte lengths in the map
};

// The stable name of a kind, for scripts and exchange files: "breaks-literal", "colour-codes" ...
std::string_view KindName(FindingKind kind);
Severity SeverityOf(FindingKind kind);

struct Finding
{
    FindingKind Kind;
    Severity Level;
    std::string Text;             // the bytes the finding is about, UTF-8; empty when none
    std::int64_t Source = 0;      // a count or length on the source's side, when compared
    std::int64_t Translation = 0; // the same on the translation's side
};

// The findings of one entry. source and translation are project texts (ANSI code page); they are
// checked as the map would hold them. marked is the entry's translated mark; syntax, for a script
// literal, how the script writes it. An entry whose translation equals its source has no findings.
std::vector<Finding> CheckEntry(EntryList list, std::string_view source, std::string_view translation,
                                bool marked, const LiteralSyntax& syntax = {});
// script: the syntax of the map's script (ReadScriptSyntax), which decides the rules for literals.
std::vector<Finding> CheckEntry(EntryList list, const TStrPair& entry, const ScriptSyntax& script);

struct EntryFindings
{
    EntryList List;
    std::int32_t Position; // 0-based place in its list
    std::vector<Finding> Findings;
};

struct ProjectFindings
{
    std::vector<EntryFindings> Entries; // entries with findings only, trigger strings first, in list order
    std::int64_t Errors = 0;
    std::int64_t Warnings = 0;
    // Marked entries with an error: the ones a build will leave out.
    std::int64_t MarkedEntriesWithErrors = 0;
};

ProjectFindings CheckProject(const TKtrProject& project, const ScriptSyntax& script);

bool HasError(const std::vector<Finding>& findings);

} // namespace verdanis
