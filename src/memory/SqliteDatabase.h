#pragma once

#include "memory/TranslationMemory.h"

#include <cstdint>
#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace verdanis {

// One SQLite connection and the one way its result codes become MemoryErrors.
class SqliteDatabase
{
public:
    static std::expected<SqliteDatabase, MemoryError> Open(const std::filesystem::path& file);
    SqliteDatabase(SqliteDatabase&& other) noexcept;
    SqliteDatabase& operator=(SqliteDatabase&&) = delete;
    ~SqliteDatabase();

    sqlite3* Handle() const { return m_db; }
    // The error for a result code, with the connection's own account.
    MemoryError Error(int code) const;
    std::expected<void, MemoryError> Execute(const char* sql);
    bool ReadOnly() const;

private:
    SqliteDatabase(sqlite3* db, std::string file) : m_db(db), m_file(std::move(file)) {}
    sqlite3* m_db;
    std::string m_file;
};

// A prepared statement, reset for its next use whenever a step reaches its end.
class SqliteStatement
{
public:
    SqliteStatement(SqliteDatabase& db, const char* sql);
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;
    ~SqliteStatement();

    // Preparing failed (a damaged schema); Step then reports that code.
    int PrepareCode() const { return m_prepareCode; }

    SqliteStatement& Bind(int place, std::string_view text);
    SqliteStatement& Bind(int place, std::int64_t value);
    // true: a row is there; false: done (and reset). An error resets too.
    std::expected<bool, MemoryError> Step();
    // Runs the statement to its end.
    std::expected<void, MemoryError> Run();
    void Reset();

    std::int64_t Integer(int column) const;
    std::string Text(int column) const;
    std::string_view TextView(int column) const;

private:
    SqliteDatabase& m_db;
    sqlite3_stmt* m_statement = nullptr;
    int m_prepareCode = 0;
};

} // namespace verdanis
