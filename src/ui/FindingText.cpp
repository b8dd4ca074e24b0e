#include "ui/FindingText.h"

#include "ui/AnsiText.h"

#include "project/text/CodePage.h"

#include <QStringList>

namespace verdanis {
namespace {

QString Counts(const Finding& f)
{
    return QStringLiteral(" (original %1, translation %2)").arg(f.Source).arg(f.Translation);
}

// f.Text is what ends the string: its quote, a line break, a final backslash or a closing bracket.
QString LuaEndsEarly(const Finding& f, const QString& text)
{
    if (f.Text == "\n" || f.Text == "\r") {
        return QStringLiteral("A line break ends a Lua string; write \\n.");
    }
    if (f.Text == "\\") {
        return QStringLiteral("A single \\ at the end would take the closing quote; write \\\\.");
    }
    if (f.Text == "\"" || f.Text == "'") {
        return QStringLiteral("An unescaped %1 ends this Lua string early; write \\%1.").arg(text);
    }
    return QStringLiteral("\"%1\" would close this Lua long string early.").arg(text);
}

QString Words(const Finding& f)
{
    const QString text = QString::fromUtf8(f.Text.data(), static_cast<qsizetype>(f.Text.size()));
    switch (f.Kind) {
    case FindingKind::BreaksLiteral:
        return QStringLiteral(
            "An unescaped \" or a single \\ at the end breaks the script; write \\\" or \\\\.");
    case FindingKind::UnknownEscape:
        return QStringLiteral("\"%1\": a \\ may only stand before \\ \" n r t b f.").arg(text);
    case FindingKind::LiteralTooLong:
        return QStringLiteral("%1 bytes: a script string may hold at most 4,095.").arg(f.Translation);
    case FindingKind::BreaksTriggerEntry:
        return QStringLiteral("A line starting with } would end the string early.");
    case FindingKind::BreaksLuaLiteral:
        return LuaEndsEarly(f, text);
    case FindingKind::UnknownLuaEscape:
        return QStringLiteral("\"%1\": Lua knows no such escape; write \\\\ for a backslash.").arg(text);
    case FindingKind::ColourCodes:
        return QStringLiteral("The colour codes differ from the original's") + Counts(f) + QLatin1Char('.');
    case FindingKind::MalformedColourCode:
        return QStringLiteral("\"%1\" is no colour code: |c takes 8 hex digits.").arg(text);
    case FindingKind::ColourEnds:
        return QStringLiteral("The number of |r differs") + Counts(f) + QLatin1Char('.');
    case FindingKind::LineCodes:
        return QStringLiteral("The number of |n differs") + Counts(f) + QLatin1Char('.');
    case FindingKind::LineBreaks:
        return QStringLiteral("The number of line breaks differs") + Counts(f) + QLatin1Char('.');
    case FindingKind::DataReferences:
        return QStringLiteral("The data references differ: %1.").arg(text);
    case FindingKind::EdgeSpaces:
        return (text == QLatin1String("leading") ? QStringLiteral("Leading") : QStringLiteral("Trailing")) +
               QStringLiteral(" spaces differ") + Counts(f) + QLatin1Char('.');
    case FindingKind::EmptyTranslation:
        return QStringLiteral("Marked as translated, but the translation is empty.");
    case FindingKind::CodeLikeLiteral:
        return QStringLiteral(
            "The original looks like code (a path, key or order); translating it may break the map.");
    case FindingKind::TriggerStringReference:
        return QStringLiteral("The translation is a TRIGSTR_ reference.");
    case FindingKind::HotkeyLength:
        return QStringLiteral("The original is one character (a hotkey?); the translation has %1.")
            .arg(f.Translation);
    case FindingKind::LongLiteral:
        return QStringLiteral(
                   "%1 bytes: script strings over 1,023 bytes may break the script or saved games.")
            .arg(f.Translation);
    }
    return QString::fromUtf8(KindName(f.Kind).data(), static_cast<qsizetype>(KindName(f.Kind).size()));
}

} // namespace

QString FindingText(const Finding& finding)
{
    return (finding.Level == Severity::Error ? QStringLiteral("Error: ") : QStringLiteral("Warning: ")) +
           Words(finding);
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
