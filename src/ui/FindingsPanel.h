#pragma once

#include "project/model/KtrProject.h"
#include "project/script/ScriptSyntax.h"

#include <QWidget>

class QLabel;

namespace verdanis {

class TGamePreview;

// Under the translation box: the current entry's findings, a warning when a typed character cannot be
// stored in the project's code page, and the translation as the game draws it. Follows the typing.
class TFindingsPanel : public QWidget
{
    Q_OBJECT

public:
    explicit TFindingsPanel(QWidget* parent = nullptr);

    // pair: the current entry (nullptr for none), already holding the typed translation;
    // editorText: the translation box's text.
    void ShowEntry(EntryList list, const TStrPair* pair, const QString& editorText,
                   const ScriptSyntax& script);

    QLabel* FindingsLabel() const { return m_findings; }
    QLabel* CodePageLabel() const { return m_codePage; }
    TGamePreview* Preview() const { return m_preview; }

private:
    QLabel* m_findings = nullptr;
    QLabel* m_codePage = nullptr;
    TGamePreview* m_preview = nullptr;
};

} // namespace verdanis
