#pragma once

#include <QObject>

class QCheckBox;

namespace verdanis {

class TStringFilterModel;

// The "Hide code-like literals" toggle of the script list: hides the rows whose source looks like
// code (file paths, order strings, keys) while the script literals are shown. The choice is kept in
// the user's settings between runs; the project is never changed.
class TCodeLikeFilter : public QObject
{
    Q_OBJECT

public:
    static const char* SettingsKey;

    TCodeLikeFilter(TStringFilterModel* filter, QWidget* parent);

    QCheckBox* CheckBox() const { return m_checkBox; }
    // Hides or shows the rows after the list was filled; scriptList tells which list it shows.
    void Apply(bool scriptList);

private:
    TStringFilterModel* m_filter;
    QCheckBox* m_checkBox;
    bool m_scriptList = false;
};

} // namespace verdanis
