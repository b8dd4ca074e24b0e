#pragma once

#include <QLabel>
#include <QString>

namespace verdanis {

// Rich text that draws a text as the game does: "|cAARRGGBB" colours what follows until "|r" or the
// next colour, "|n" and line breaks break the line, "||" is one bar; the codes themselves are not
// shown. The alpha digits are ignored, as the game's text mostly does.
QString GamePreviewHtml(const QString& text);

// A label under the translation box that shows the translation as the game draws it.
class TGamePreview : public QLabel
{
    Q_OBJECT

public:
    explicit TGamePreview(QWidget* parent = nullptr);
    void ShowText(const QString& editorText);
};

} // namespace verdanis
