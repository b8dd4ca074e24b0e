#pragma once

#include "project/script/ScriptSyntax.h"

#include <QObject>

class QCheckBox;

namespace verdanis {

class TStringFilterModel;

// The "Hide code-like literals" toggle of the script list: hides the rows whose source looks like
// code (file paths, order strings, keys, FourCC's object codes) while the script literals are shown.
// The choice is kept in the user's settings between runs; the project is never changed.
class TCodeLikeFilter : public QObject
{
    Q_OBJECT

public:
    // syntax: how the shown project's map writes its literals; it must outlive the filter.
    TCodeLikeFilter(TStringFilterModel* filter, const ScriptSyntax* syntax, QWidget* parent);

    QCheckBox* CheckBox() const { return m_checkBox; }
    // Hides or shows the rows after the list was filled; scriptList tells which list it shows.
    void Apply(bool scriptList);

protected:
    // The check box's text follows the window's language.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static QString Text();

    TStringFilterModel* m_filter;
    const ScriptSyntax* m_syntax;
    QCheckBox* m_checkBox;
    bool m_scriptList = false;
};

} // namespace verdanis
