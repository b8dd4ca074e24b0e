/*
 * Stores translation units in an SQLite file shared by several programs and finds exact and
 * similar matches for a source. Open checks the file, creates the schema on an empty database and
 * prepares the statements held in State. Each lookup and change takes State's mutex and works
 * through those statements, and the methods that write go through Transaction. Exact matches come
 * from a hash lookup checked against the text. Similar ones come from a MemorySourceIndex per
 * target language, which CatchUp keeps current with other programs' writes before each use.
 */
#include "memory/TranslationMemory.h"

#include "memory/MemorySourceIndex.h"
#include "memory/SqliteDatabase.h"
#include "project/text/TextAdaptation.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <map>
#include <mutex>
#include <sqlite3.h>
#include <unordered_map>

namespace verdanis {
namespace {

// The layout, version 1 (docs/architecture.md, "Translation memory"). Texts are UTF-8; the hashes
// let the same source be found, and the same unit kept once, without an index holding the texts.
constexpr const char* kSchema = R"(
CREATE TABLE origin(id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE);
CREATE TABLE unit(
    id INTEGER PRIMARY KEY,
    source TEXT NOT NULL,
    translation TEXT NOT NULL,
    source_language TEXT NOT NULL,
    target_language TEXT NOT NULL,
    origin INTEGER NOT NULL REFERENCES origin(id),
    origin_id TEXT NOT NULL,
    added INTEGER NOT NULL,
    last_used INTEGER NOT NULL,
    source_hash INTEGER NOT NULL,
    translation_hash INTEGER NOT NULL);
CREATE UNIQUE INDEX unit_key ON unit(source_hash, target_language, translation_hash);
CREATE TABLE project(
    path TEXT PRIMARY KEY,
    source_language TEXT NOT NULL,
    target_language TEXT NOT NULL) WITHOUT ROWID;
PRAGMA user_version = 1;
)";

// FNV-1a, 64 bits: two different texts share a value about once in 10^19 pairs.
std::int64_t Hash(std::string_view text)
{
    // The unsigned result is reinterpreted as signed because SQLite integers are signed 64-bit.
    // Equal texts always give equal values, so the hash can stand in for the text in the unique
    // key and in lookups, with the text compared afterwards.
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ULL;
    }
    return static_cast<std::int64_t>(hash);
}

std::int64_t Now()
{
    // Seconds since the Unix epoch, as stored in added and last_used.
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

int Percent(double score)
{
    // The allowance keeps a score meant as 0.57 from flooring to 56 when its product lands just
    // below 57.
    return static_cast<int>(std::floor(score * 100.0 + 1e-9));
}

} // namespace

// Everything one open memory holds: the connection, the cached indexes and the statements prepared
// once at opening. Members are initialised in declaration order, so Db is moved in before the
// statements that refer to it are prepared.
struct TranslationMemory::State
{
    explicit State(SqliteDatabase database, std::filesystem::path file)
        : Db(std::move(database)), File(std::move(file))
    {
    }

    SqliteDatabase Db;
    std::filesystem::path File;
    std::mutex Lock;
    // What PRAGMA data_version said when the indexes were last brought up to date, and whether this
    // connection has written since (its own commits do not change that number).
    std::int64_t DataVersion = -1;
    bool Wrote = false;
    // One index per normalised target language, made on the first similar lookup for that
    // language.
    std::map<std::string, std::unique_ptr<MemorySourceIndex>, std::less<>> Indexes;

    // A unit whose source hash, target language and translation hash are already stored inserts
    // nothing, because of the unique unit_key index.
    SqliteStatement Insert{Db,
                           "INSERT INTO unit(source, translation, source_language, target_language, origin, "
                           "origin_id, added, last_used, source_hash, translation_hash) "
                           "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10) ON CONFLICT DO NOTHING"};
    // Only ever raises last_used, so importing an older copy of a unit never makes a recent one
    // look unused.
    SqliteStatement Refresh{Db, "UPDATE unit SET last_used = max(last_used, ?4) WHERE source_hash = ?1 AND "
                                "target_language = ?2 AND translation_hash = ?3"};
    SqliteStatement AddOrigin{Db, "INSERT INTO origin(name) VALUES(?1) ON CONFLICT DO NOTHING"};
    SqliteStatement FindOrigin{Db, "SELECT id FROM origin WHERE name = ?1"};
    // Rows are found by hash alone, and callers compare the text. They come most recently used
    // first, then highest id first.
    SqliteStatement Exact{
        Db, "SELECT u.id, u.source, u.translation, o.name, u.origin_id FROM unit u JOIN origin o "
            "ON o.id = u.origin WHERE u.source_hash = ?1 AND u.target_language = ?2 "
            "ORDER BY u.last_used DESC, u.id DESC"};
    SqliteStatement ById{
        Db, "SELECT u.id, u.source, u.translation, o.name, u.origin_id FROM unit u JOIN origin o "
            "ON o.id = u.origin WHERE u.id = ?1"};
    // Units after ?2 in id order; binding ?2 to 0 reads every unit of the language.
    SqliteStatement Sources{Db,
                            "SELECT id, source FROM unit WHERE target_language = ?1 AND id > ?2 ORDER BY id"};
    SqliteStatement Version{Db, "PRAGMA data_version"};
    SqliteStatement Used{Db, "UPDATE unit SET last_used = ?2 WHERE id = ?1"};

    // BEGIN IMMEDIATE takes the write lock before any work, so a busy file waits or fails at the
    // start rather than midway. After a failed COMMIT a rollback is attempted too, and its result
    // is ignored because the first error is the one reported.
    std::expected<void, MemoryError> Transaction(const auto& work)
    {
        if (auto begun = Db.Execute("BEGIN IMMEDIATE"); !begun) {
            return begun;
        }
        if (auto done = work(); !done) {
            (void)Db.Execute("ROLLBACK");
            return done;
        }
        if (auto committed = Db.Execute("COMMIT"); !committed) {
            (void)Db.Execute("ROLLBACK");
            return committed;
        }
        // Makes the next CatchUp scan again for rows this connection added.
        Wrote = true;
        return {};
    }

    // Brings the cached indexes up to what the file holds now.
    std::expected<void, MemoryError> CatchUp()
    {
        auto row = Version.Step();
        if (!row) {
            return std::unexpected(row.error());
        }
        // A missing row is taken as version 0. The statement is reset because only its first row
        // is read.
        const std::int64_t version = *row ? Version.Integer(0) : 0;
        Version.Reset();
        if (version == DataVersion && !Wrote) {
            return {};
        }
        DataVersion = version;
        Wrote = false;
        for (auto& [language, index] : Indexes) {
            // Each index reads only units with ids above its Through, which AddToTail keeps at the
            // highest id seen, so no unit is queued twice.
            Sources.Bind(1, std::string_view(language)).Bind(2, index->Through());
            for (;;) {
                auto next = Sources.Step();
                if (!next) {
                    return std::unexpected(next.error());
                }
                if (!*next) {
                    break;
                }
                index->AddToTail(Sources.Integer(0), Sources.Text(1));
            }
        }
        return {};
    }

    std::expected<MemorySourceIndex*, MemoryError> IndexFor(const std::string& language, double threshold)
    {
        if (auto caught = CatchUp(); !caught) {
            return std::unexpected(caught.error());
        }
        auto found = Indexes.find(language);
        // A cached index is reused when it was built for this score or a lower one, since Find
        // raises the threshold to the asked one, and while its tail is still short. Otherwise it
        // is rebuilt from every unit of the language.
        if (found != Indexes.end() && found->second->Threshold() <= threshold && !found->second->Stale()) {
            return found->second.get();
        }
        std::vector<std::int64_t> units;
        std::string arena;
        std::vector<std::size_t> ends;
        Sources.Bind(1, std::string_view(language)).Bind(2, std::int64_t{0});
        for (;;) {
            auto next = Sources.Step();
            if (!next) {
                return std::unexpected(next.error());
            }
            if (!*next) {
                break;
            }
            units.push_back(Sources.Integer(0));
            // Each source is appended back to back and its end offset recorded, the layout
            // MemorySourceIndex slices into texts. The view is copied before the next Step
            // invalidates it.
            arena += Sources.TextView(1);
            ends.push_back(arena.size());
        }
        // Built for the default score as well, so that a lower asking point is the only cause of a
        // second build.
        const double built = std::min(threshold, kDefaultMinScore / 100.0);
        auto index =
            std::make_unique<MemorySourceIndex>(std::move(units), std::move(arena), std::move(ends), built);
        MemorySourceIndex* result = index.get();
        // Replacing the map entry frees any older index for this language, so a pointer from an
        // earlier call must not be kept past the next lookup.
        Indexes[language] = std::move(index);
        return result;
    }

    // Reads the column layout shared by Exact and ById and never fails. The score and any
    // adaptation are left to the caller.
    std::expected<MemoryMatch, MemoryError> Row(SqliteStatement& statement)
    {
        MemoryMatch match;
        match.Unit = statement.Integer(0);
        match.Source = statement.Text(1);
        match.Translation = statement.Text(2);
        match.OriginMap = statement.Text(3);
        match.OriginId = statement.Text(4);
        return match;
    }
};

TranslationMemory::TranslationMemory(std::unique_ptr<State> state) : m_state(std::move(state)) {}

TranslationMemory::~TranslationMemory() = default;

const std::filesystem::path& TranslationMemory::File() const
{
    return m_state->File;
}

std::expected<std::unique_ptr<TranslationMemory>, MemoryError>
TranslationMemory::Open(const std::filesystem::path& file)
{
    std::error_code error;
    // An existing directory or other non-regular file is refused before SQLite sees it. A missing
    // file is fine and is created below, and an error from the checks themselves leaves exists
    // false, so the open goes ahead.
    if (std::filesystem::exists(file, error) && !std::filesystem::is_regular_file(file, error)) {
        return std::unexpected(MemoryError{MemoryErrorCode::CannotOpen, file.string(), "not a regular file"});
    }
    auto db = SqliteDatabase::Open(file);
    if (!db) {
        return std::unexpected(db.error());
    }

    auto readVersion = [&db]() -> std::expected<std::int64_t, MemoryError> {
        // Uses a local statement, which is gone before any schema work starts.
        SqliteStatement statement(*db, "PRAGMA user_version");
        auto row = statement.Step();
        if (!row) {
            return std::unexpected(row.error());
        }
        const std::int64_t version = *row ? statement.Integer(0) : 0;
        statement.Reset();
        return version;
    };
    // The version is read before anything is written: a newer program's memory stays as it is.
    auto version = readVersion();
    if (!version) {
        return std::unexpected(version.error());
    }
    if (*version > kMemorySchemaVersion) {
        return std::unexpected(MemoryError{MemoryErrorCode::NewerVersion, file.string(), {}, *version});
    }
    if (!db->ReadOnly()) {
        if (auto wal = db->Execute("PRAGMA journal_mode = WAL");
            !wal && wal.error().Code != MemoryErrorCode::ReadOnly) {
            return std::unexpected(wal.error());
        }
    }
    // A user_version of 0 means a new or foreign file. The recheck and the schema happen in one
    // IMMEDIATE transaction, so two programs opening a new file at once do not both create tables.
    if (*version == 0) {
        if (auto begun = db->Execute("BEGIN IMMEDIATE"); !begun) {
            return std::unexpected(begun.error());
        }
        // Another program may have made it meanwhile; a database of something else is not ours.
        auto made = [&]() -> std::expected<void, MemoryError> {
            auto again = readVersion();
            if (!again) {
                return std::unexpected(again.error());
            }
            if (*again != 0) {
                return {};
            }
            SqliteStatement tables(*db, "SELECT count(*) FROM sqlite_master");
            auto row = tables.Step();
            if (!row) {
                return std::unexpected(row.error());
            }
            // Any table in a file without a version means someone else's database. It is reported
            // as Damaged and left untouched.
            if (*row && tables.Integer(0) != 0) {
                return std::unexpected(MemoryError{MemoryErrorCode::Damaged, file.string(),
                                                   "a database, but not a translation memory"});
            }
            tables.Reset();
            // kSchema also sets user_version to 1, so the next open skips this step.
            return db->Execute(kSchema);
        }();
        if (!made) {
            (void)db->Execute("ROLLBACK");
            return std::unexpected(made.error());
        }
        if (auto committed = db->Execute("COMMIT"); !committed) {
            (void)db->Execute("ROLLBACK");
            return std::unexpected(committed.error());
        }
    }

    auto state = std::make_unique<State>(std::move(*db), file);
    // A statement that cannot be prepared means tables are missing or not what this program wrote.
    for (const SqliteStatement* statement : {&state->Insert, &state->Exact, &state->Sources, &state->ById}) {
        if (statement->PrepareCode() != 0) {
            MemoryError damaged = state->Db.Error(statement->PrepareCode());
            // A code with no specific kind maps to Failed; here it is reported as Damaged,
            // matching the cause above.
            if (damaged.Code == MemoryErrorCode::Failed) {
                damaged.Code = MemoryErrorCode::Damaged;
            }
            return std::unexpected(damaged);
        }
    }
    return std::unique_ptr<TranslationMemory>(new TranslationMemory(std::move(state)));
}

std::expected<std::size_t, MemoryError> TranslationMemory::AddUnits(std::span<const MemoryUnit> units)
{
    std::scoped_lock lock(m_state->Lock);
    State& s = *m_state;
    std::size_t added = 0;
    const std::int64_t now = Now();
    // Origin ids are cached for the call, so many units from one map cost one lookup.
    std::unordered_map<std::string, std::int64_t> origins;
    auto originOf = [&](const std::string& name) -> std::expected<std::int64_t, MemoryError> {
        if (auto known = origins.find(name); known != origins.end()) {
            return known->second;
        }
        // Inserting first and then selecting gives the id whether the name was new or already
        // stored.
        if (auto inserted = s.AddOrigin.Bind(1, std::string_view(name)).Run(); !inserted) {
            return std::unexpected(inserted.error());
        }
        s.FindOrigin.Bind(1, std::string_view(name));
        auto row = s.FindOrigin.Step();
        if (!row) {
            return std::unexpected(row.error());
        }
        const std::int64_t id = *row ? s.FindOrigin.Integer(0) : 0;
        s.FindOrigin.Reset();
        origins.emplace(name, id);
        return id;
    };

    auto result = s.Transaction([&]() -> std::expected<void, MemoryError> {
        for (const MemoryUnit& unit : units) {
            const std::string target = NormalizeLanguage(unit.TargetLanguage);
            // Units with no target language, source or translation are skipped and not counted; an
            // "und" tag counts as no language.
            if (target.empty() || unit.Source.empty() || unit.Translation.empty()) {
                continue;
            }
            const std::string source = NormalizeLanguage(unit.SourceLanguage);
            auto origin = originOf(unit.OriginMap);
            if (!origin) {
                return std::unexpected(origin.error());
            }
            const std::int64_t sourceHash = Hash(unit.Source);
            const std::int64_t translationHash = Hash(unit.Translation);
            // Zero times mean unknown, so an imported unit without them takes the current time.
            const std::int64_t lastUsed = unit.LastUsed != 0 ? unit.LastUsed : now;
            s.Insert.Bind(1, std::string_view(unit.Source))
                .Bind(2, std::string_view(unit.Translation))
                .Bind(3, std::string_view(source))
                .Bind(4, std::string_view(target))
                .Bind(5, *origin)
                .Bind(6, std::string_view(unit.OriginId))
                .Bind(7, unit.Added != 0 ? unit.Added : now)
                .Bind(8, lastUsed)
                .Bind(9, sourceHash)
                .Bind(10, translationHash);
            if (auto inserted = s.Insert.Run(); !inserted) {
                return inserted;
            }
            // sqlite3_changes is 1 when the row went in and 0 when the unique key held it back.
            // Only in the second case is the existing unit's last_used raised.
            if (sqlite3_changes(s.Db.Handle()) > 0) {
                ++added;
                continue;
            }
            s.Refresh.Bind(1, sourceHash)
                .Bind(2, std::string_view(target))
                .Bind(3, translationHash)
                .Bind(4, lastUsed);
            if (auto refreshed = s.Refresh.Run(); !refreshed) {
                return refreshed;
            }
        }
        return {};
    });
    if (!result) {
        return std::unexpected(result.error());
    }
    // Counts new units only; a duplicate that was refreshed or skipped is not included.
    return added;
}

std::expected<std::vector<MemoryMatch>, MemoryError>
TranslationMemory::Lookup(std::string_view source, std::string_view targetLanguage, std::size_t limit,
                          int minScore)
{
    std::scoped_lock lock(m_state->Lock);
    State& s = *m_state;
    std::vector<MemoryMatch> matches;
    const std::string target = NormalizeLanguage(targetLanguage);
    if (source.empty() || target.empty() || limit == 0) {
        return matches;
    }
    // Scores outside 1 to 100 are clamped, so 0 behaves as 1 and 150 as 100, which means exact
    // matches only.
    minScore = std::clamp(minScore, 1, 100);

    s.Exact.Bind(1, Hash(source)).Bind(2, std::string_view(target));
    for (;;) {
        auto row = s.Exact.Step();
        if (!row) {
            return std::unexpected(row.error());
        }
        if (!*row) {
            break;
        }
        // Every row is stepped through, even past limit, so the statement reaches its end and
        // resets. The text check drops units that only share the hash.
        if (matches.size() < limit && s.Exact.TextView(1) == source) {
            auto match = s.Row(s.Exact);
            match->Score = 100;
            matches.push_back(std::move(*match));
        }
    }
    // At 100 only identical sources qualify, and the exact pass has already found them.
    if (matches.size() >= limit || minScore == 100) {
        return matches;
    }

    auto index = s.IndexFor(target, minScore / 100.0);
    if (!index) {
        return std::unexpected(index.error());
    }
    for (const MemorySourceIndex::Hit& hit : (*index)->Find(source, limit, minScore / 100.0)) {
        if (matches.size() >= limit) {
            break;
        }
        s.ById.Bind(1, hit.Unit);
        auto row = s.ById.Step();
        if (!row) {
            return std::unexpected(row.error());
        }
        // A unit the index knows but the file no longer has is passed over; Step has already reset
        // the statement.
        if (!*row) {
            continue;
        }
        auto match = s.Row(s.ById);
        s.ById.Reset();
        if (match->Source == source) {
            continue; // among the exact ones already
        }
        // Capped at 99 so that 100 always means an identical source, even when the similarity
        // rounds up to 1.
        match->Score = std::min(Percent(hit.Score), 99);
        if (match->Score < minScore) {
            continue;
        }
        // When the translation can be adjusted to this source, the adjusted text replaces it and
        // Adapted is set.
        if (auto adapted = AdaptTranslation(match->Source, match->Translation, source)) {
            match->Translation = std::move(*adapted);
            match->Adapted = true;
        }
        matches.push_back(std::move(*match));
    }
    return matches;
}

std::expected<void, MemoryError> TranslationMemory::Touch(std::span<const std::int64_t> units)
{
    std::scoped_lock lock(m_state->Lock);
    State& s = *m_state;
    const std::int64_t now = Now();
    // All ids change in one transaction. An id with no unit updates nothing and is not an error.
    return s.Transaction([&]() -> std::expected<void, MemoryError> {
        for (std::int64_t unit : units) {
            if (auto used = s.Used.Bind(1, unit).Bind(2, now).Run(); !used) {
                return used;
            }
        }
        return {};
    });
}

std::expected<std::vector<MemoryUnit>, MemoryError> TranslationMemory::Units()
{
    std::scoped_lock lock(m_state->Lock);
    // Every unit in insertion order with its origin name, all held in the returned vector.
    SqliteStatement all(m_state->Db,
                        "SELECT u.source, u.translation, u.source_language, u.target_language, o.name, "
                        "u.origin_id, u.added, u.last_used FROM unit u JOIN origin o ON o.id = "
                        "u.origin ORDER BY u.id");
    std::vector<MemoryUnit> units;
    for (;;) {
        auto row = all.Step();
        if (!row) {
            return std::unexpected(row.error());
        }
        if (!*row) {
            return units;
        }
        units.push_back(MemoryUnit{all.Text(0), all.Text(1), all.Text(2), all.Text(3), all.Text(4),
                                   all.Text(5), all.Integer(6), all.Integer(7)});
    }
}

std::expected<std::vector<LanguagePairCount>, MemoryError> TranslationMemory::Stats()
{
    std::scoped_lock lock(m_state->Lock);
    // One row per stored language pair with its count, sorted by source language and then target
    // language.
    SqliteStatement pairs(m_state->Db,
                          "SELECT source_language, target_language, count(*) FROM unit GROUP BY 1, 2 "
                          "ORDER BY 1, 2");
    std::vector<LanguagePairCount> counts;
    for (;;) {
        auto row = pairs.Step();
        if (!row) {
            return std::unexpected(row.error());
        }
        if (!*row) {
            return counts;
        }
        counts.push_back({{pairs.Text(0), pairs.Text(1)}, pairs.Integer(2)});
    }
}

std::expected<std::optional<LanguagePair>, MemoryError>
TranslationMemory::ProjectLanguages(const std::string& project)
{
    std::scoped_lock lock(m_state->Lock);
    SqliteStatement find(m_state->Db, "SELECT source_language, target_language FROM project WHERE path = ?1");
    find.Bind(1, std::string_view(project));
    auto row = find.Step();
    if (!row) {
        return std::unexpected(row.error());
    }
    if (!*row) {
        return std::nullopt;
    }
    LanguagePair pair{find.Text(0), find.Text(1)};
    // Only the first row is read, since path is the key, so the statement is reset here.
    find.Reset();
    return pair;
}

std::expected<void, MemoryError> TranslationMemory::SetProjectLanguages(const std::string& project,
                                                                        const LanguagePair& languages)
{
    std::scoped_lock lock(m_state->Lock);
    State& s = *m_state;
    // Inserts the project's pair or replaces the one stored for that path. Tags are normalised so
    // that later lookups compare equal.
    SqliteStatement set(s.Db,
                        "INSERT INTO project(path, source_language, target_language) VALUES(?1, ?2, ?3) "
                        "ON CONFLICT(path) DO UPDATE SET source_language = excluded.source_language, "
                        "target_language = excluded.target_language");
    const std::string source = NormalizeLanguage(languages.Source);
    const std::string target = NormalizeLanguage(languages.Target);
    return s.Transaction([&] {
        return set.Bind(1, std::string_view(project))
            .Bind(2, std::string_view(source))
            .Bind(3, std::string_view(target))
            .Run();
    });
}

std::filesystem::path DefaultMemoryFile()
{
    std::filesystem::path base;
    // XDG_DATA_HOME is used only when it is absolute, and HOME/.local/share otherwise. With
    // neither, an empty path tells the caller there is no default.
    if (const char* data = std::getenv("XDG_DATA_HOME");
        data != nullptr && std::filesystem::path(data).is_absolute()) {
        base = data;
    } else if (const char* home = std::getenv("HOME");
               home != nullptr && std::filesystem::path(home).is_absolute()) {
        base = std::filesystem::path(home) / ".local" / "share";
    } else {
        return {};
    }
    // Qt's AppDataLocation: the data folder, then the organisation, then the application.
    return base / "Verdanis" / "Verdanis" / "memory.sqlite";
}

std::vector<MemoryUnit> VariantUnits(std::string_view sourceLanguage, std::span<const MemoryVariant> variants,
                                     const std::string& originMap, const std::string& originId)
{
    // One variant is the source: the first in the declared language, or the first of all when the
    // language is empty or "*all*". Each other variant with a text and a language becomes one
    // unit. With en declared and en, de and fr given, it yields en to de and en to fr.
    const std::string declared = NormalizeLanguage(sourceLanguage);
    const bool anySource = declared.empty() || declared == "*all*";
    const MemoryVariant* source = nullptr;
    for (const MemoryVariant& variant : variants) {
        if (anySource || NormalizeLanguage(variant.Language) == declared) {
            source = &variant;
            break;
        }
    }
    std::vector<MemoryUnit> units;
    if (source == nullptr || source->Text.empty()) {
        return units;
    }
    for (const MemoryVariant& variant : variants) {
        if (&variant == source || variant.Text.empty() || NormalizeLanguage(variant.Language).empty()) {
            continue;
        }
        units.push_back(
            MemoryUnit{source->Text, variant.Text, source->Language, variant.Language, originMap, originId});
    }
    return units;
}

std::string NormalizeLanguage(std::string_view tag)
{
    while (!tag.empty() && (tag.front() == ' ' || tag.front() == '\t')) {
        tag.remove_prefix(1);
    }
    while (!tag.empty() && (tag.back() == ' ' || tag.back() == '\t')) {
        tag.remove_suffix(1);
    }
    std::string normal;
    for (char c : tag) {
        // Underscores become hyphens and ASCII letters become lower case, so " en_US " gives
        // "en-us". "UND" gives "und", which is returned as empty.
        normal += c == '_' ? '-' : (c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
    }
    return normal == "und" ? std::string() : normal;
}

} // namespace verdanis
