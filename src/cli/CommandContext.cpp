/*
 * Provides what every command shares: one way to print failures, a percentage progress line on the
 * error stream, opening a project, and text helpers for messages. Usage and the ProjectError
 * overload both end in Fail(int, message), so every message goes through Printable and gets the
 * program-name prefix. Progress and EndProgress share m_progressShown. A progress procedure
 * rewrites its line with '\r' and never ends it, so EndProgress must run before anything else is
 * written to err, or the next text lands on the progress line.
 */
#include "cli/CommandContext.h"

#include "cli/CliMessages.h"
#include "platform/FileSystem.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>

namespace verdanis {

namespace fs = std::filesystem;

int CommandContext::Fail(int code, const std::string& message)
{
    // Printable runs on the whole message, so control characters in paths or file text cannot
    // split or forge lines on err.
    m_err << kProgram << ": " << Printable(message) << '\n';
    return code;
}

int CommandContext::Fail(const ProjectError& error)
{
    // The exit code and the text both come from the error; m_activity ("the command ran" unless
    // SetActivity changed it) fills in what the command was doing.
    return Fail(ExitCodeFor(error), DescribeError(error, m_activity));
}

int CommandContext::Usage(const std::string& message, const std::string& command)
{
    // With a command the hint reads "see "verdanis-cli build --help""; with an empty one it is
    // "see "verdanis-cli --help"".
    return Fail(kExitUsage,
                message + "; see \"" + kProgram + " " + (command.empty() ? "" : command + " ") + "--help\"");
}

TProgressProc CommandContext::Progress(const std::string& label)
{
    // An empty procedure means no progress; the caller gets nothing to call.
    if (!m_showProgress) {
        return {};
    }
    // Shared so that every copy of the returned procedure sees one last value; -1 matches no
    // percent, so the first call always prints.
    auto last = std::make_shared<std::int64_t>(-1);
    // Captures this, so the procedure must not be called after the context is gone.
    return [this, label, last](std::int64_t position, std::int64_t total) {
        // Integer division truncates: position 37 of total 200 gives 18. A total of zero or less
        // shows 100.
        const std::int64_t percent = total > 0 ? position * 100 / total : 100;
        // Prints only when the percent changes, so frequent calls with small steps do not flood
        // the terminal.
        if (percent != *last) {
            *last = percent;
            m_err << '\r' << label << ' ' << percent << '%' << std::flush;
            m_progressShown = true;
        }
    };
}

void CommandContext::EndProgress()
{
    if (m_progressShown) {
        m_err << '\n';
        m_progressShown = false;
    }
}

std::expected<std::unique_ptr<TKtrProject>, int> CommandContext::Open(const std::string& file)
{
    auto project = TKtrProject::OpenProject(file);
    if (!project) {
        return std::unexpected(Fail(project.error()));
    }
    return std::move(*project);
}

std::string Absolute(const std::string& path)
{
    std::error_code error;
    fs::path absolute = fs::absolute(PathFromText(path), error);
    // On any filesystem error the input comes back unchanged, not an empty string.
    return error ? path : PathToText(absolute.lexically_normal());
}

std::string Printable(std::string_view text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string shown;
    shown.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes from 0x80 up pass unchanged, so UTF-8 text stays readable; only bytes below 0x20
        // and DEL 0x7F are escaped.
        if (byte >= 0x20 && byte != 0x7F) {
            shown += c;
        } else if (c == '\n') {
            shown += "\\n";
        } else if (c == '\r') {
            shown += "\\r";
        } else if (c == '\t') {
            shown += "\\t";
        } else {
            shown += "\\x";
            // High nibble then low nibble: ESC, byte 0x1B, becomes "\x1B".
            shown += kHex[byte >> 4];
            shown += kHex[byte & 15];
        }
    }
    return shown;
}

std::string Shorten(const std::string& text)
{
    std::string shown;
    // Counts bytes, not characters; line breaks become spaces so the result stays on one line.
    for (char c : text.substr(0, 40)) {
        shown += (c == '\r' || c == '\n') ? ' ' : c;
    }
    // A text of exactly 40 bytes gets no "..."; 41 bytes get the first 40 plus "...".
    return text.size() > 40 ? shown + "..." : shown;
}

} // namespace verdanis
