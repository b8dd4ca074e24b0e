#include "ui/FindingText.h"

#include "ui/AnsiText.h"

#include "project/text/CodePage.h"

#include <QCoreApplication>
#include <QStringList>

namespace verdanis {
namespace {

QString Tr(const char* text)
{
    return QCoreApplication::translate("FindingText", text);
}

QString Counts(const Finding& f)
{
    return Tr(" (original %1, translation %2)").arg(f.Source).arg(f.Translation);
}

// f.Text is what ends the string: its quote, a line break, a final backslash or a closing bracket.
QString LuaEndsEarly(const Finding& f, const QString& text)
{
    if (f.Text == "\n" || f.Text == "\r") {
        return Tr("A line break ends a Lua string; write \\n.");
    }
    if (f.Text == "\\") {
        return Tr("A single \\ at the end would take the closing quote; write \\\\.");
    }
    if (f.Text == "\"" || f.Text == "'") {
        return Tr("An unescaped %1 ends this Lua string early; write \\%1.").arg(text);
    }
    return Tr("\"%1\" would close this Lua long string early.").arg(text);
}

QString Words(const Finding& f)
{
    const QString text = QString::fromUtf8(f.Text.data(), static_cast<qsizetype>(f.Text.size()));
    switch (f.Kind) {
    case FindingKind::BreaksLiteral:
        return Tr("An unescaped \" or a single \\ at the end breaks the script; write \\\" or \\\\.");
    case FindingKind::UnknownEscape:
        return Tr("\"%1\": a \\ may only stand before \\ \" n r t b f.").arg(text);
    case FindingKind::LiteralTooLong:
        return Tr("%1 bytes: a script string may hold at most 4,095.").arg(f.Translation);
    case FindingKind::BreaksTriggerEntry:
        return Tr("A line starting with } would end the string early.");
    case FindingKind::BreaksLuaLiteral:
        return LuaEndsEarly(f, text);
    case FindingKind::UnknownLuaEscape:
        return Tr("\"%1\": Lua knows no such escape; write \\\\ for a backslash.").arg(text);
    case FindingKind::ColourCodes:
        return Tr("The colour codes differ from the original's") + Counts(f) + QLatin1Char('.');
    case FindingKind::MalformedColourCode:
        return Tr("\"%1\" is no colour code: |c takes 8 hex digits.").arg(text);
    case FindingKind::ColourEnds:
        return Tr("The number of |r differs") + Counts(f) + QLatin1Char('.');
    case FindingKind::LineCodes:
        return Tr("The number of |n differs") + Counts(f) + QLatin1Char('.');
    case FindingKind::LineBreaks:
        return Tr("The number of line breaks differs") + Counts(f) + QLatin1Char('.');
    case FindingKind::DataReferences:
        return Tr("The data references differ: %1.").arg(text);
    case FindingKind::EdgeSpaces:
        return (text == QLatin1String("leading") ? Tr("Leading") : Tr("Trailing")) + Tr(" spaces differ") +
               Counts(f) + QLatin1Char('.');
    case FindingKind::EmptyTranslation:
        return Tr("Marked as translated, but the translation is empty.");
    case FindingKind::CodeLikeLiteral:
        return Tr("The original looks like code (a path, key or order); translating it may break the map.");
    case FindingKind::TriggerStringReference:
        return Tr("The translation is a TRIGSTR_ reference.");
    case FindingKind::HotkeyLength:
        return Tr("The original is one character (a hotkey?); the translation has %1.").arg(f.Translation);
    case FindingKind::LongLiteral:
        return Tr("%1 bytes: script strings over 1,023 bytes may break the script or saved games.")
            .arg(f.Translation);
    }
    return QString::fromUtf8(KindName(f.Kind).data(), static_cast<qsizetype>(KindName(f.Kind).size()));
}

} // namespace

QString FindingText(const Finding& finding)
{
    return (finding.Level == Severity::Error ? Tr("Error: ") : Tr("Warning: ")) + Words(finding);
}

QString FindingsText(const std::vector<Finding>& findings)
{
    QStringList lines;
    for (Severity level : {Severity::Error, Severity::Warning}) {
        for (const Finding& finding : findings) {
            if (finding.Level == level) {
                lines << FindingText(finding);
            }
        }
    }
    return lines.join(QLatin1Char('\n'));
}

QString FirstUnstorableCharacter(const QString& editorText)
{
    if (AnsiCodePage().IsUtf8() || AnsiToQString(QStringToAnsi(editorText)) == editorText) {
        return {};
    }
    for (qsizetype i = 0; i < editorText.size();) {
        const qsizetype length = editorText.at(i).isHighSurrogate() && i + 1 < editorText.size() ? 2 : 1;
        const QString character = editorText.mid(i, length);
        if (AnsiToQString(QStringToAnsi(character)) != character) {
            return character;
        }
        i += length;
    }
    return {};
}

} // namespace verdanis
