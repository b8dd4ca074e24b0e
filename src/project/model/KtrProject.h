#pragma once

#include "platform/FileSystem.h"
#include "project/model/ProjectError.h"
#include "project/model/ProjectFileVersion.h"
#include "project/text/FoundTextSink.h"

#include <cstdint>
#include <deque>
#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace verdanis {

class TMpqArchive;

// The largest text file inside a map (war3map.wts, the script) that is unpacked: far above any real
// map's (the largest known are about 4 MB) and low enough that a decompression bomb is refused by its
// stated size rather than unpacked. A larger one is MapFileUnreadable with System file_too_large.
inline constexpr std::uint64_t kMaxMapTextBytes = 256ull * 1024 * 1024;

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
// Whether an entry counts as translated (the sign of its line in the project file).
enum class PairMark
{
    Untranslated,
    Translated
};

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

// How many entries each list of a project file written straight from a map holds.
struct ExtractedCounts
{
    std::size_t TriggerStrings = 0;
    std::size_t ScriptLiterals = 0;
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

    TStrPair* AddPair(EntryList list, std::int32_t line, std::int32_t index, std::string sourceText,
                      std::string translation, PairMark mark);
    // Takes each found text as a new, untranslated entry at the end of list: the text converted to
    // ANSI is its source and, as for every fresh entry, its translation.
    FoundTextSink NewEntries(EntryList list);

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
    // For a new project that is written once and not kept (the command line's create): the project
    // file ExtractStrings then SaveToFile would write, byte for byte, made straight from MapFile's
    // texts without holding them as entries, so that a map's huge text file costs about its own size
    // in memory rather than several times it. The lists stay empty.
    std::expected<ExtractedCounts, ProjectError> ExtractStringsToFile(const TProgressProc& progress);

    // Writes the project to ProjectFile, whole or not at all: the previous file survives a failure.
    // A file this project read or wrote before is replaced only while it is still that version:
    // when another program or window replaced or rewrote it since, the save is refused with
    // WriteFailed whose System is FileError::TargetChanged, and the file is left as it is (see
    // ProjectFileChanged).
    std::expected<void, ProjectError> SaveToFile() const;
    // True when the file at ProjectFile is no longer the one this project last read or wrote (another
    // was put in its place, or it was rewritten), so that SaveToFile would refuse. False when the file
    // is the same, when it was removed (a save makes it anew), and for a project that has neither
    // read nor written ProjectFile (a new one, or one saved under a new name since).
    bool ProjectFileChanged() const;
    // Takes the file now at ProjectFile, or that there is none, as the version SaveToFile may replace:
    // for a command that will overwrite a file it did not read (create and update with --force, so
    // that a file made meanwhile is not lost either), and for the window once the user chose to
    // overwrite a changed file.
    void AdoptProjectFileOnDisk();
    // The same with the version the caller saw earlier (nullopt: no file), taken with IdentityOf.
    void AdoptProjectFileOnDisk(const std::optional<FileIdentity>& version);
    // Writes the project to another file the same way, leaving ProjectFile as it is (recovery copies).
    std::expected<void, ProjectError> SaveCopyTo(const std::string& fileName) const;
    // Reads FileName into this (new, empty) project; refuses a damaged file or a changed map.
    std::expected<void, ProjectError> LoadFromFile(const std::string& fileName,
                                                   MapCheck mapCheck = MapCheck::Required);
    static std::expected<std::unique_ptr<TKtrProject>, ProjectError>
    OpenProject(const std::string& fileName, MapCheck mapCheck = MapCheck::Required);

    // Writes the translated copy of the map to OutputFile. BuildCount rises by one for a run that
    // wrote the copy or failed writing it; a refused run (an output that is an input, a map whose
    // texts or file changed) leaves the project as it was. Before the copy takes OutputFile's place
    // the map is checked to be the file (size, time) first read, and the copy is read back whole.
    // With protect, the copy is protected as ProtectMap would, in the same single write of the map. The
    // added files go into that write too.
    std::expected<BuildReport, ProjectError> BuildLocalizedMap(const TProgressProc& progress,
                                                               bool protect = false,
                                                               std::vector<AddedMapFile> addedFiles = {});
    // The same changes recorded in map, an archive opened for update from this project's map (its
    // texts are checked against the project's as a build checks them), and nothing written: the
    // caller writes map (a campaign, into its own rewrite) and reads it back. Errors name MapFile.
    // BuildCount stays as it is.
    std::expected<BuildReport, ProjectError> BuildInto(TMpqArchive& map, const TProgressProc& progress,
                                                       bool protect) const;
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
    using FileSink = std::function<std::expected<void, std::error_code>(std::string_view chunk)>;
    // Lays the project file's bytes out into the sink, given the map's creation time.
    using FileBody =
        std::function<std::expected<void, ProjectError>(std::uint64_t mapCreationTime, const FileSink& sink)>;

    std::expected<void, ProjectError> Save(const std::string& fileName, bool isProjectFile) const;
    std::expected<void, ProjectError> SaveWith(const std::string& fileName, bool isProjectFile,
                                               const FileBody& body) const;
    std::expected<BuildReport, ProjectError> Build(const TProgressProc& progress, bool protect, bool& counts,
                                                   std::vector<AddedMapFile> addedFiles) const;

    // The project file as this project last saw it; a save updates it, hence mutable.
    mutable ProjectFileVersion m_onDisk;
    std::deque<TStrPair> m_triggerStrings;
    std::deque<TStrPair> m_scriptLiterals;
};

// Whether the window's list shows an entry: a trigger string with an empty source has no row.
bool Listed(const TStrPair& pair, EntryList list);

// "N: untranslated/total  J: untranslated/total", as the window and the command line both show it.
// With onlyListed, entries the list cannot show are not counted: nobody could translate them, and
// they would keep the window's count above zero.
std::string CountsText(const TKtrProject& project, bool onlyListed = false);
// The same for a project just made, every entry untranslated.
std::string CountsText(const ExtractedCounts& counts);

} // namespace verdanis
