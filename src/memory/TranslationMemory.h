#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace verdanis {

// One translation kept for later maps. Texts are UTF-8, whatever code page a project uses.
struct MemoryUnit
{
    std::string Source;
    std::string Translation;
    std::string SourceLanguage; // a language tag ("en", "pt-BR"); empty when not known
    std::string TargetLanguage;
    std::string OriginMap;     // the map's file name, without its folder
    std::string OriginId;      // the entry's id as exports give it ("wts:3:12", "j:40:0")
    std::int64_t Added = 0;    // seconds since 1970 (UTC); 0 on adding means now
    std::int64_t LastUsed = 0; // likewise
};

// What the memory offers for one text.
struct MemoryMatch
{
    std::int64_t Unit = 0;   // the unit's number in the memory
    int Score = 0;           // 100 for the same source; else TextSimilarity in percent, rounded down
    bool Adapted = false;    // Translation is the unit's with the text's own numbers or colour codes
    std::string Source;      // the unit's source
    std::string Translation; // to put in: the unit's translation, adapted when Adapted
    std::string OriginMap;
    std::string OriginId;
};

enum class MemoryErrorCode
{
    CannotOpen,   // missing folder, no permission, not a file
    Damaged,      // not a memory database, or a damaged one
    NewerVersion, // written by a newer version of the program; left untouched
    ReadOnly,     // the file or its folder cannot be written
    Busy,         // another program holds the memory locked beyond the wait
    Full,         // the disk is full
    Failed        // anything else the database reports (Detail)
};

struct MemoryError
{
    MemoryErrorCode Code;
    std::string File;
    std::string Detail;       // the database's own account
    std::int64_t Version = 0; // for NewerVersion: the file's schema version
};

struct LanguagePair
{
    std::string Source; // empty when not known
    std::string Target;
};

struct LanguagePairCount
{
    LanguagePair Languages;
    std::int64_t Units = 0;
};

// One language's text of a multilingual unit, as another tool's memory holds it (a TMX <tuv>).
struct MemoryVariant
{
    std::string Language;
    std::string Text;
};

// The default fewest points a similar match needs (percent).
inline constexpr int kDefaultMinScore = 70;
// How many matches the window shows for one entry.
inline constexpr std::size_t kMaxMatches = 5;
// The schema this program writes; a memory with a higher one is refused.
inline constexpr std::int64_t kMemorySchemaVersion = 1;

// A translation memory in one SQLite file, shared by the window and any number of command-line runs
// (WAL, a busy timeout, each object its own connection). One object may be used from any thread, one
// call at a time (calls are serialised inside); give each thread that must not wait its own object.
class TranslationMemory
{
public:
    // Opens file, making it (not its folder) when missing. A memory of a newer version is refused
    // before anything is written to it. A read-only file opens for lookups; writes then fail.
    static std::expected<std::unique_ptr<TranslationMemory>, MemoryError>
    Open(const std::filesystem::path& file);
    ~TranslationMemory();
    TranslationMemory(const TranslationMemory&) = delete;
    TranslationMemory& operator=(const TranslationMemory&) = delete;

    const std::filesystem::path& File() const;

    // Adds units in one transaction. A unit whose source, target language and translation the
    // memory holds already only has its time of last use refreshed. Units without a target language
    // or with an empty source or translation are left out. Gives how many were new.
    std::expected<std::size_t, MemoryError> AddUnits(std::span<const MemoryUnit> units);

    // The best matches for source in targetLanguage: the units with the same source (100) first, most
    // recently used first, then the similar ones reaching minScore, best first. At most limit.
    std::expected<std::vector<MemoryMatch>, MemoryError> Lookup(std::string_view source,
                                                                std::string_view targetLanguage,
                                                                std::size_t limit = kMaxMatches,
                                                                int minScore = kDefaultMinScore);

    // Marks units as used now.
    std::expected<void, MemoryError> Touch(std::span<const std::int64_t> units);

    // Every unit, in the order added.
    std::expected<std::vector<MemoryUnit>, MemoryError> Units();
    // Units per language pair.
    std::expected<std::vector<LanguagePairCount>, MemoryError> Stats();

    // The language pair recorded for a project (by its absolute path), if any.
    std::expected<std::optional<LanguagePair>, MemoryError> ProjectLanguages(const std::string& project);
    std::expected<void, MemoryError> SetProjectLanguages(const std::string& project,
                                                         const LanguagePair& languages);

private:
    struct State;
    explicit TranslationMemory(std::unique_ptr<State> state);
    std::unique_ptr<State> m_state;
};

// Where the memory lives unless told otherwise: $XDG_DATA_HOME/Verdanis/Verdanis/memory.sqlite, or
// ~/.local/share/Verdanis/Verdanis/memory.sqlite; the folder Qt's AppDataLocation gives the window.
// Empty when neither variable gives an absolute folder.
std::filesystem::path DefaultMemoryFile();

// The units of one multilingual unit (a TMX <tu>): its source variant, the one in sourceLanguage
// (any first one when that is empty or "*all*"), paired with each other variant that has a language
// and a text. Empty when the unit has no source text or no translation.
std::vector<MemoryUnit> VariantUnits(std::string_view sourceLanguage, std::span<const MemoryVariant> variants,
                                     const std::string& originMap, const std::string& originId);

// A language tag as the memory compares it: lower case, "_" as "-" ("pt_BR" is "pt-br"), blanks
// trimmed. Empty for "und" and other empty tags.
std::string NormalizeLanguage(std::string_view tag);

} // namespace verdanis
