#pragma once

#include "ui/UserInteraction.h"

#include <QStringList>

#include <deque>
#include <vector>

namespace verdanis {

// Answers the window's questions from a script instead of a person: the tests and the screenshot
// tool queue the answers, then read back what was shown and asked. A question with no queued answer
// is answered Cancel (a dialog: cancelled), so a forgotten answer never saves or replaces anything.
class TScriptedUserInteraction : public TUserInteraction
{
public:
    struct TShownMessage
    {
        QString Caption;
        QString Text;
    };

    void QueueAnswer(EAnswer answer) { m_answers.push_back(answer); }
    // A path chosen in the next file dialog; none: that dialog is cancelled.
    void QueueFile(const std::optional<QString>& path) { m_files.push_back(path.value_or(QString())); }
    // A line typed in the next text question; none: that question is cancelled.
    void QueueText(const std::optional<QString>& text) { m_texts.push_back(text); }
    // The choice made in the next "more languages" dialog; none: that dialog is cancelled.
    void QueueMoreLanguages(const std::optional<TMoreLanguages>& choice) { m_languages.push_back(choice); }

    // The choices made in the next "Fill from Memory" dialog; none: that dialog is cancelled.
    void QueueFillChoice(const std::optional<TFillFromMemoryChoice>& choice) { m_fills.push_back(choice); }

    void ShowMessage(const QString& caption, const QString& text) override;
    EAnswer AskYesNoCancel(const QString& text) override;
    // Takes the next queued answer: Yes goes on, No or Cancel (or none queued) stops.
    bool Confirm(const QString& text, const QString& goOn, const QString& stop) override;
    std::optional<QString> ChooseFile(const TFileDialogSpec& dialog) override;
    std::optional<QString> AskText(const QString& text, const QString& initial,
                                   const QStringList& choices = {}) override;
    std::optional<TMoreLanguages> ChooseMoreLanguages(const TMoreLanguages& initial,
                                                      const QStringList& locales) override;
    std::optional<TFillFromMemoryChoice> AskFillFromMemory(const TFillFromMemoryChoice& offered) override;

    std::vector<TShownMessage> Messages;
    QStringList Questions;
    std::vector<TFileDialogSpec> Dialogs;
    QStringList TextsOffered;                     // what each text question offered to start with
    QStringList ChoicesOffered;                   // the choices of the last text question
    QStringList ButtonsOffered;                   // the two buttons of each Confirm, "go on|stop"
    std::vector<TMoreLanguages> LanguagesOffered; // what each "more languages" dialog started with
    QStringList LocalesOffered;                   // the languages the last one offered
    std::vector<TFillFromMemoryChoice> FillChoicesOffered;

    std::size_t PendingAnswers() const
    {
        return m_answers.size() + m_files.size() + m_texts.size() + m_languages.size() + m_fills.size();
    }

private:
    std::deque<EAnswer> m_answers;
    std::deque<QString> m_files; // a null string stands for a cancelled dialog
    std::deque<std::optional<QString>> m_texts;
    std::deque<std::optional<TMoreLanguages>> m_languages;
    std::deque<std::optional<TFillFromMemoryChoice>> m_fills;
};

} // namespace verdanis
