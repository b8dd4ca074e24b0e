/*
 * Reads and writes translation exchange files on disk in the PO, CSV, XLIFF and TMX formats. Every
 * read goes through ReadBounded, which takes only a regular file within kMaxExchangeFileBytes. It
 * then passes ReadChecked, which refuses a NUL or a file of nothing but whitespace, before the
 * format's parser runs, and an empty result is reported as NoEntries. Every write first checks the
 * language options and goes through an AtomicFile that is committed only after all the content was
 * written. The counts and the final file size are returned. TMX entries cannot be imported, but
 * TMX units have their own reader and writer here.
 */
#include "exchange/ExchangeFile.h"

#include "exchange/CsvFormat.h"
#include "exchange/PoFormat.h"
#include "exchange/TmxFormat.h"
#include "exchange/XliffFormat.h"
#include "platform/AtomicFile.h"
#include "platform/FileSystem.h"
#include "project/model/KtrProject.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <memory>

namespace verdanis {

namespace {

std::error_code LastErrno()
{
    // When errno is zero, EIO is reported so the returned code is never empty.
    return std::error_code(errno != 0 ? errno : EIO, std::generic_category());
}

// Only a regular file is opened: a pipe would block the open or the read, and a device such as
// /dev/zero would never end. Folders are turned away here too, before any parser sees them.
std::expected<std::string, ExchangeError> ReadBounded(const std::filesystem::path& file)
{
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    if (error) {
        return std::unexpected(ExchangeError{ExchangeErrorCode::Unreadable, {}, error});
    }
    if (!std::filesystem::is_regular_file(status)) {
        // A folder is reported as is_a_directory, and any other kind that is not a regular file as
        // invalid_argument.
        const auto why =
            std::filesystem::is_directory(status) ? std::errc::is_a_directory : std::errc::invalid_argument;
        return std::unexpected(
            ExchangeError{ExchangeErrorCode::NotRegularFile, {}, std::make_error_code(why)});
    }
    // This size check is only an early refusal. A failing file_size is passed over here because
    // the read loop below enforces the bound itself.
    if (const auto size = std::filesystem::file_size(file, error); !error && size > kMaxExchangeFileBytes) {
        return std::unexpected(ExchangeError{ExchangeErrorCode::TooLarge, {}, {}});
    }
    // The opening helper can itself report NotRegularFile, which is mapped to the same code as the
    // status check above; any other failure is Unreadable.
    auto opened = OpenRegularFileForReading(file);
    if (!opened) {
        return std::unexpected(ExchangeError{opened.error() == FileError::NotRegularFile
                                                 ? ExchangeErrorCode::NotRegularFile
                                                 : ExchangeErrorCode::Unreadable,
                                             {},
                                             opened.error()});
    }
    // fclose closes the stream on every return path.
    std::unique_ptr<std::FILE, decltype(&std::fclose)> stream(*opened, std::fclose);
    // Read to the real end, one byte past the bound at most: the size the file system reported may
    // already be out of date.
    std::string bytes;
    std::size_t filled = 0;
    bool more = true;
    // Chunks are at most 1 MiB, and the last one is cut so the total never goes past the bound
    // plus one byte. With a bound of 10, one chunk of 11 bytes is asked for, and getting all 11
    // proves the file is too large.
    while (more && filled <= kMaxExchangeFileBytes) {
        const std::size_t chunk =
            std::min<std::size_t>(1 << 20, static_cast<std::size_t>(kMaxExchangeFileBytes) + 1 - filled);
        bytes.resize(filled + chunk);
        const std::size_t got = std::fread(bytes.data() + filled, 1, chunk, stream.get());
        filled += got;
        // A short read means the end of the file or an error, and ferror below tells the two
        // apart.
        more = got == chunk;
    }
    bytes.resize(filled);
    if (std::ferror(stream.get()) != 0) {
        return std::unexpected(ExchangeError{ExchangeErrorCode::Unreadable, {}, LastErrno()});
    }
    // Reading one byte past the bound is how a file that grew beyond it is caught.
    if (filled > kMaxExchangeFileBytes) {
        return std::unexpected(ExchangeError{ExchangeErrorCode::TooLarge, {}, {}});
    }
    return bytes;
}

// The file's bytes, refused when no text of these formats could be in them.
std::expected<std::string, ExchangeError> ReadChecked(const std::filesystem::path& file)
{
    auto bytes = ReadBounded(file);
    if (!bytes) {
        return std::unexpected(bytes.error());
    }
    // No text of these formats holds a NUL; the parsers would stop at it and drop the rest silently.
    if (const auto nul = bytes->find('\0'); nul != std::string::npos) {
        // The line of the NUL, counted from 1, goes into the error.
        const auto line =
            1 + std::count(bytes->begin(), bytes->begin() + static_cast<std::ptrdiff_t>(nul), '\n');
        return std::unexpected(
            ExchangeError{ExchangeErrorCode::HoldsNul, {}, {}, static_cast<std::uint64_t>(line)});
    }
    // An empty file is the same nothing in every format, whatever each parser would make of it.
    std::string_view text = *bytes;
    // The mark is skipped only for this emptiness test. The returned bytes keep it.
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        return std::unexpected(ExchangeError{ExchangeErrorCode::NoEntries, {}, {}});
    }
    return bytes;
}

} // namespace

std::expected<std::vector<TmxUnit>, ExchangeError> ReadTmxFile(const std::filesystem::path& file)
{
    auto bytes = ReadChecked(file);
    if (!bytes) {
        return std::unexpected(bytes.error());
    }
    // Unlike ReadExchangeFile, this path does not strip the byte-order mark before the parser sees
    // the text.
    auto units = ReadTmx(*bytes);
    if (!units) {
        return std::unexpected(ExchangeError{ExchangeErrorCode::Malformed, units.error(), {}});
    }
    // A parse that succeeds with no units is still refused, as an empty file is.
    if (units->empty()) {
        return std::unexpected(ExchangeError{ExchangeErrorCode::NoEntries, {}, {}});
    }
    return std::move(*units);
}

std::expected<ExportResult, ExchangeError> WriteTmxFile(const std::filesystem::path& file,
                                                        const std::vector<TmxUnit>& units)
{
    auto target = AtomicFile::Create(file);
    if (!target) {
        return std::unexpected(ExchangeError{ExchangeErrorCode::WriteFailed, {}, target.error()});
    }
    // Units are streamed to the target chunk by chunk, and a failing write comes back as the error
    // of counts.
    auto counts = WriteTmxUnits(units, [&](std::string_view chunk) { return target->Write(chunk); });
    std::expected<void, std::error_code> written;
    // Commit runs only when every chunk was written, and an error from writing is reported instead
    // of one from Commit.
    if (!counts) {
        written = std::unexpected(counts.error());
    } else {
        written = target->Commit();
    }
    if (!written) {
        return std::unexpected(ExchangeError{ExchangeErrorCode::WriteFailed, {}, written.error()});
    }
    // The size is read back from the committed file. A failure to read it gives 0 rather than an
    // error.
    return ExportResult{counts->Written, counts->LeftOut, FileSize(file).value_or(0)};
}

std::optional<ExchangeFormat> ExchangeFormatOf(const std::filesystem::path& file)
{
    // The extension is compared in lower case, so "NAME.XLIFF" is XLIFF. A file with no known
    // extension has no format.
    std::string extension = PathToText(file.extension());
    std::ranges::transform(extension, extension.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == ".po") {
        return ExchangeFormat::Po;
    }
    if (extension == ".csv") {
        return ExchangeFormat::Csv;
    }
    if (extension == ".xlf" || extension == ".xliff") {
        return ExchangeFormat::Xliff;
    }
    if (extension == ".tmx") {
        return ExchangeFormat::Tmx;
    }
    return std::nullopt;
}

bool CanImport(ExchangeFormat format)
{
    return format != ExchangeFormat::Tmx;
}

bool IsLanguageTag(std::string_view tag)
{
    // Each helper tests every byte of a part, and an empty part passes all three, so each use also
    // checks the length.
    auto all = [](std::string_view part, auto test) {
        return std::all_of(part.begin(), part.end(),
                           [&](char c) { return test(static_cast<unsigned char>(c)); });
    };
    auto letters = [&](std::string_view part) { return all(part, ::isalpha); };
    auto digits = [&](std::string_view part) { return all(part, ::isdigit); };
    auto alphanumeric = [&](std::string_view part) { return all(part, ::isalnum); };

    std::vector<std::string_view> parts;
    // Splits at every dash and keeps empty parts: "en--US" gives "en", "" and "US", and the empty
    // middle part then fails as a variant.
    for (std::size_t start = 0;;) {
        const std::size_t dash = tag.find('-', start);
        parts.push_back(
            tag.substr(start, dash == std::string_view::npos ? std::string_view::npos : dash - start));
        if (dash == std::string_view::npos) {
            break;
        }
        start = dash + 1;
    }
    // Each part in its place: language, then script, region and variants, each optional, in order.
    std::size_t at = 0;
    // The first part always exists, even for an empty tag, whose single empty part fails here.
    if (parts[at].size() < 2 || parts[at].size() > 3 || !letters(parts[at])) {
        return false;
    }
    ++at;
    // For example, in "zh-Hant-TW" the parts are read as language, script and region, and the tag
    // is accepted. In "es-419", "419" is taken as the region.
    if (at < parts.size() && parts[at].size() == 4 && letters(parts[at])) {
        ++at;
    }
    if (at < parts.size() &&
        ((parts[at].size() == 2 && letters(parts[at])) || (parts[at].size() == 3 && digits(parts[at])))) {
        ++at;
    }
    // Every remaining part must be a variant: 5 to 8 letters or digits, or 4 characters starting
    // with a digit. So "de-1996" passes and "en-US-x" fails.
    for (; at < parts.size(); ++at) {
        const std::string_view variant = parts[at];
        const bool longVariant = variant.size() >= 5 && variant.size() <= 8 && alphanumeric(variant);
        const bool shortVariant = variant.size() == 4 &&
                                  std::isdigit(static_cast<unsigned char>(variant[0])) != 0 &&
                                  alphanumeric(variant);
        if (!longVariant && !shortVariant) {
            return false;
        }
    }
    return true;
}

std::expected<std::vector<ExchangeEntry>, ExchangeError> ReadExchangeFile(const std::filesystem::path& file,
                                                                          ExchangeFormat format)
{
    // TMX is refused as an import before the file is read at all.
    if (!CanImport(format)) {
        return std::unexpected(ExchangeError{ExchangeErrorCode::ExportOnly, {}, {}});
    }
    auto bytes = ReadChecked(file);
    if (!bytes) {
        return std::unexpected(bytes.error());
    }
    std::string_view text = *bytes;
    // ReadChecked leaves the byte-order mark in place, so it is removed here before any parser
    // sees the text.
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }
    std::expected<std::vector<ExchangeEntry>, std::string> entries;
    switch (format) {
    case ExchangeFormat::Po:
        entries = ReadPo(text);
        break;
    case ExchangeFormat::Csv:
        entries = ReadCsv(text);
        break;
    case ExchangeFormat::Xliff:
    case ExchangeFormat::Tmx:
        entries = ReadXliff(text);
        break;
    }
    if (!entries) {
        return std::unexpected(ExchangeError{ExchangeErrorCode::Malformed, entries.error(), {}});
    }
    if (entries->empty()) {
        return std::unexpected(ExchangeError{ExchangeErrorCode::NoEntries, {}, {}});
    }
    return std::move(*entries);
}

namespace {

std::expected<void, ExchangeError> CheckExportOptions(ExchangeFormat format, const ExportOptions& options)
{
    // TMX needs a target language, while the other formats may leave it empty.
    if (format == ExchangeFormat::Tmx && options.Language.empty()) {
        return std::unexpected(ExchangeError{ExchangeErrorCode::LanguageNeeded, {}, {}});
    }
    // A malformed tag would be written as it is, and the translator's tool would refuse the file.
    for (const std::string* language : {&options.Language, &options.SourceLanguage}) {
        // An empty tag is not checked. Only a tag that is given has to pass IsLanguageTag.
        if (!language->empty() && !IsLanguageTag(*language)) {
            return std::unexpected(ExchangeError{ExchangeErrorCode::LanguageMalformed, *language, {}});
        }
    }
    return {};
}

} // namespace

std::expected<ExportResult, ExchangeError> WriteExchangeFile(const std::filesystem::path& file,
                                                             ExchangeFormat format,
                                                             const TKtrProject& project,
                                                             const ExportOptions& options)
{
    if (auto checked = CheckExportOptions(format, options); !checked) {
        return std::unexpected(checked.error());
    }
    std::error_code ignored;
    // An export never replaces what it was made from, under any name or link.
    for (const std::string* input : {&project.ProjectFile, &project.MapFile}) {
        // An empty project or map path is not compared, so a project with no map file is checked
        // against its project file alone.
        if (!input->empty() && (SameFile(file, PathFromText(*input)) ||
                                std::filesystem::weakly_canonical(file, ignored) ==
                                    std::filesystem::weakly_canonical(PathFromText(*input), ignored))) {
            return std::unexpected(
                ExchangeError{ExchangeErrorCode::WriteFailed, {}, FileError::TargetIsInput});
        }
    }
    // The options are checked again inside WriteExchangeEntries, because that function is also
    // called directly.
    return WriteExchangeEntries(file, format, ExportEntries(project, options), options);
}

std::expected<ExportResult, ExchangeError> WriteExchangeEntries(const std::filesystem::path& file,
                                                                ExchangeFormat format,
                                                                std::vector<ExchangeEntry> entries,
                                                                const ExportOptions& options)
{
    if (auto checked = CheckExportOptions(format, options); !checked) {
        return std::unexpected(checked.error());
    }
    // CSV goes to spreadsheets, which show CR LF as one break; the other formats go to translators'
    // tools, which expect LF.
    if (format != ExchangeFormat::Csv) {
        UseLfBreaks(entries);
    }
    auto target = AtomicFile::Create(file);
    if (!target) {
        return std::unexpected(ExchangeError{ExchangeErrorCode::WriteFailed, {}, target.error()});
    }
    auto sink = [&](std::string_view chunk) { return target->Write(chunk); };
    ExportResult result;
    std::expected<void, std::error_code> written;
    switch (format) {
    case ExchangeFormat::Po:
        // PO and CSV are built whole in memory and written in one call. Every entry counts as
        // written and none as left out.
        written = target->Write(WritePo(entries, options));
        result.Written = entries.size();
        break;
    case ExchangeFormat::Csv:
        written = target->Write(WriteCsv(entries));
        result.Written = entries.size();
        break;
    case ExchangeFormat::Xliff:
    case ExchangeFormat::Tmx: {
        // Streamed: the file is written as the document is made, never held whole.
        auto counts = format == ExchangeFormat::Xliff ? WriteXliff(entries, options, sink)
                                                      : WriteTmx(entries, options, sink);
        if (!counts) {
            written = std::unexpected(counts.error());
            break;
        }
        // Only the streaming writers report entries left out, and their counts are taken as they
        // come.
        result.Written = counts->Written;
        result.LeftOut = counts->LeftOut;
        break;
    }
    }
    // A failed write skips Commit, so the returned error comes from the write and not from Commit.
    if (written) {
        written = target->Commit();
    }
    if (!written) {
        return std::unexpected(ExchangeError{ExchangeErrorCode::WriteFailed, {}, written.error()});
    }
    // The size is read back after the commit and is 0 when it cannot be read.
    result.Bytes = FileSize(file).value_or(0);
    return result;
}

} // namespace verdanis
