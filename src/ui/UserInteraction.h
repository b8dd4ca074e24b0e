#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace verdanis {

// One of the window's file dialogs. Filter is written "description|pattern;pattern"; several filters
// are separated by "\n", and a save dialog then gives a name typed without an extension the chosen
// filter's first extension.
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
    // Where the dialog starts: a folder, or a file (existing or suggested) whose folder it shows with
    // its name filled in. Empty: the working folder.
    QString Start = {};
};

// What "Translate with More Languages..." builds: the other projects, each for one language of the
// game, and how.
struct TMoreLanguages
{
    struct TLanguage
    {
        QString Locale;      // the game's code ("deDE")
        QString ProjectFile; // a project of the same map, translated into that language

        bool operator==(const TLanguage&) const = default;
    };
    std::vector<TLanguage> Languages;
    bool ClassicLocales = false; // also the copies under locale ids that clients before Reforged read
    bool Protect = false;

    bool operator==(const TMoreLanguages&) const = default;
};

// How "Fill from Memory" fills: exact matches marked or left for review, and the fewest points a
// similar or adapted match needs (percent).
struct TFillFromMemoryChoice
{
    bool MarkExact = false;
    int MinScore = 70;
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
    // A question with two buttons that say what they do: true for goOn, false for stop (or closing).
    virtual bool Confirm(const QString& text, const QString& goOn, const QString& stop) = 0;
    // The chosen path, or none when the dialog was cancelled.
    virtual std::optional<QString> ChooseFile(const TFileDialogSpec& dialog) = 0;
    // A line the user types, offered with initial, or picks from choices (when there are any); none
    // when cancelled.
    virtual std::optional<QString> AskText(const QString& text, const QString& initial,
                                           const QStringList& choices = {}) = 0;
    // The other languages of a build, offered with the last choice and picking each language from
    // locales; none when cancelled.
    virtual std::optional<TMoreLanguages> ChooseMoreLanguages(const TMoreLanguages& initial,
                                                              const QStringList& locales) = 0;

    // The choices of "Fill from Memory", offered as given; none when cancelled.
    virtual std::optional<TFillFromMemoryChoice> AskFillFromMemory(const TFillFromMemoryChoice& offered) = 0;
};

} // namespace verdanis
