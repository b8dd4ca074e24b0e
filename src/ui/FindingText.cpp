/*
 * Turns the checks' findings into one-line messages in the window's language, and finds the first
 * character the project's code page cannot hold. Words chooses a sentence by the finding's kind,
 * using Text as the quoted piece and Source and Translation as numbers. FindingText puts Error or
 * Warning in front of that sentence. FindingsText lists every error before every warning, keeping
 * the findings' own order within each level. FirstUnstorableCharacter round-trips text through the
 * code page, first as a whole and then one character at a time.
 */
#include "ui/FindingText.h"

#include "ui/AnsiText.h"

#include "project/text/CodePage.h"

#include <QCoreApplication>
#include <QStringList>

namespace verdanis {
namespace {

// A text marked with QT_TRANSLATE_NOOP("FindingText", ...) that ends in the two counts.
QString WithCounts(const char* text, const Finding& f)
{
    // The text is only marked for extraction where it is written, so it is translated here. The
    // first placeholder gets the source count and the second gets the translation count.
    return QCoreApplication::translate("FindingText", text).arg(f.Source).arg(f.Translation);
}

// f.Text is what ends the string: its quote, a line break, a final backslash or a closing bracket.
QString LuaEndsEarly(const Finding& f, const QString& text)
{
    // Either line-break character gets the same advice.
    if (f.Text == "\n" || f.Text == "\r") {
        return QCoreApplication::translate("FindingText", "A line break ends a Lua string; write \\n.");
    }
    if (f.Text == "\\") {
        return QCoreApplication::translate(
            "FindingText", "A single \\ at the end would take the closing quote; write \\\\.");
    }
    if (f.Text == "\"" || f.Text == "'") {
        return QCoreApplication::translate("FindingText",
                                           "An unescaped %1 ends this Lua string early; write \\%1.")
            .arg(text);
    }
    // Any other ending piece is taken to be the closing bracket of a long string.
    return QCoreApplication::translate("FindingText", "\"%1\" would close this Lua long string early.")
        .arg(text);
}

QString Words(const Finding& f)
{
    // Text holds UTF-8 bytes. Its size is passed explicitly, so no terminator is needed.
    const QString text = QString::fromUtf8(f.Text.data(), static_cast<qsizetype>(f.Text.size()));
    switch (f.Kind) {
    case FindingKind::BreaksLiteral:
        return QCoreApplication::translate(
            "FindingText",
            "An unescaped \" or a single \\ at the end breaks the script; write \\\" or \\\\.");
    case FindingKind::UnknownEscape:
        return QCoreApplication::translate("FindingText",
                                           "\"%1\": a \\ may only stand before \\ \" n r t b f.")
            .arg(text);
    case FindingKind::LiteralTooLong:
        // For this kind, Translation carries the translation's length in bytes.
        return QCoreApplication::translate("FindingText", "%1 bytes: a script string may hold at most 4,095.")
            .arg(f.Translation);
    case FindingKind::BreaksTriggerEntry:
        return QCoreApplication::translate("FindingText",
                                           "A line starting with } would end the string early.");
    case FindingKind::BreaksLuaLiteral:
        return LuaEndsEarly(f, text);
    case FindingKind::UnknownLuaEscape:
        return QCoreApplication::translate("FindingText",
                                           "\"%1\": Lua knows no such escape; write \\\\ for a backslash.")
            .arg(text);
    case FindingKind::ColourCodes:
        return WithCounts(
            QT_TRANSLATE_NOOP("FindingText",
                              "The colour codes differ from the original's (original %1, translation %2)."),
            f);
    case FindingKind::MalformedColourCode:
        return QCoreApplication::translate("FindingText", "\"%1\" is no colour code: |c takes 8 hex digits.")
            .arg(text);
    case FindingKind::ColourEnds:
        return WithCounts(
            QT_TRANSLATE_NOOP("FindingText", "The number of |r differs (original %1, translation %2)."), f);
    case FindingKind::LineCodes:
        return WithCounts(
            QT_TRANSLATE_NOOP("FindingText", "The number of |n differs (original %1, translation %2)."), f);
    case FindingKind::LineBreaks:
        return WithCounts(
            QT_TRANSLATE_NOOP("FindingText",
                              "The number of line breaks differs (original %1, translation %2)."),
            f);
    case FindingKind::DataReferences:
        return QCoreApplication::translate("FindingText", "The data references differ: %1.").arg(text);
    case FindingKind::EdgeSpaces:
        // For edge spaces, Text says which side differs. Any value other than "leading" is read as
        // trailing.
        return text == QLatin1String("leading")
                   ? WithCounts(QT_TRANSLATE_NOOP("FindingText",
                                                  "Leading spaces differ (original %1, translation %2)."),
                                f)
                   : WithCounts(QT_TRANSLATE_NOOP("FindingText",
                                                  "Trailing spaces differ (original %1, translation %2)."),
                                f);
    case FindingKind::EmptyTranslation:
        return QCoreApplication::translate("FindingText",
                                           "Marked as translated, but the translation is empty.");
    case FindingKind::CodeLikeLiteral:
        return QCoreApplication::translate(
            "FindingText",
            "The original looks like code (a path, key or order); translating it may break the map.");
    case FindingKind::TriggerStringReference:
        return QCoreApplication::translate("FindingText", "The translation is a TRIGSTR_ reference.");
    case FindingKind::HotkeyLength:
        return QCoreApplication::translate(
                   "FindingText", "The original is one character (a hotkey?); the translation has %1.")
            .arg(f.Translation);
    case FindingKind::LongLiteral:
        return QCoreApplication::translate(
                   "FindingText",
                   "%1 bytes: script strings over 1,023 bytes may break the script or saved games.")
            .arg(f.Translation);
    }
    // A kind the switch does not name falls back to its untranslated KindName, so it still shows
    // something.
    return QString::fromUtf8(KindName(f.Kind).data(), static_cast<qsizetype>(KindName(f.Kind).size()));
}

} // namespace

QString FindingText(const Finding& finding)
{
    // Any level other than Error is labelled as a warning.
    return (finding.Level == Severity::Error ? QCoreApplication::translate("FindingText", "Error: %1")
                                             : QCoreApplication::translate("FindingText", "Warning: %1"))
        .arg(Words(finding));
}

QString FindingsText(const std::vector<Finding>& findings)
{
    QStringList lines;
    // Makes two passes over the list, one per level. A finding with any other level would appear
    // in neither pass.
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
    // With a UTF-8 code page every character fits. Otherwise, a text that survives the round trip
    // as a whole needs no search by character.
    if (AnsiCodePage().IsUtf8() || AnsiToQString(QStringToAnsi(editorText)) == editorText) {
        return {};
    }
    for (qsizetype i = 0; i < editorText.size();) {
        // A surrogate pair is tested as one character, so a character outside the basic plane is
        // reported whole rather than as half a pair. A high surrogate at the very end is tested
        // alone.
        const qsizetype length = editorText.at(i).isHighSurrogate() && i + 1 < editorText.size() ? 2 : 1;
        const QString character = editorText.mid(i, length);
        // The first character that changes on the round trip is the one returned.
        if (AnsiToQString(QStringToAnsi(character)) != character) {
            return character;
        }
        i += length;
    }
    // Reached when the whole text changed on the round trip but no single character did.
    return {};
}

} // namespace verdanis
