#pragma once

#include "project/model/ProjectError.h"

#include <cstdint>
#include <deque>
#include <expected>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace verdanis {

// One extracted text. |Line| is the 1-based script line of a script literal, or 1 for a trigger
// string; the sign is the translated mark (positive = translated, used by a build). Index is the
// trigger string's number, or the literal's place among the counted literals of its line.
struct TStrPair
{
    std::int32_t Line = 0;
    std::int32_t Index = 0;
    std::string SourceText;  // ANSI code page
    std::string Translation; // ANSI code page

    bool Translated() const { return Line > 0; }
    void SetTranslated(bool translated);
    // Line without its mark. A damaged Line of INT32_MIN, which has no positive twin, gives INT32_MAX.
    std::int32_t LineNumber() const;
};

// Position then Total; Total is never 0. Called synchronously by long operations.
using TProgressProc = std::function<void(std::int64_t position, std::int64_t total)>;

enum class EntryList
{
    TriggerStrings,
    ScriptLiterals
};

// Why the builder left an entry's translation out of the map.
enum class SkipReason
{
    SourceMismatch,     // the literal at (Line, Index) no longer reads as SourceText
    LiteralNotFound,    // the script has no such line or literal any more
    BreaksLiteral,      // the translation holds an unescaped quote or ends in a lone backslash
    BreaksTriggerEntry, // a line of the translation starts with "}"
    BreaksLuaLiteral,   // the translation would not stay one literal of a Lua script
    UnknownEscape, // a backslash before a byte other than \ " n r t b f, which the script compiler refuses
    LiteralTooLong // the literal would be longer than the script compiler takes
};

// Whether loading a project looks at its map. An update reads the project of a map that has since
// been replaced, so there the map is neither opened nor its time compared; the file is still checked.
enum class MapCheck
{
    Required,
    Skipped
};

struct SkippedEntry
{
    EntryList List;
    std::int32_t Position; // 0-based place in its list
    SkipReason Reason;
};

struct BuildReport
{
    std::vector<SkippedEntry> Skipped;
    std::int64_t ReplacedLiterals = 0;
};

// A file a build puts into the output beside the translated texts, in place of the map's file of that
// name and locale id (0: the file without one); another language's trigger strings (LocaleBuild).
struct AddedMapFile
{
    std::string Name;
    std::uint16_t Locale = 0;
    std::string Contents;
};

// The whole state of one translation job. Owns its two lists and every record in them; records keep
// their address for the life of the project, so the window's rows may point at them.
class TKtrProject
{
public:
    // The load path: all texts empty, both lists empty, BuildCount 0.
    TKtrProject() = default;
    TKtrProject(const TKtrProject&) = delete;
    TKtrProject& operator=(const TKtrProject&) = delete;

    // A project for a map: default output name, BuildCount 1, lists empty.
    static std::unique_ptr<TKtrProject> NewProject(std::string projectFile, std::string mapFile);
    static std::string DefaultOutputFile(const std::string& mapFile);

    TStrPair* AddPair(std::int32_t line, std::int32_t index, std::string sourceText, std::string translation,
                      bool translated, bool toTriggerStrings);

    TStrPair* GetTriggerString(std::int32_t i);
    const TStrPair* GetTriggerString(std::int32_t i) const;
    TStrPair* GetScriptLiteral(std::int32_t i);
    const TStrPair* GetScriptLiteral(std::int32_t i) const;
    TStrPair* GetEntry(EntryList list, std::int32_t i);

    std::int32_t TriggerStringCount() const;
    std::int32_t ScriptLiteralCount() const;
    std::int32_t UntranslatedTriggerStrings() const;
    std::int32_t UntranslatedScriptLiterals() const;

    // Fills both lists from MapFile. A map without trigger strings or script is normal; a map that
    // cannot be opened as an archive, or whose files cannot be read, is an error.
    std::expected<void, ProjectError> ExtractStrings(const TProgressProc& progress);

    // Writes the project to ProjectFile, whole or not at all: the previous file survives a failure.
    std::expected<void, ProjectError> SaveToFile() const;
    // Writes the project to another file the same way, leaving ProjectFile as it is (recovery copies).
    std::expected<void, ProjectError> SaveCopyTo(const std::string& fileName) const;
    // Reads FileName into this (new, empty) project; refuses a damaged file or a changed map.
    std::expected<void, ProjectError> LoadFromFile(const std::string& fileName,
                                                   MapCheck mapCheck = MapCheck::Required);
    static std::expected<std::unique_ptr<TKtrProject>, ProjectError>
    OpenProject(const std::string& fileName, MapCheck mapCheck = MapCheck::Required);

    // Writes the translated copy of the map to OutputFile; raises BuildCount on every run. With
    // protect, the copy is protected as ProtectMap would, in the same single write of the map. The
    // added files go into that write too.
    std::expected<BuildReport, ProjectError> BuildLocalizedMap(const TProgressProc& progress,
                                                               bool protect = false,
                                                               std::vector<AddedMapFile> addedFiles = {});
    // Moves the script to "scripts\war3map.j" and strips the editor-side files from OutputFile. A Lua
    // script stays "war3map.lua": the game is not known to load one from "scripts\".
    std::expected<void, ProjectError> ProtectMap() const;

    std::string ProjectFile;
    std::string MapFile;
    std::string OutputFile;
    std::int32_t BuildCount = 0;

    const std::deque<TStrPair>& TriggerStrings() const { return m_triggerStrings; }
    const std::deque<TStrPair>& ScriptLiterals() const { return m_scriptLiterals; }

private:
    std::deque<TStrPair> m_triggerStrings;
    std::deque<TStrPair> m_scriptLiterals;
};

// Whether the window's list shows an entry: a trigger string with an empty source has no row.
bool Listed(const TStrPair& pair, EntryList list);

// "N: untranslated/total  J: untranslated/total", as the window and the command line both show it.
// With onlyListed, entries the list cannot show are not counted: nobody could translate them, and
// they would keep the window's count above zero.
std::string CountsText(const TKtrProject& project, bool onlyListed = false);

} // namespace verdanis
