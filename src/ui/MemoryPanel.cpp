/*
 * Shows the memory's matches for the selected entry. ShowEntry clears what belonged to the last
 * entry and asks TMemoryAccess::Lookup, whose answer reaches ShowMatches later, or at once. When
 * there is nothing to list, ShowState says why. Each match row links as match:N, and a click emits
 * MatchChosen with that index, which MatchText turns into the translation.
 */
#include "ui/MemoryPanel.h"

#include "ui/AnsiText.h"
#include "ui/MatchDifference.h"
#include "ui/MemoryAccess.h"

#include "project/text/Utf8.h"

#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace verdanis {
namespace {

// The same break normalization that MatchDifference uses, so shown and returned translations hold
// only \n.
QString LineBreaks(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

} // namespace

TMemoryPanel::TMemoryPanel(TMemoryAccess& memory, QWidget* parent) : QWidget(parent), m_memory(memory)
{
    setObjectName(QStringLiteral("memoryPanel"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 2, 0, 0);
    layout->setSpacing(2);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("memoryTitle"));
    m_title->setTextFormat(Qt::PlainText);
    layout->addWidget(m_title);
    m_view = new QTextBrowser(this);
    m_view->setObjectName(QStringLiteral("memoryMatches"));
    m_view->setOpenLinks(false);
    // The focus stays in the translation box; the keys choose a match.
    m_view->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(m_view, 1);
    connect(m_view, &QTextBrowser::anchorClicked, this, &TMemoryPanel::Clicked);
    // again = true reruns the lookup for the same entry, so a new language pair takes effect.
    connect(&m_memory, &TMemoryAccess::LanguagesChanged, this, [this] { ShowEntry(m_pair, true); });
    Retranslate();
}

void TMemoryPanel::Retranslate()
{
    m_title->setText(tr("Translation Memory:"));
    // Redraws in the new language whatever is showing: the matches once answered, else the state
    // text.
    if (m_answered) {
        ShowMatches(m_matches);
    } else {
        ShowState();
    }
}

void TMemoryPanel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        Retranslate();
    }
    QWidget::changeEvent(event);
}

void TMemoryPanel::ShowEntry(const TStrPair* pair, bool again)
{
    if (pair == m_pair && !again) {
        return;
    }
    m_pair = pair;
    // What was shown belongs to the entry left: Ctrl+1 must not put it into this one.
    m_matches.clear();
    m_answered = false;
    m_source = pair != nullptr ? AnsiToQString(pair->SourceText) : QString();
    ShowState();
    if (pair == nullptr || pair->SourceText.empty()) {
        // With no source to look up, a pending answer for the previous entry is dropped.
        m_memory.CancelLookups();
        return;
    }
    // QPointer guards against the panel being gone when the answer arrives; Lookup takes UTF-8.
    m_memory.Lookup(AnsiToUtf8(pair->SourceText), [panel = QPointer<TMemoryPanel>(this)](auto matches) {
        if (panel != nullptr) {
            panel->ShowMatches(std::move(matches));
        }
    });
}

void TMemoryPanel::ShowState()
{
    QString text;
    if (!m_memory.Enabled()) {
        text = tr("No translation memory is in use.");
    } else if (m_memory.Failed()) {
        text = tr("The translation memory cannot be used.");
    } else if (m_memory.Project().empty()) {
        text.clear();
    } else if (!m_memory.Languages()) {
        text = tr("The memory offers matches once the project's language is known: Project → Target "
                  "Language...");
    }
    // With a usable memory and known languages the text is empty, leaving the view blank until the
    // answer comes.
    m_view->setPlainText(text);
}

void TMemoryPanel::ShowMatches(std::vector<MemoryMatch> matches)
{
    m_matches = std::move(matches);
    m_answered = true;
    if (m_matches.empty()) {
        ShowState();
        // "No matches." shows only when no state text explains the emptiness and an entry is
        // selected.
        if (m_view->toPlainText().isEmpty() && m_pair != nullptr) {
            m_view->setPlainText(tr("No matches."));
        }
        emit MatchesShown();
        return;
    }
    QString html = QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"2\">");
    for (std::size_t i = 0; i < m_matches.size(); ++i) {
        const MemoryMatch& match = m_matches[i];
        const QString source =
            QString::fromUtf8(match.Source.data(), static_cast<qsizetype>(match.Source.size()));
        const QString translation =
            QString::fromUtf8(match.Translation.data(), static_cast<qsizetype>(match.Translation.size()));
        // The link holds the 0-based index and the label the 1-based key: match 0 links to match:0
        // and reads Ctrl+1.
        html += QStringLiteral("<tr><td valign=\"top\" width=\"56\"><a href=\"match:%1\">Ctrl+%2</a>"
                               "<br>%3%")
                    .arg(i)
                    .arg(i + 1)
                    .arg(match.Score);
        if (match.Adapted) {
            html += QStringLiteral("<br><i>") + tr("adapted").toHtmlEscaped() + QStringLiteral("</i>");
        }
        // Three cells: the source with its differences from the entry's source marked, its origin
        // map below it, and the translation in bold.
        html += QStringLiteral("</td><td valign=\"top\">") + MatchDifferenceHtml(source, m_source) +
                QStringLiteral("<br><span style=\"color:#808080\">") +
                PlainTextHtml(QString::fromStdString(match.OriginMap)) +
                QStringLiteral("</span></td><td valign=\"top\"><b>") +
                PlainTextHtml(LineBreaks(translation)) + QStringLiteral("</b></td></tr>");
    }
    html += QStringLiteral("</table>");
    m_view->setHtml(html);
    emit MatchesShown();
}

std::optional<QString> TMemoryPanel::MatchText(std::size_t index) const
{
    // Out of range, for example Ctrl+3 with two matches, or any index after an entry change has
    // cleared the list.
    if (index >= m_matches.size()) {
        return std::nullopt;
    }
    const std::string& translation = m_matches[index].Translation;
    return LineBreaks(QString::fromUtf8(translation.data(), static_cast<qsizetype>(translation.size())));
}

void TMemoryPanel::Clicked(const QUrl& link)
{
    if (link.scheme() != QStringLiteral("match")) {
        return;
    }
    bool number = false;
    // "match:2" has the path "2", so the index is 2; a path that is not a number is ignored.
    const std::size_t index = link.path().toULongLong(&number);
    if (number) {
        emit MatchChosen(index);
    }
}

} // namespace verdanis
