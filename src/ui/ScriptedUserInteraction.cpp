/*
 * Plays back queued answers in the order they were queued, with one queue per kind of question,
 * and records every message, question and dialog in public fields that the caller reads
 * afterwards. Each method records first and only then takes from its queue, so a question is
 * logged even when no answer is waiting and it is cancelled.
 */
#include "ui/ScriptedUserInteraction.h"

namespace verdanis {

void TScriptedUserInteraction::ShowMessage(const QString& caption, const QString& text)
{
    Messages.push_back({caption, text});
}

TUserInteraction::EAnswer TScriptedUserInteraction::AskYesNoCancel(const QString& text)
{
    Questions << text;
    // An empty queue answers Cancel, never Yes or No.
    if (m_answers.empty()) {
        return EAnswer::Cancel;
    }
    EAnswer answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

bool TScriptedUserInteraction::Confirm(const QString& text, const QString& goOn, const QString& stop)
{
    ButtonsOffered << goOn + QLatin1Char('|') + stop;
    // Delegating puts the text into Questions and takes from the same queue as AskYesNoCancel, so
    // each Confirm consumes one queued answer.
    return AskYesNoCancel(text) == EAnswer::Yes;
}

std::optional<QString> TScriptedUserInteraction::ChooseFile(const TFileDialogSpec& dialog)
{
    Dialogs.push_back(dialog);
    if (m_files.empty()) {
        return std::nullopt;
    }
    QString path = m_files.front();
    m_files.pop_front();
    // QueueFile stores a cancelled dialog as a null string, so a null entry here plays back that
    // cancel.
    if (path.isNull()) {
        return std::nullopt;
    }
    return path;
}

std::optional<QString> TScriptedUserInteraction::AskText(const QString& text, const QString& initial,
                                                         const QStringList& choices)
{
    Questions << text;
    TextsOffered << initial;
    // This overwrites rather than appends, so only the last text question's choices are kept.
    ChoicesOffered = choices;
    if (m_texts.empty()) {
        return std::nullopt;
    }
    std::optional<QString> typed = m_texts.front();
    m_texts.pop_front();
    return typed;
}

std::optional<TMoreLanguages> TScriptedUserInteraction::ChooseMoreLanguages(const TMoreLanguages& initial,
                                                                            const QStringList& locales)
{
    LanguagesOffered.push_back(initial);
    // This is overwritten too, so only the last dialog's locales remain.
    LocalesOffered = locales;
    if (m_languages.empty()) {
        return std::nullopt;
    }
    std::optional<TMoreLanguages> choice = m_languages.front();
    m_languages.pop_front();
    return choice;
}

std::optional<TFillFromMemoryChoice>
TScriptedUserInteraction::AskFillFromMemory(const TFillFromMemoryChoice& offered)
{
    FillChoicesOffered.push_back(offered);
    if (m_fills.empty()) {
        return std::nullopt;
    }
    std::optional<TFillFromMemoryChoice> chosen = m_fills.front();
    m_fills.pop_front();
    return chosen;
}

} // namespace verdanis
