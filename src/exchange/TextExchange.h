#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace verdanis {

class ScriptSyntax;
class TKtrProject;

// One project entry as it travels through a PO or CSV file. Texts are UTF-8 here; the project keeps
// them in its ANSI code page.
struct ExchangeEntry
{
    std::string Key;         // "wts:<position>:<number>" or "j:<line>:<index>"
    std::string Source;      // what the map says, to check that the entry still means the same text
    std::string Translation; // exactly the project's translation
    bool Translated = false; // the project's translated mark
    std::string Reference;   // "file:line" of the text in the map, for the translator's eyes only
    std::string Note;        // a hint for the translator ("STRING 5"), not read back
};

// Trigger strings carry their place in the list because several entries may share a number; a
// script literal is fully named by its line and its place among the literals of that line.
std::string TriggerStringKey(std::int32_t position, std::int32_t number);
std::string ScriptLiteralKey(std::int32_t line, std::int32_t index);

// Which entries an export writes. Import leaves the project's other entries alone, as it does for
// any entry missing from the file.
enum class ExportSelection
{
    All,
    Untranslated, // entries without the translated mark, the count the window shows as untranslated
    Review        // of those, the entries that already hold a translation of their own
};

struct ExportOptions
{
    std::string MapName;        // names the file's texts for the translator's tools
    std::string Language;       // the translation's language ("de", "pt-BR"); empty when not given
    std::string SourceLanguage; // the map's language; empty when not given
    ExportSelection Only = ExportSelection::All;
    // Leave out script literals that are code: by Script when given (ScriptSyntax::IsCodeLike, which
    // knows a Lua map's FourCC arguments), else by their text (IsCodeLikeLiteral).
    bool SkipCodeLike = false;
    // The syntax of the project's map, where known: a Lua map's literals are placed in "war3map.lua".
    const ScriptSyntax* Script = nullptr;
};

std::vector<ExchangeEntry> ExportEntries(const TKtrProject& project, const ExportOptions& options = {});

// Whether a text has line breaks and every one of them is CR LF.
bool UsesCrLfBreaksOnly(std::string_view text);

// Translators' tools expect "\n" for a line break. An entry whose source breaks its lines with CR LF
// only, and whose translation holds no lone CR or LF, travels with LF breaks; ImportEntries turns
// them back, so the round trip stays exact. Any other entry keeps its bytes.
void UseLfBreaks(std::vector<ExchangeEntry>& entries);

enum class ImportProblemKind
{
    NoKey,         // the file's entry carries no id at all
    UnknownKey,    // the id names no entry of the project
    SourceChanged, // the id is known but the file's source text differs from the project's
    DuplicateKey,  // the file holds the same id more than once
    AmbiguousKey   // the project holds more than one entry for the id
};

struct ImportProblem
{
    ImportProblemKind Kind;
    std::string Key;
    std::string Source; // the file's source text, so the user can find the entry
};

struct ImportReport
{
    std::vector<ImportProblem> Problems;
    std::int32_t Matched = 0; // entries of the file that found their project entry
    std::int32_t Changed = 0; // of those, entries whose translation or mark changed
    bool Applied = false;     // whether the project was changed at all
};

// Checks every entry first. An entry whose source matches the project's only once its LF breaks are
// read as CR LF (see UseLfBreaks) has the lone LFs of its translation read as CR LF as well. Only when none
// has a problem, or when applyMatching is set, are the matching entries written into the project; a problem
// entry is never applied.
ImportReport ImportEntries(TKtrProject& project, const std::vector<ExchangeEntry>& entries,
                           bool applyMatching);

} // namespace verdanis
