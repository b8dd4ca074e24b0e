/*
 * Turns the project layer's failures and a build's skipped entries into the text the window shows.
 * ErrorText joins three parts: the command's own first line, a cause chosen by the error code that
 * names the file, and then the system's message and any detail. SkippedEntriesText writes one line
 * per skipped entry, at most fifteen. Each line holds the entry's list, its row as the list shows
 * it, its identity, the start of its source text and a reason. Rows are counted by walking the
 * project's entries, so the project must still hold the build's lists when the text is made.
 */
#include "ui/ErrorText.h"

#include "ui/AnsiText.h"
#include "ui/StatusText.h"

#include <QCoreApplication>

namespace verdanis {
namespace {

// Picks a sentence by the error code, with the path filled in. A value the switch does not name
// falls through to the generic unknown-error sentence below, so any code still yields a message.
QString Cause(const ProjectError& error)
{
    // Converted once, since every case quotes the same path.
    QString path = PathToQString(error.Path);
    switch (error.Code) {
    case ProjectErrorCode::MapMissing:
        return QCoreApplication::translate("ErrorText", "The map \"%1\" does not exist or cannot be read.")
            .arg(path);
    case ProjectErrorCode::MapNotArchive:
        return QCoreApplication::translate("ErrorText",
                                           "\"%1\" is not a Warcraft III map archive that can be read.")
            .arg(path);
    case ProjectErrorCode::MapFileUnreadable:
        return QCoreApplication::translate("ErrorText", "A file inside the map \"%1\" could not be read.")
            .arg(path);
    case ProjectErrorCode::MapChanged:
        return QCoreApplication::translate(
                   "ErrorText", "The map \"%1\" has been replaced or changed since the project was made.")
            .arg(path);
    case ProjectErrorCode::ProjectUnreadable:
        return QCoreApplication::translate("ErrorText", "The project file \"%1\" cannot be read.").arg(path);
    case ProjectErrorCode::ProjectDamaged:
        return QCoreApplication::translate("ErrorText", "The project file \"%1\" is damaged.").arg(path);
    case ProjectErrorCode::WriteFailed:
        return QCoreApplication::translate("ErrorText", "\"%1\" could not be written.").arg(path);
    case ProjectErrorCode::DiskFull:
        return QCoreApplication::translate("ErrorText", "The disk is full: \"%1\" could not be written.")
            .arg(path);
    case ProjectErrorCode::OutputIsInput:
        return QCoreApplication::translate(
                   "ErrorText",
                   "The output map \"%1\" is the map being translated; choose another output file.")
            .arg(path);
    case ProjectErrorCode::OutputIsProject:
        return QCoreApplication::translate(
                   "ErrorText", "The output map \"%1\" is the project file; choose another output file.")
            .arg(path);
    case ProjectErrorCode::OutputNotFile:
        return QCoreApplication::translate(
                   "ErrorText", "The output map \"%1\" is not a regular file (a device or a pipe); choose "
                                "another output file.")
            .arg(path);
    case ProjectErrorCode::OutputNotWritable:
        return QCoreApplication::translate("ErrorText",
                                           "The output map \"%1\" cannot be created or replaced.")
            .arg(path);
    case ProjectErrorCode::ArchiveUpdateFailed:
        return QCoreApplication::translate("ErrorText", "The output map \"%1\" could not be updated.")
            .arg(path);
    // This cause runs over two lines. It also names the menu command that carries the translations
    // over to the map as it now is.
    case ProjectErrorCode::MapTextsChanged:
        return QCoreApplication::translate(
                   "ErrorText",
                   "The texts of the map \"%1\" no longer match the project: the map has been "
                   "replaced or edited, and nothing was written.\n\"Update to New Map Version...\" in the "
                   "Project menu brings the translations over to the map as it is now.")
            .arg(path);
    }
    // Reached only for a value outside the named codes, since every named code returns inside the
    // switch.
    return QCoreApplication::translate("ErrorText", "Unknown error with \"%1\".").arg(path);
}

// A short lower-case clause that SkippedEntriesText puts after the colon of an entry's line.
QString Reason(SkipReason reason)
{
    switch (reason) {
    case SkipReason::SourceMismatch:
        return QCoreApplication::translate("ErrorText", "the map's script no longer holds this text there");
    case SkipReason::LiteralNotFound:
        return QCoreApplication::translate("ErrorText", "the map's script no longer has this string");
    case SkipReason::BreaksLiteral:
        return QCoreApplication::translate("ErrorText",
                                           "the translation has an unescaped \" or ends in a single \\");
    case SkipReason::BreaksTriggerEntry:
        return QCoreApplication::translate("ErrorText", "a line of the translation starts with }");
    case SkipReason::BreaksLuaLiteral:
        return QCoreApplication::translate(
            "ErrorText", "the translation would end its Lua string early or is no valid Lua string");
    case SkipReason::UnknownEscape:
        return QCoreApplication::translate(
            "ErrorText", "the translation has a \\ before a character other than \\ \" n r t b f");
    case SkipReason::LiteralTooLong:
        return QCoreApplication::translate("ErrorText", "the translation is longer than 4,095 bytes");
    }
    // An unnamed reason gives an empty string, so the entry's line ends in the colon and a space.
    return {};
}

// The 1-based row the string list shows an entry in: entries the list leaves out are not counted.
int ListRow(TKtrProject& project, EntryList list, std::int32_t position)
{
    // Counts every listed entry from position 0 up to and including the position itself, so a
    // listed entry gets a 1-based row. For example, positions 0 to 3 with position 1 left out give
    // row 3 for position 3. Each call walks all the preceding entries again.
    int row = 0;
    for (std::int32_t i = 0; i <= position; ++i) {
        // A position the project returns as null is skipped, like an entry the list leaves out.
        if (const TStrPair* pair = project.GetEntry(list, i); pair != nullptr && Listed(*pair, list)) {
            ++row;
        }
    }
    return row;
}

} // namespace

QString ErrorText(const QString& whatFailed, const ProjectError& error)
{
    // A blank line separates the command's own line from the cause.
    QString text = whatFailed + QStringLiteral("\n\n") + Cause(error);
    // Only a set system error code adds its message, on a line of its own. A zero code adds
    // nothing.
    if (error.System) {
        text += QStringLiteral("\n") + QString::fromStdString(error.System.message());
    }
    // The detail is added, in parentheses, only when it has text.
    if (!error.Detail.empty()) {
        text += QStringLiteral("\n(") + QString::fromStdString(error.Detail) + QLatin1Char(')');
    }
    return text;
}

QString SkippedEntriesText(const BuildReport& report, TKtrProject& project)
{
    // Caps the entry lines so that a build which skips many entries still fits in a message. With
    // 20 skipped entries there are 15 lines, then "... and 5 more".
    constexpr std::size_t shownAtMost = 15;
    // A source text longer than forty characters is cut to its first forty, followed by "...".
    constexpr qsizetype sourceShown = 40;
    // Stays empty when the report skipped nothing.
    QString text;
    std::size_t shown = 0;
    for (const SkippedEntry& entry : report.Skipped) {
        // Checked at the top of the loop, so the summary line appears only when a sixteenth entry
        // exists. With exactly fifteen skipped entries, no summary is added.
        if (shown == shownAtMost) {
            text += QCoreApplication::translate("ErrorText", "... and %1 more\n")
                        .arg(report.Skipped.size() - shown);
            break;
        }
        // Any list other than the trigger strings is named as the Jass list.
        const bool normal = entry.List == EntryList::TriggerStrings;
        const QString list = normal ? QCoreApplication::translate("ErrorText", "Normal Strings")
                                    : QCoreApplication::translate("ErrorText", "Jass Strings");
        // An entry the project no longer holds at that position gets a short line with only the
        // list and the reason.
        if (const TStrPair* pair = project.GetEntry(entry.List, entry.Position)) {
            QString source = CellText(pair->SourceText);
            if (source.size() > sourceShown) {
                source = source.left(sourceShown) + QStringLiteral("...");
            }
            //: A list, a row of it, the entry's identity, the start of its original text and the reason.
            text += QCoreApplication::translate("ErrorText", "%1 row %2 (%3) \"%4\": %5")
                        .arg(list, QString::number(ListRow(project, entry.List, entry.Position)),
                             EntryIdentity(*pair, entry.List), source, Reason(entry.Reason));
        } else {
            text += QStringLiteral("%1: %2").arg(list, Reason(entry.Reason));
        }
        // Every line ends in a newline, the summary included, so a non-empty result always ends
        // with one.
        text += QLatin1Char('\n');
        ++shown;
    }
    return text;
}

} // namespace verdanis
