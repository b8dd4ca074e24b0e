/*
 * Refreshes three rows under the translation box from the current entry: a code-page warning, the
 * checks' findings and the game preview. Each row hides while it has nothing to show.
 */
#include "ui/FindingsPanel.h"

#include "ui/FindingText.h"
#include "ui/GamePreview.h"

#include "project/checks/TextChecks.h"

#include <QLabel>
#include <QVBoxLayout>

namespace verdanis {

TFindingsPanel::TFindingsPanel(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 2, 0, 0);
    layout->setSpacing(2);
    m_codePage = new QLabel(this);
    m_codePage->setObjectName(QStringLiteral("codePageWarning"));
    m_codePage->setWordWrap(true);
    m_findings = new QLabel(this);
    m_findings->setObjectName(QStringLiteral("findings"));
    m_findings->setWordWrap(true);
    m_findings->setTextFormat(Qt::PlainText);
    m_preview = new TGamePreview(this);
    layout->addWidget(m_codePage);
    layout->addWidget(m_findings);
    layout->addWidget(m_preview);
    // Shows no entry at the start, which hides all three rows.
    ShowEntry(EntryList::TriggerStrings, nullptr, {}, ScriptSyntax{});
}

void TFindingsPanel::ShowEntry(EntryList list, const TStrPair* pair, const QString& editorText,
                               const ScriptSyntax& script)
{
    // With no entry nothing is checked, even if the box holds text.
    const QString unstorable = pair != nullptr ? FirstUnstorableCharacter(editorText) : QString();
    m_codePage->setText(unstorable.isEmpty()
                            ? QString()
                            : tr("\"%1\" cannot be stored in the project's code page; it would become \"?\".")
                                  .arg(unstorable));
    m_codePage->setVisible(!unstorable.isEmpty());

    const QString findings = pair != nullptr ? FindingsText(CheckEntry(list, *pair, script)) : QString();
    m_findings->setText(findings);
    m_findings->setVisible(!findings.isEmpty());

    // A script literal shows what the script reads from it: "\"" is a quote in the game.
    const bool literal = pair != nullptr && list == EntryList::ScriptLiterals;
    // For script literals, the preview shows the value the script reads, decoded with the entry's
    // syntax. Other lists are previewed as typed.
    m_preview->ShowText(literal
                            ? QString::fromStdString(LiteralValue(editorText.toStdString(), script.Of(*pair)))
                            : editorText);
    // The preview also hides for an empty translation while an entry is chosen.
    m_preview->setVisible(pair != nullptr && !editorText.isEmpty());
}

} // namespace verdanis
