#pragma once

#include "exchange/TextExchange.h"
#include "exchange/TmxFormat.h"

#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace verdanis {

class TKtrProject;

enum class ExchangeFormat
{
    Po,    // gettext PO
    Csv,   // RFC 4180 with a header row
    Xliff, // XLIFF 1.2, the format CAT tools share
    Tmx    // TMX 1.4 translation memory; written only
};

// By the file's extension, case-insensitively: .po, .csv, .xlf/.xliff, .tmx.
std::optional<ExchangeFormat> ExchangeFormatOf(const std::filesystem::path& file);
bool CanImport(ExchangeFormat format);

// A language tag of the shape the formats' readers expect (BCP 47): a language of two or three
// letters, then optionally a script of four letters, a region of two letters or three digits, and
// variants: "de", "pt-BR", "zh-Hans", "sr-Latn-RS", "und". Refuses names ("English"), underscores
// ("pt_BR") and anything else a tool would not recognise.
bool IsLanguageTag(std::string_view tag);

// An exchange file larger than this is refused unread. Real maps hold a few megabytes of text; the
// bound is generous for the largest of them with every text translated and still keeps a mistaken
// device or disk image from filling the memory.
inline constexpr std::uint64_t kMaxExchangeFileBytes = 256ull * 1024 * 1024;

// How many unmatched entries a front end lists before it sums up the rest ("... and N more").
inline constexpr std::size_t kMaxListedImportProblems = 200;

enum class ExchangeErrorCode
{
    NotRegularFile,    // a folder, pipe or device: never opened (a pipe would block, a device not end)
    Unreadable,        // missing, no permission, a read error (System says which)
    TooLarge,          // larger than kMaxExchangeFileBytes
    HoldsNul,          // a NUL byte, which no text of these formats holds (Line says where)
    Malformed,         // the format's parser refused it; Detail is its one-line account
    NoEntries,         // well-formed, but holds nothing to import
    ExportOnly,        // the format is not read back (TMX)
    LanguageNeeded,    // TMX names the translation's language in every unit
    LanguageMalformed, // a language given is no language tag (Detail holds it)
    WriteFailed        // the file could not be written (System says why)
};

struct ExchangeError
{
    ExchangeErrorCode Code;
    std::string Detail;     // the parser's account for Malformed
    std::error_code System; // for NotRegularFile, Unreadable and WriteFailed
    std::uint64_t Line = 0; // for HoldsNul, from 1
};

// Reads a file for import: a regular file of at most kMaxExchangeFileBytes, without NUL bytes, with
// or without a UTF-8 byte-order mark, holding at least one entry.
std::expected<std::vector<ExchangeEntry>, ExchangeError> ReadExchangeFile(const std::filesystem::path& file,
                                                                          ExchangeFormat format);

struct ExportResult
{
    std::size_t Written = 0; // entries in the file
    std::size_t LeftOut = 0; // entries the format cannot carry (XML has no place for control bytes)
    std::uint64_t Bytes = 0; // the file's size; above kMaxExchangeFileBytes it cannot be imported again
};

// Writes the chosen entries of the project through AtomicFile, so a failed export leaves an older
// file as it was; XLIFF and TMX are written as they are made. The project's own file and its map
// are never the target (WriteFailed with System FileError::TargetIsInput), nor is anything but
// a regular file (FileError::NotRegularFile).
std::expected<ExportResult, ExchangeError> WriteExchangeFile(const std::filesystem::path& file,
                                                             ExchangeFormat format,
                                                             const TKtrProject& project,
                                                             const ExportOptions& options);
// The same for entries already chosen (a campaign's, say).
std::expected<ExportResult, ExchangeError> WriteExchangeEntries(const std::filesystem::path& file,
                                                                ExchangeFormat format,
                                                                std::vector<ExchangeEntry> entries,
                                                                const ExportOptions& options);

// Reads another tool's translation memory (or ours) under the same rules as ReadExchangeFile: a
// regular file, bounded, without NUL, at least one unit.
std::expected<std::vector<TmxUnit>, ExchangeError> ReadTmxFile(const std::filesystem::path& file);

// Writes whole units as TMX 1.4 through AtomicFile.
std::expected<ExportResult, ExchangeError> WriteTmxFile(const std::filesystem::path& file,
                                                        const std::vector<TmxUnit>& units);

} // namespace verdanis
