#pragma once

#include <QString>

namespace verdanis {

// A memory's source as the matches panel shows it: HTML, each word or sign that the entry's own
// source lacks (where the two differ) highlighted, line breaks kept. Words are compared in order (the
// longest common sequence), so a moved word counts as changed; two very long texts are compared by
// their common start and end only, so that a lookup's answer is shown at once.
QString MatchDifferenceHtml(const QString& matchSource, const QString& entrySource);
// Plain text as the panel's HTML shows it: escaped, its line breaks kept.
QString PlainTextHtml(const QString& text);

} // namespace verdanis
