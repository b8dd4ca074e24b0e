#include "exchange/PoFormat.h"

#include <gettext-po.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string_view>
#include <system_error>

#include "platform/FileSystem.h"
#include "project/text/Utf8.h"

#include <filesystem>
#include <fstream>

namespace verdanis {

namespace {

void AppendEscaped(std::string& out, std::string_view text)
{
    for (unsigned char c : text) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '"':
            out += "\\\"";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20 || c == 0x7F) {
                const char octal[] = {'\\', static_cast<char>('0' + (c >> 6)),
                                      static_cast<char>('0' + ((c >> 3) & 7)),
                                      static_cast<char>('0' + (c & 7)), 0};
                out += octal;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
}

// A text with line breaks is written one source line per PO line, after an empty first line, the
// way gettext's own tools lay it out; a break stays with the line it ends.
void AppendKeyword(std::string& out, std::string_view keyword, std::string_view text)
{
    out += keyword;
    out += ' ';
    const auto firstBreak = text.find('\n');
    if (firstBreak == std::string_view::npos || firstBreak + 1 == text.size()) {
        out += '"';
        AppendEscaped(out, text);
        out += "\"\n";
        return;
    }
    out += "\"\"\n";
    while (!text.empty()) {
        const auto end = text.find('\n');
        const auto length = end == std::string_view::npos ? text.size() : end + 1;
        out += '"';
        AppendEscaped(out, text.substr(0, length));
        out += "\"\n";
        text.remove_prefix(length);
    }
}

// libgettextpo reports through plain function pointers without a user pointer; one read runs at a
// time, so the collected errors live here for its duration.
thread_local std::string t_firstError;
thread_local bool t_failed = false;

void Remember(int severity, const char* filename, std::size_t lineno, const char* text)
{
    if (severity == PO_SEVERITY_WARNING || t_failed) {
        return;
    }
    t_failed = true;
    t_firstError.clear();
    if (lineno != static_cast<std::size_t>(-1) && filename != nullptr) {
        t_firstError = "line " + std::to_string(lineno) + ": ";
    }
    t_firstError += text != nullptr ? text : "unreadable PO file";
}

// A fatal error would, by gettext's contract, not return; the reader issues it only as its final
// summary, after which returning is harmless, so the reader still cleans up after itself.
void OnError(int severity, po_message_t, const char* filename, std::size_t lineno, std::size_t, int,
             const char* text)
{
    Remember(severity, filename, lineno, text);
}

void OnError2(int severity, po_message_t, const char* filename, std::size_t lineno, std::size_t, int,
              const char* text, po_message_t, const char*, std::size_t, std::size_t, int, const char*)
{
    Remember(severity, filename, lineno, text);
}

std::string Lower(std::string_view text)
{
    std::string lower(text);
    std::ranges::transform(lower, lower.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

bool HasNote(const char* comments, std::string_view note)
{
    std::string_view rest = comments != nullptr ? comments : "";
    while (!rest.empty()) {
        const auto end = rest.find('\n');
        if (rest.substr(0, end) == note) {
            return true;
        }
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }
    return false;
}

// The parser hands texts on as C strings, so an escaped NUL (\0, \000, \x00) would end a text
// there and the rest would be lost without a word. Found in the file itself, before it is parsed:
// the line and the entry's id (its msgctxt, or its msgid) of the first one.
struct EscapedNul
{
    std::size_t Line;
    std::string Entry;
};

std::optional<EscapedNul> FindEscapedNul(std::string_view text)
{
    std::size_t lineNumber = 0;
    std::string entry;
    bool newEntry = true;
    while (!text.empty()) {
        ++lineNumber;
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string_view::npos) {
            newEntry = true;
            continue;
        }
        line.remove_prefix(first);
        if (line.front() == '#') {
            continue;
        }
        const auto open = line.find('"');
        const auto close = line.rfind('"');
        if (open == std::string_view::npos || close <= open) {
            continue;
        }
        const std::string_view quoted = line.substr(open + 1, close - open - 1);
        if (line.starts_with("msgctxt") || (line.starts_with("msgid") && newEntry)) {
            entry = quoted;
            newEntry = false;
        }
        for (std::size_t i = 0; i + 1 < quoted.size(); ++i) {
            if (quoted[i] != '\\') {
                continue;
            }
            const char next = quoted[i + 1];
            std::size_t digits = i + 2;
            bool nul = false;
            if (next >= '0' && next <= '7') {
                // Up to three octal digits, all of them 0.
                nul = next == '0';
                for (std::size_t k = i + 2;
                     k < quoted.size() && k < i + 4 && quoted[k] >= '0' && quoted[k] <= '7'; ++k) {
                    nul = nul && quoted[k] == '0';
                }
            } else if (next == 'x') {
                nul =
                    digits < quoted.size() && std::isxdigit(static_cast<unsigned char>(quoted[digits])) != 0;
                for (;
                     digits < quoted.size() && std::isxdigit(static_cast<unsigned char>(quoted[digits])) != 0;
                     ++digits) {
                    nul = nul && quoted[digits] == '0';
                }
            }
            if (nul) {
                return EscapedNul{lineNumber, entry};
            }
            ++i; // the escaped character is not the start of another escape
        }
    }
    return std::nullopt;
}

struct PoFileCloser
{
    void operator()(po_file_t file) const { po_file_free(file); }
};

} // namespace

#if defined(__SANITIZE_ADDRESS__)
// GNU gettext's PO parser keeps a few small strings of the comments it reads and never frees them.
// The leak checker of sanitized builds would fail every run that reads a PO file, tests and the
// program alike, so the library's allocations are exempt wherever this code is linked.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libgettextpo\n";
}

// Keeps the exemption from printing a table into the program's standard error on every run.
extern "C" const char* __lsan_default_options()
{
    return "print_suppressions=0";
}
#endif

std::string WritePo(const std::vector<ExchangeEntry>& entries, const ExportOptions& options)
{
    const std::string& mapName = options.MapName;
    std::string out;
    out += "# Texts of the map " + mapName + ".\n";
    out += "# msgctxt is the entry's id; keep it. An empty msgstr means \"not translated\"; a fuzzy\n";
    out += "# entry has a translation that is not yet marked for the map.\n";
    out += "msgid \"\"\n";
    out += "msgstr \"\"\n";
    out += "\"Project-Id-Version: ";
    AppendEscaped(out, mapName);
    out += "\\n\"\n";
    out += "\"Language: ";
    AppendEscaped(out, options.Language);
    out += "\\n\"\n";
    out += "\"MIME-Version: 1.0\\n\"\n";
    out += "\"Content-Type: text/plain; charset=UTF-8\\n\"\n";
    out += "\"Content-Transfer-Encoding: 8bit\\n\"\n";
    out += "\"X-Generator: Verdanis\\n\"\n";

    for (const ExchangeEntry& entry : entries) {
        const bool untouched = !entry.Translated && entry.Translation == entry.Source;
        const bool emptyTranslation = !untouched && entry.Translation.empty();
        out += '\n';
        if (!entry.Note.empty()) {
            out += "#. " + entry.Note + '\n';
        }
        if (emptyTranslation) {
            out += "#. ";
            out += kEmptyTranslationNote;
            out += '\n';
        }
        if (!entry.Reference.empty()) {
            out += "#: " + entry.Reference + '\n';
        }
        if (!untouched && !entry.Translated) {
            out += "#, fuzzy\n";
        }
        AppendKeyword(out, "msgctxt", entry.Key);
        AppendKeyword(out, "msgid", entry.Source);
        AppendKeyword(out, "msgstr", untouched ? std::string_view() : std::string_view(entry.Translation));
    }
    return out;
}

std::expected<std::vector<ExchangeEntry>, std::string> ReadPo(std::string_view text)
{
    if (auto nul = FindEscapedNul(text)) {
        return std::unexpected("line " + std::to_string(nul->Line) + ": the entry " + nul->Entry +
                               " holds an escaped NUL, which no text of a map can hold");
    }
    // The parser reads only from a named file; it gets a private copy of the checked text, so it
    // never sees the user's file itself (a folder or device would reach its error paths).
    auto temp = MakeTempFile("ktrpo");
    if (!temp) {
        return std::unexpected("cannot make a temporary file: " + SystemMessage(temp.error()));
    }
    struct Remove
    {
        std::filesystem::path Path;
        ~Remove()
        {
            std::error_code ignored;
            std::filesystem::remove(Path, ignored);
        }
    } remove{*temp};
    {
        std::ofstream copy(*temp, std::ios::binary | std::ios::trunc);
        copy.write(text.data(), static_cast<std::streamsize>(text.size()));
        copy.close();
        if (!copy) {
            return std::unexpected("cannot write a temporary file in " + temp->parent_path().string());
        }
    }
    const std::filesystem::path& file = *temp;
    t_failed = false;
    t_firstError.clear();
    const po_xerror_handler handler{OnError, OnError2};
    errno = 0;
    std::unique_ptr<po_file, PoFileCloser> po(po_file_read(file.c_str(), &handler));
    if (!po) {
        if (t_failed) {
            return std::unexpected(t_firstError);
        }
        return std::unexpected(std::error_code(errno, std::generic_category()).message());
    }
    if (t_failed) {
        return std::unexpected(t_firstError);
    }

    std::vector<ExchangeEntry> entries;
    po_message_iterator_t iterator = po_message_iterator(po.get(), nullptr);
    std::string failure;
    while (po_message_t message = po_next_message(iterator)) {
        const char* context = po_message_msgctxt(message);
        const char* msgid = po_message_msgid(message);
        if (context == nullptr && *msgid == '\0') {
            const char* header = po_message_msgstr(message);
            char* contentType = po_header_field(header, "Content-Type");
            std::string type = contentType != nullptr ? Lower(contentType) : std::string();
            std::free(contentType);
            const auto charset = type.find("charset=");
            if (charset != std::string::npos && type.substr(charset + 8) != "utf-8" &&
                type.substr(charset + 8) != "charset") {
                failure = "the file's charset is not UTF-8 (" + type.substr(charset + 8) + ")";
                break;
            }
            continue;
        }
        if (po_message_is_obsolete(message)) {
            continue;
        }
        if (po_message_msgid_plural(message) != nullptr) {
            failure = std::string("plural entries are not used by maps (\"") + msgid + "\")";
            break;
        }
        const char* msgstrText = po_message_msgstr(message);
        if (FindInvalidUtf8(msgid) != std::string_view::npos ||
            FindInvalidUtf8(msgstrText) != std::string_view::npos ||
            (context != nullptr && FindInvalidUtf8(context) != std::string_view::npos)) {
            failure = std::string("the entry ") + (context != nullptr ? context : msgid) +
                      " is not UTF-8; save the file as UTF-8";
            break;
        }
        ExchangeEntry entry;
        entry.Key = context != nullptr ? context : "";
        entry.Source = msgid;
        const std::string msgstr = msgstrText;
        const bool fuzzy = po_message_is_fuzzy(message) != 0;
        if (!msgstr.empty()) {
            entry.Translation = msgstr;
            entry.Translated = !fuzzy;
        } else if (HasNote(po_message_extracted_comments(message), kEmptyTranslationNote)) {
            entry.Translated = !fuzzy;
        } else {
            entry.Translation = entry.Source;
            entry.Translated = false;
        }
        entries.push_back(std::move(entry));
    }
    po_message_iterator_free(iterator);
    if (!failure.empty()) {
        return std::unexpected(failure);
    }
    return entries;
}

} // namespace verdanis
