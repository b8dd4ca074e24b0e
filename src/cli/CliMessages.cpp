/*
 * Turns project errors, exchange-file errors, skip reasons and import problems into the one-line
 * English messages the command line prints, and maps project and exchange errors to exit codes.
 * Each message function switches over its enum and ends with a general text for a value outside
 * it. A system error code attached to an error takes precedence where it names a case of its own.
 * GroupDigits formats the byte counts and sizes these messages show.
 */
#include "cli/CliMessages.h"

#include "platform/AtomicFile.h"
#include "platform/FileSystem.h"

namespace verdanis {

namespace {

// Gives the tail of a message: a system error's text after a colon when there is one, else the
// detail in brackets, else nothing. The system error wins when both are set.
std::string Reason(const ProjectError& error)
{
    if (error.System) {
        return ": " + SystemMessage(error.System);
    }
    if (!error.Detail.empty()) {
        return " (" + error.Detail + ")";
    }
    return {};
}

} // namespace

std::string DescribeError(const ProjectError& error, const std::string& activity)
{
    const std::string& path = error.Path;
    // A project file that changed meanwhile is recognised by its system error, which is checked
    // before the code, so this message wins whatever the code is.
    if (error.System == FileError::TargetChanged) {
        return "the project " + path + " changed while " + activity + "; nothing was written";
    }
    switch (error.Code) {
    case ProjectErrorCode::MapMissing:
        return "cannot open the map " + path + Reason(error);
    case ProjectErrorCode::MapNotArchive:
        return path + " is not a map archive that can be read" +
               (error.Detail.empty() ? "" : " (" + error.Detail + ")");
    case ProjectErrorCode::MapFileUnreadable:
        // A map file too large to unpack gets its own message with the unpacked size and the
        // limit. Every other read failure names the file inside the map, or "a file" when Detail
        // is empty.
        if (error.System == std::errc::file_too_large) {
            return error.Detail + " inside the map " + path + " unpacks to " + GroupDigits(error.Size) +
                   " bytes, more than the " + GroupDigits(kMaxMapTextBytes) + " a map text may hold";
        }
        return "cannot read " + (error.Detail.empty() ? std::string("a file") : error.Detail) +
               " inside the map " + path + (error.System ? ": " + SystemMessage(error.System) : "");
    case ProjectErrorCode::MapChanged:
        // Detail "build" means the map changed while the build read it; any other detail is
        // reported as removal or replacement since the save.
        if (error.Detail == "build") {
            return "the map " + path + " changed while the build read it; nothing was written";
        }
        return "the map " + path + " was removed or replaced since the project was saved";
    case ProjectErrorCode::ProjectUnreadable:
        return "cannot read the project " + path + Reason(error);
    case ProjectErrorCode::ProjectDamaged:
        return "the project " + path + " is damaged" +
               (error.Detail.empty() ? "" : " (" + error.Detail + ")");
    case ProjectErrorCode::WriteFailed:
        if (error.System == FileError::NotRegularFile) {
            return "cannot write " + path + ": " + path + " is not a regular file";
        }
        return "cannot write " + path + Reason(error);
    case ProjectErrorCode::DiskFull:
        return "cannot write " + path + ": the disk is full";
    case ProjectErrorCode::OutputIsInput:
        return "the output map " + path + " is the input map; choose another one with --output";
    case ProjectErrorCode::OutputIsProject:
        return "the output map " + path + " is the project file; choose another one with --output";
    case ProjectErrorCode::OutputNotFile:
        return "the output map " + path + " is not a regular file; choose another one with --output";
    case ProjectErrorCode::OutputNotWritable:
        return "cannot write the output map " + path + Reason(error);
    case ProjectErrorCode::ArchiveUpdateFailed:
        // A read-back failure shows Detail from its twelfth character on, in brackets.
        if (error.Detail.starts_with("read back")) {
            return "the output map " + path + " did not read back whole (" + error.Detail.substr(11) +
                   "); it replaced nothing";
        }
        return "cannot update the output map " + path + Reason(error);
    case ProjectErrorCode::MapTextsChanged:
        return "the map's texts no longer match the project: " + path + " was replaced or edited" +
               (error.Detail.empty() ? "" : " (" + error.Detail + ")") +
               "; nothing was written. \"verdanis-cli update\" carries the translations over to it";
    }
    // Reached only for a code outside the enum's cases.
    return "failed: " + path;
}

int ExitCodeFor(const ExchangeError& error)
{
    // A target that is no regular file, or is itself an input, is refused whatever the code;
    // otherwise only a write failure counts as kExitWriteFailed.
    if (error.System == FileError::NotRegularFile || error.System == FileError::TargetIsInput) {
        return kExitRefused;
    }
    return error.Code == ExchangeErrorCode::WriteFailed ? kExitWriteFailed : kExitRefused;
}

int ExitCodeFor(const ProjectError& error)
{
    // The same system errors come first here: a target that changed or is an input, or a write to
    // something that is not a regular file, is refused rather than counted as a failed write. The
    // codes then split into refused inputs and failed writes, and a code outside them gives
    // kExitUnexpected.
    if (error.System == FileError::TargetChanged || error.System == FileError::TargetIsInput ||
        (error.Code == ProjectErrorCode::WriteFailed && error.System == FileError::NotRegularFile)) {
        return kExitRefused;
    }
    switch (error.Code) {
    case ProjectErrorCode::MapMissing:
    case ProjectErrorCode::MapNotArchive:
    case ProjectErrorCode::MapFileUnreadable:
    case ProjectErrorCode::MapChanged:
    case ProjectErrorCode::ProjectUnreadable:
    case ProjectErrorCode::ProjectDamaged:
    case ProjectErrorCode::OutputIsInput:
    case ProjectErrorCode::OutputIsProject:
    case ProjectErrorCode::OutputNotFile:
    case ProjectErrorCode::MapTextsChanged:
        return kExitRefused;
    case ProjectErrorCode::WriteFailed:
    case ProjectErrorCode::DiskFull:
    case ProjectErrorCode::OutputNotWritable:
    case ProjectErrorCode::ArchiveUpdateFailed:
        return kExitWriteFailed;
    }
    return kExitUnexpected;
}

std::string DescribeSkipReason(SkipReason reason)
{
    switch (reason) {
    case SkipReason::SourceMismatch:
        return "the script's literal there no longer reads as the source text";
    case SkipReason::LiteralNotFound:
        return "the script has no such line or literal any more";
    case SkipReason::BreaksLiteral:
        return "the translation holds an unescaped double quote or ends in a lone backslash";
    case SkipReason::BreaksTriggerEntry:
        return "a line of the translation starts with \"}\"";
    case SkipReason::BreaksLuaLiteral:
        return "the translation holds the Lua literal's own quote or closing bracket, an unescaped line "
               "break or an escape Lua refuses, or ends in a lone backslash";
    case SkipReason::UnknownEscape:
        return "the translation holds a backslash before a character other than \\ \" n r t b f";
    case SkipReason::LiteralTooLong:
        return "the translation is longer than the 4,095 bytes a script literal may hold";
    }
    return "skipped";
}

std::string DescribeExchangeError(const ExchangeError& error, const std::string& file)
{
    switch (error.Code) {
    case ExchangeErrorCode::NotRegularFile:
        // std::errc::is_a_directory gets its own wording; any other system error on a non-regular
        // file gets the general one.
        return "cannot import " + file + ": " +
               (error.System == std::errc::is_a_directory ? "it is a folder" : "it is not a regular file");
    case ExchangeErrorCode::Unreadable:
        return "cannot read " + file + ": " + SystemMessage(error.System);
    case ExchangeErrorCode::TooLarge:
        // The limit is shown in whole MiB, the integer quotient of kMaxExchangeFileBytes by
        // 1,048,576.
        return "cannot import " + file + ": it is larger than " +
               std::to_string(kMaxExchangeFileBytes / (1024 * 1024)) + " MiB";
    case ExchangeErrorCode::HoldsNul:
        return file + ": line " + std::to_string(error.Line) +
               ": the file holds a NUL byte; an exchange file is UTF-8 text";
    case ExchangeErrorCode::Malformed:
        return file + ": " + error.Detail;
    case ExchangeErrorCode::NoEntries:
        return file + ": the file holds no entries";
    case ExchangeErrorCode::ExportOnly:
        return "cannot import " + file + ": TMX is written for other tools' memories, not read back";
    case ExchangeErrorCode::LanguageNeeded:
        return "a TMX file names the translation's language: give --language (de, pt-BR ...)";
    case ExchangeErrorCode::LanguageMalformed:
        return "\"" + error.Detail + "\" is no language code: give one such as de, pt-BR or zh-Hans";
    case ExchangeErrorCode::WriteFailed:
        // A failed write is described by its system error: a target that is not a regular file, a
        // file the export itself reads, exhausted memory, or else the system's own message.
        if (error.System == FileError::NotRegularFile) {
            return "cannot write " + file + ": " + file + " is not a regular file";
        }
        if (error.System == FileError::TargetIsInput) {
            return "cannot write " + file + ": it is the project or its map, which the export reads";
        }
        if (error.System == std::errc::not_enough_memory) {
            return "cannot write " + file + ": out of memory; the old file is as it was";
        }
        return "cannot write " + file + ": " + SystemMessage(error.System);
    }
    return file + ": failed";
}

std::string DescribeImportProblem(ImportProblemKind kind)
{
    switch (kind) {
    case ImportProblemKind::NoKey:
        return "the entry has no id";
    case ImportProblemKind::UnknownKey:
        return "no entry of the project has this id";
    case ImportProblemKind::SourceChanged:
        return "the source text differs from the project's";
    case ImportProblemKind::DuplicateKey:
        return "the file holds this id more than once";
    case ImportProblemKind::AmbiguousKey:
        return "the project holds more than one entry with this id";
    }
    return "not applied";
}

std::optional<std::string> ExportSizeWarning(const std::string& file, std::uint64_t bytes)
{
    // A file of exactly kMaxExchangeFileBytes gets no warning; only a larger one does.
    if (bytes <= kMaxExchangeFileBytes) {
        return std::nullopt;
    }
    return "warning: " + file + " is " + GroupDigits(bytes) + " bytes, more than the " +
           std::to_string(kMaxExchangeFileBytes / (1024 * 1024)) +
           " MiB import reads; it cannot be imported back whole";
}

std::string GroupDigits(std::uint64_t value)
{
    std::string digits = std::to_string(value);
    // Commas are inserted from the right, every three digits, stopping before the front. For
    // 1234567 the size is 7, so i runs 4 then 1, giving "1234,567" and then "1,234,567". For 123,
    // i starts at 0 and nothing is inserted. Working from the right keeps the positions still to
    // come valid.
    for (auto i = static_cast<std::ptrdiff_t>(digits.size()) - 3; i > 0; i -= 3) {
        digits.insert(static_cast<std::size_t>(i), 1, ',');
    }
    return digits;
}

} // namespace verdanis
