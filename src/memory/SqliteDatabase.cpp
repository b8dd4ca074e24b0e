/*
 * Wraps one SQLite connection and its prepared statements, turning every SQLite result code into a
 * MemoryError through SqliteDatabase::Error. Statements keep a reference to their database, so it
 * must outlive them. A statement is reset and its bindings cleared whenever a step finishes or
 * fails, ready for the next Bind and Step.
 */
#include "memory/SqliteDatabase.h"

#include <sqlite3.h>

#include <utility>

namespace verdanis {

std::expected<SqliteDatabase, MemoryError> SqliteDatabase::Open(const std::filesystem::path& file)
{
    sqlite3* db = nullptr;
    // One connection per object, serialised by its owner: SQLite's own mutexes would add nothing.
    const int code = sqlite3_open_v2(
        file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    // The object is made before the code is checked, so that its destructor closes any handle
    // SQLite gave back on a failed open.
    SqliteDatabase database(db, file.string());
    if (code != SQLITE_OK) {
        return std::unexpected(database.Error(code));
    }
    sqlite3_extended_result_codes(db, 1);
    // The window and command-line runs share one file; a writer waits for another instead of failing.
    sqlite3_busy_timeout(db, 10000);
    return database;
}

// The moved-from object is left with a null handle, so its destructor closes nothing.
SqliteDatabase::SqliteDatabase(SqliteDatabase&& other) noexcept
    : m_db(std::exchange(other.m_db, nullptr)), m_file(std::move(other.m_file))
{
}

SqliteDatabase::~SqliteDatabase()
{
    sqlite3_close_v2(m_db);
}

MemoryError SqliteDatabase::Error(int code) const
{
    // Without a connection, only the generic text for the code is available.
    MemoryError error{MemoryErrorCode::Failed, m_file,
                      m_db != nullptr ? sqlite3_errmsg(m_db) : sqlite3_errstr(code)};
    // Extended codes are on, so the low byte gives the primary code; SQLITE_IOERR_WRITE, for
    // example, falls under SQLITE_IOERR here.
    switch (code & 0xFF) {
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        error.Code = MemoryErrorCode::CannotOpen;
        break;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_FORMAT:
        error.Code = MemoryErrorCode::Damaged;
        break;
    case SQLITE_READONLY:
        error.Code = MemoryErrorCode::ReadOnly;
        break;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        error.Code = MemoryErrorCode::Busy;
        break;
    case SQLITE_FULL:
        error.Code = MemoryErrorCode::Full;
        break;
    case SQLITE_IOERR:
        // A write that finds no room comes back as an I/O error on some systems.
        if (code == SQLITE_IOERR_WRITE && sqlite3_system_errno(m_db) == 28 /* ENOSPC */) {
            error.Code = MemoryErrorCode::Full;
        }
        break;
    default:
        break;
    }
    return error;
}

std::expected<void, MemoryError> SqliteDatabase::Execute(const char* sql)
{
    const int code = sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) {
        return std::unexpected(Error(code));
    }
    return {};
}

bool SqliteDatabase::ReadOnly() const
{
    return sqlite3_db_readonly(m_db, "main") == 1;
}

SqliteStatement::SqliteStatement(SqliteDatabase& db, const char* sql) : m_db(db)
{
    // On failure m_statement stays null and the code is kept for Step to report. The persistent
    // flag tells SQLite the statement will be reused many times.
    m_prepareCode =
        sqlite3_prepare_v3(db.Handle(), sql, -1, SQLITE_PREPARE_PERSISTENT, &m_statement, nullptr);
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(m_statement);
}

SqliteStatement& SqliteStatement::Bind(int place, std::string_view text)
{
    // Bound texts outlive each step; SQLite need not copy them.
    sqlite3_bind_text64(m_statement, place, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int place, std::int64_t value)
{
    sqlite3_bind_int64(m_statement, place, value);
    return *this;
}

std::expected<bool, MemoryError> SqliteStatement::Step()
{
    if (m_statement == nullptr) {
        return std::unexpected(m_db.Error(m_prepareCode != SQLITE_OK ? m_prepareCode : SQLITE_ERROR));
    }
    const int code = sqlite3_step(m_statement);
    if (code == SQLITE_ROW) {
        return true;
    }
    // The error is built before Reset so that it carries the step's own message. On SQLITE_DONE it
    // is discarded.
    const MemoryError error = m_db.Error(code);
    Reset();
    if (code == SQLITE_DONE) {
        return false;
    }
    return std::unexpected(error);
}

std::expected<void, MemoryError> SqliteStatement::Run()
{
    // Rows are stepped through and ignored until the end, which also resets the statement.
    for (;;) {
        auto row = Step();
        if (!row) {
            return std::unexpected(row.error());
        }
        if (!*row) {
            return {};
        }
    }
}

void SqliteStatement::Reset()
{
    if (m_statement != nullptr) {
        sqlite3_reset(m_statement);
        // Clearing bindings drops the pointers to bound texts, which need not outlive this use.
        sqlite3_clear_bindings(m_statement);
    }
}

std::int64_t SqliteStatement::Integer(int column) const
{
    return sqlite3_column_int64(m_statement, column);
}

std::string SqliteStatement::Text(int column) const
{
    return std::string(TextView(column));
}

// The view points into SQLite's buffer and lasts only until the next step or reset; Text makes a
// copy.
std::string_view SqliteStatement::TextView(int column) const
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
    if (text == nullptr) {
        return {};
    }
    return {text, static_cast<std::size_t>(sqlite3_column_bytes(m_statement, column))};
}

} // namespace verdanis
