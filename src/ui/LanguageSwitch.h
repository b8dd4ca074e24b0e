#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>

class QAction;
class QMenu;
class QTranslator;

namespace verdanis {

// The window's language: our translations and Qt's own (message box buttons, file dialogs), for the
// language the user chose or, by default, for the system's. Installing a translator makes Qt send
// every widget QEvent::LanguageChange, so a new choice takes effect at once, with no restart. The
// command line has none of this: scripts parse its English messages.
class TLanguageSwitch : public QObject
{
    Q_OBJECT

public:
    // The choice that follows the system's language; every other choice is a shipped language.
    static const QString SystemChoice;
    // The language of the source texts, shown when no shipped language fits.
    static const QString SourceLanguage;

    explicit TLanguageSwitch(QObject* parent = nullptr);
    ~TLanguageSwitch() override;

    // The languages the program carries, as locale names ("de", "pt_BR", "ru", "zh_CN").
    static QStringList ShippedLanguages();
    // A language's name in itself, as the Language menu shows it: "Deutsch", "Русский".
    static QString NativeName(const QString& language);
    // The shipped language for a user's list of preferred languages (QLocale::uiLanguages(), most
    // preferred first), or SourceLanguage. English before any shipped language keeps the source
    // texts; a regional variant takes the shipped language of the same language and script, so
    // Austrian German gets German and Taiwanese Chinese does not get Simplified Chinese.
    static QString Resolve(const QStringList& uiLanguages);

    // The choice remembered from the last run; SystemChoice when there is none or it is no longer
    // shipped.
    static QString RememberedChoice();

    // Puts a choice in force: the translators of the language it stands for replace the ones
    // installed before. An unknown choice counts as SystemChoice.
    void Apply(const QString& choice);
    // Applies a choice and remembers it for the next run.
    void Choose(const QString& choice);

    QString Choice() const { return m_choice; }
    // The language the window now shows: a shipped language or SourceLanguage.
    QString Shown() const { return m_shown; }

    // Fills a menu with "System" and every shipped language, checkable, the choice checked. Choosing
    // an item chooses its language.
    void FillMenu(QMenu* menu);

signals:
    void Changed();

private:
    static QString SystemText();
    void RemoveTranslators();
    void CheckChoiceInMenu();

    std::unique_ptr<QTranslator> m_qt;
    std::unique_ptr<QTranslator> m_ours;
    QString m_choice = SystemChoice;
    QString m_shown = SourceLanguage;
    // The menu belongs to the window, which may go first.
    QPointer<QAction> m_systemAction;
    QList<QPointer<QAction>> m_actions;
};

} // namespace verdanis
