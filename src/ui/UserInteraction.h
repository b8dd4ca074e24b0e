#pragma once

#include <QString>

#include <optional>

namespace verdanis {

// One of the window's file dialogs. Filter is written "description|pattern;pattern".
struct TFileDialogSpec
{
    enum class EKind
    {
        Open, // the file must exist
        Save  // asks before replacing an existing file
    };
    EKind Kind;
    QString Title;
    QString Filter;
    QString DefaultSuffix; // appended to a name typed without an extension; empty for none
};

// Everything the window asks of the user in a separate dialog. The window owns no dialog itself, so
// that tests answer these questions instead of a person.
class TUserInteraction
{
public:
    enum class EAnswer
    {
        Yes,
        No,
        Cancel
    };

    virtual ~TUserInteraction() = default;

    // A message box with one OK button and no icon; the caption is empty but for the About box.
    virtual void ShowMessage(const QString& caption, const QString& text) = 0;
    // A message box with Yes, No and Cancel, an empty caption and no icon. Closing it is Cancel.
    virtual EAnswer AskYesNoCancel(const QString& text) = 0;
    // The chosen path, or none when the dialog was cancelled.
    virtual std::optional<QString> ChooseFile(const TFileDialogSpec& dialog) = 0;
    // A line the user types, offered with initial; none when cancelled.
    virtual std::optional<QString> AskText(const QString& text, const QString& initial) = 0;
};

} // namespace verdanis
