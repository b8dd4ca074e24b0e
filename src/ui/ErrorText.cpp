#include "ui/ErrorText.h"

#include "ui/AnsiText.h"
#include "ui/StatusText.h"

#include <QCoreApplication>

namespace verdanis {
namespace {

QString Tr(const char* text)
{
    return QCoreApplication::translate("ErrorText", text);
}

QString Cause(const ProjectError& error)
{
    QString path = PathToQString(error.Path);
    switch (error.Code) {
    case ProjectErrorCode::MapMissing:
        return Tr("The map \"%1\" does not exist or cannot be read.").arg(path);
    case ProjectErrorCode::MapNotArchive:
        return Tr("\"%1\" is not a Warcraft III map archive that can be read.").arg(path);
    case ProjectErrorCode::MapFileUnreadable:
        return Tr("A file inside the map \"%1\" could not be read.").arg(path);
    case ProjectErrorCode::MapChanged:
        return Tr("The map \"%1\" has been replaced or changed since the project was made.").arg(path);
    case ProjectErrorCode::ProjectUnreadable:
        return Tr("The project file \"%1\" cannot be read.").arg(path);
    case ProjectErrorCode::ProjectDamaged:
        return Tr("The project file \"%1\" is damaged.").arg(path);
    case ProjectErrorCode::WriteFailed:
        return Tr("\"%1\" could not be written.").arg(path);
    case ProjectErrorCode::DiskFull:
        return Tr("The disk is full: \"%1\" could not be written.").arg(path);
    case ProjectErrorCode::OutputIsInput:
        return Tr("The output map \"%1\" is the map being translated; choose another output file.").arg(path);
    case ProjectErrorCode::OutputIsProject:
        return Tr("The output map \"%1\" is the project file; choose another output file.").arg(path);
    case ProjectErrorCode::OutputNotFile:
        return Tr("The output map \"%1\" is not a regular file (a device or a pipe); choose "
                  "another output file.")
            .arg(path);
    case ProjectErrorCode::OutputNotWritable:
        return Tr("The output map \"%1\" cannot be created or replaced.").arg(path);
    case ProjectErrorCode::ArchiveUpdateFailed:
        return Tr("The output map \"%1\" could not be updated.").arg(path);
    case ProjectErrorCode::MapTextsChanged:
        return Tr("The texts of the map \"%1\" no longer match the project: the map has been "
                  "replaced or edited, and nothing was written.\n\"Update to New Map Version...\" in the "
                  "Project menu brings the translations over to the map as it is now.")
            .arg(path);
    }
    return Tr("Unknown error with \"%1\".").arg(path);
}

QString Reason(SkipReason reason)
{
    switch (reason) {
    case SkipReason::SourceMismatch:
        return Tr("the map's script no longer holds this text there");
    case SkipReason::LiteralNotFound:
        return Tr("the map's script no longer has this string");
    case SkipReason::BreaksLiteral:
        return Tr("the translation has an unescaped \" or ends in a single \\");
    case SkipReason::BreaksTriggerEntry:
        return Tr("a line of the translation starts with }");
    case SkipReason::BreaksLuaLiteral:
        return Tr("the translation would end its Lua string early or is no valid Lua string");
    case SkipReason::UnknownEscape:
        return Tr("the translation has a \\ before a character other than \\ \" n r t b f");
    case SkipReason::LiteralTooLong:
        return Tr("the translation is longer than 4,095 bytes");
    }
    return {};
}

// The 1-based row the string list shows an entry in: entries the list leaves out are not counted.
int ListRow(TKtrProject& project, EntryList list, std::int32_t position)
{
    int row = 0;
    for (std::int32_t i = 0; i <= position; ++i) {
        if (const TStrPair* pair = project.GetEntry(list, i); pair != nullptr && Listed(*pair, list)) {
            ++row;
        }
    }
    return row;
}

} // namespace

QString ErrorText(const QString& whatFailed, const ProjectError& error)
{
    QString text = whatFailed + QStringLiteral("\n\n") + Cause(error);
    if (error.System) {
        text += QStringLiteral("\n") + QString::fromStdString(error.System.message());
    }
    if (!error.Detail.empty()) {
        text += QStringLiteral("\n(") + QString::fromStdString(error.Detail) + QLatin1Char(')');
    }
    return text;
}

QString SkippedEntriesText(const BuildReport& report, TKtrProject& project)
{
    constexpr std::size_t shownAtMost = 15;
    constexpr qsizetype sourceShown = 40;
    QString text;
    std::size_t shown = 0;
    for (const SkippedEntry& entry : report.Skipped) {
        if (shown == shownAtMost) {
            text += Tr("... and %1 more\n").arg(report.Skipped.size() - shown);
            break;
        }
        const bool normal = entry.List == EntryList::TriggerStrings;
        QString line = normal ? Tr("Normal Strings") : Tr("Jass Strings");
        if (const TStrPair* pair = project.GetEntry(entry.List, entry.Position)) {
            QString source = CellText(pair->SourceText);
            if (source.size() > sourceShown) {
                source = source.left(sourceShown) + QStringLiteral("...");
            }
            line += Tr(" row %1 (%2) \"%3\"")
                        .arg(ListRow(project, entry.List, entry.Position))
                        .arg(EntryIdentity(*pair, entry.List), source);
        }
        text += line + QStringLiteral(": ") + Reason(entry.Reason) + QStringLiteral("\n");
        ++shown;
    }
    return text;
}

} // namespace verdanis
