/*
 * Converts the game's text codes to Qt rich text and shows the result in a dark label.
 * GamePreviewHtml walks the text once. A colour code opens a span, which closes at "|r", at the
 * next colour or at the end. Every other character is HTML-escaped, so typed markup is shown
 * literally.
 */
#include "ui/GamePreview.h"

namespace verdanis {
namespace {

bool IsHexDigits(const QString& text, qsizetype from, qsizetype count)
{
    if (from + count > text.size()) {
        return false;
    }
    for (qsizetype i = from; i < from + count; ++i) {
        // Accepts hex digits in either case.
        if (!QStringLiteral("0123456789abcdefABCDEF").contains(text.at(i))) {
            return false;
        }
    }
    return true;
}

} // namespace

QString GamePreviewHtml(const QString& text)
{
    QString html;
    bool coloured = false;
    auto endColour = [&] {
        if (coloured) {
            html += QStringLiteral("</span>");
            coloured = false;
        }
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A bar as the last character, or before a letter that is no code, falls through and is
        // shown as a plain bar.
        if (c == QLatin1Char('|') && i + 1 < text.size()) {
            const QChar code = text.at(i + 1).toLower();
            if (code == QLatin1Char('c') && IsHexDigits(text, i + 2, 8)) {
                endColour();
                // Skips the two alpha digits. In "|cffff0000" the colour is characters 4 to 9,
                // which is "ff0000".
                html += QStringLiteral("<span style=\"color:#%1\">").arg(text.mid(i + 4, 6).toLower());
                coloured = true;
                // Together with the loop's own increment, this moves past all ten characters of
                // the code.
                i += 9;
                continue;
            }
            if (code == QLatin1Char('r')) {
                endColour();
                ++i;
                continue;
            }
            if (code == QLatin1Char('n')) {
                html += QStringLiteral("<br>");
                ++i;
                continue;
            }
            if (code == QLatin1Char('|')) {
                html += QLatin1Char('|');
                ++i;
                continue;
            }
        }
        if (c == QLatin1Char('\n')) {
            html += QStringLiteral("<br>");
        } else if (c == QLatin1Char('\r')) {
            // Carriage returns are dropped, so a CRLF gives one break instead of two.
            continue;
        } else {
            html += QString(c).toHtmlEscaped();
        }
    }
    // Closes a colour span still open at the end of the text.
    endColour();
    return html;
}

TGamePreview::TGamePreview(QWidget* parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("gamePreview"));
    setTextFormat(Qt::RichText);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The game draws its texts light on dark.
    setAutoFillBackground(true);
    setStyleSheet(
        QStringLiteral("QLabel#gamePreview { background: #101010; color: #ffffff; padding: 3px; }"));
    setTextInteractionFlags(Qt::NoTextInteraction);
}

void TGamePreview::ShowText(const QString& editorText)
{
    setText(GamePreviewHtml(editorText));
}

} // namespace verdanis
