/*
 * Marks in HTML where a memory match's source differs from the entry's source. Both texts get
 * plain \n breaks and are split into tokens. CommonTokens flags each match token that is part of a
 * longest common sequence with the entry; it takes the shared start and end off first and builds
 * the table only for the middle. MatchDifferenceHtml escapes each token and wraps each run of
 * unflagged tokens in one span.
 */
#include "ui/MatchDifference.h"

#include <QStringList>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace verdanis {
namespace {

// Beyond this many cells the word-by-word table is not worth its time: the texts are compared by
// their ends.
constexpr std::size_t MaxTableCells = 1'000'000;

// Words (letters and digits together), runs of blanks, and every other sign alone.
QStringList Tokens(const QString& text)
{
    // Example: "Hi,  you" gives "Hi", ",", "  ", "you"; only the space joins into runs, so a tab
    // or a \n stands alone.
    QStringList tokens;
    qsizetype at = 0;
    while (at < text.size()) {
        qsizetype end = at + 1;
        if (text[at].isLetterOrNumber()) {
            while (end < text.size() && text[end].isLetterOrNumber()) {
                ++end;
            }
        } else if (text[at] == QLatin1Char(' ')) {
            while (end < text.size() && text[end] == QLatin1Char(' ')) {
                ++end;
            }
        }
        tokens << text.mid(at, end - at);
        at = end;
    }
    return tokens;
}

// Which tokens of a also stand, in order, in b.
std::vector<bool> CommonTokens(const QStringList& a, const QStringList& b)
{
    const auto n = static_cast<std::size_t>(a.size());
    const auto m = static_cast<std::size_t>(b.size());
    std::vector<bool> common(n, false);
    std::size_t start = 0;
    while (start < n && start < m && a[static_cast<qsizetype>(start)] == b[static_cast<qsizetype>(start)]) {
        common[start++] = true;
    }
    std::size_t endA = n;
    std::size_t endB = m;
    while (endA > start && endB > start &&
           a[static_cast<qsizetype>(endA - 1)] == b[static_cast<qsizetype>(endB - 1)]) {
        common[--endA] = true;
        --endB;
    }
    const std::size_t rows = endA - start;
    const std::size_t columns = endB - start;
    // When nothing is left on one side, a's middle stays unflagged. Above MaxTableCells, say 1001
    // by 1000 tokens, the whole middle is shown as changed.
    if (rows == 0 || columns == 0 || rows * columns > MaxTableCells) {
        return common;
    }
    // length[i][j]: the longest common sequence of a[start+i..endA) and b[start+j..endB).
    std::vector<unsigned> length((rows + 1) * (columns + 1), 0);
    auto at = [&](std::size_t i, std::size_t j) -> unsigned& { return length[i * (columns + 1) + j]; };
    // Filled from the bottom right, so the cells below and to the right are already set; the extra
    // row and column stay 0.
    for (std::size_t i = rows; i-- > 0;) {
        for (std::size_t j = columns; j-- > 0;) {
            at(i, j) = a[static_cast<qsizetype>(start + i)] == b[static_cast<qsizetype>(start + j)]
                           ? at(i + 1, j + 1) + 1
                           : std::max(at(i + 1, j), at(i, j + 1));
        }
    }
    std::size_t i = 0;
    std::size_t j = 0;
    // Example: a = {x, y}, b = {y, x}, with no shared start or end. at(1,0) and at(0,1) are both
    // 1, so the tie moves i; then y matches, so y is common and the moved x is changed.
    while (i < rows && j < columns) {
        if (a[static_cast<qsizetype>(start + i)] == b[static_cast<qsizetype>(start + j)]) {
            common[start + i] = true;
            ++i;
            ++j;
        } else if (at(i + 1, j) >= at(i, j + 1)) {
            ++i;
        } else {
            ++j;
        }
    }
    return common;
}

} // namespace

QString PlainTextHtml(const QString& text)
{
    QString html = text.toHtmlEscaped();
    html.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    return html;
}

QString MatchDifferenceHtml(const QString& matchSource, const QString& entrySource)
{
    auto lines = [](QString text) {
        // The \r\n pair is replaced first, so a Windows break becomes one \n, not two.
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        return text;
    };
    const QStringList a = Tokens(lines(matchSource));
    const QStringList b = Tokens(lines(entrySource));
    const std::vector<bool> common = CommonTokens(a, b);
    QString html;
    bool marking = false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const bool changed = !common[static_cast<std::size_t>(i)];
        // A span opens or closes only where the state changes, so a run of changed tokens shares
        // one span.
        if (changed != marking) {
            html += changed ? QStringLiteral("<span style=\"background-color:#ffd966\">")
                            : QStringLiteral("</span>");
            marking = changed;
        }
        html += PlainTextHtml(a[i]);
    }
    if (marking) {
        html += QStringLiteral("</span>");
    }
    return html;
}

} // namespace verdanis
