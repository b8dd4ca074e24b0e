#pragma once

#include "project/model/KtrProject.h"
#include "project/model/ProjectError.h"

#include <expected>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace verdanis {

// What every command is handed: the two streams, progress, and the one way failures are printed.
class CommandContext
{
public:
    CommandContext(std::ostream& out, std::ostream& err, bool showProgress)
        : m_out(out), m_err(err), m_showProgress(showProgress)
    {
    }

    std::ostream& Out() { return m_out; }
    std::ostream& Err() { return m_err; }

    // Prints "verdanis-cli: message" to err, control characters escaped (Printable), and returns code.
    int Fail(int code, const std::string& message);
    int Fail(const ProjectError& error);
    // A usage error, with the hint to the command's (or the tool's) "--help".
    int Usage(const std::string& message, const std::string& command = {});

    // What the command is doing, in a few words ("importing"), for a project that changed meanwhile.
    void SetActivity(std::string activity) { m_activity = std::move(activity); }

    // A progress procedure that shows "label N%" on err, or none when progress is not shown.
    TProgressProc Progress(const std::string& label);
    // Ends the progress line, if one was shown.
    void EndProgress();

    // Opens a project; a refusal has been printed and its exit code is the error.
    std::expected<std::unique_ptr<TKtrProject>, int> Open(const std::string& file);

private:
    std::ostream& m_out;
    std::ostream& m_err;
    bool m_showProgress;
    bool m_progressShown = false;
    std::string m_activity = "the command ran";
};

inline constexpr const char* kProgram = "verdanis-cli";

// The path made absolute and normal; the path itself when that fails.
std::string Absolute(const std::string& path);

// The text with every control character written as an escape (\n, \x1B ...): an id, a path or a text
// taken from a file may not break a message's line, forge another, or reach the terminal as a
// command. Fail applies it to every message.
std::string Printable(std::string_view text);

// The first 40 bytes of a text on one line, with "..." when there is more.
std::string Shorten(const std::string& text);

} // namespace verdanis
