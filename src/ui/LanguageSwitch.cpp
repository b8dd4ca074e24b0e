/*
 * Finds the translations embedded under ":/i18n", picks one for the user's choice or for the
 * system's preferred languages, and installs it with Qt's own translator for that language. Only
 * Apply installs translators: it removes the previous pair, loads the new one, renames the
 * "System" item, rechecks the menu and emits Changed. Choose runs Apply and then stores the
 * normalised choice. FillMenu keeps guarded pointers to its actions, so a later Apply can update
 * them even after the menu is gone.
 */
#include "ui/LanguageSwitch.h"

#include "ui/SettingsKeys.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QMenu>
#include <QPointer>
#include <QTranslator>

// The .qm files that the build embeds (cmake/Translations.cmake); a static library's resources are
// linked only when something names them.
static void InitTranslationResources()
{
    Q_INIT_RESOURCE(translations);
}

namespace verdanis {

namespace {

const QString ResourceFolder = QStringLiteral(":/i18n");
const QString FilePrefix = QStringLiteral("verdanis_");

} // namespace

const QString TLanguageSwitch::SystemChoice;
const QString TLanguageSwitch::SourceLanguage = QStringLiteral("en");

TLanguageSwitch::TLanguageSwitch(QObject* parent) : QObject(parent)
{
    InitTranslationResources();
}

TLanguageSwitch::~TLanguageSwitch()
{
    RemoveTranslators();
}

QStringList TLanguageSwitch::ShippedLanguages()
{
    // A static call may come before any instance exists, so the resources are registered here as
    // well.
    InitTranslationResources();
    QStringList languages;
    const QStringList files =
        QDir(ResourceFolder).entryList({FilePrefix + QStringLiteral("*.qm")}, QDir::Files);
    for (const QString& file : files)
        languages.append(file.mid(FilePrefix.size()).chopped(3));
    languages.sort();
    return languages;
}

QString TLanguageSwitch::NativeName(const QString& language)
{
    const QLocale locale(language);
    QString name = locale.nativeLanguageName();
    // Chinese is offered in one script only; its name says which.
    if (locale.language() == QLocale::Chinese && locale.script() == QLocale::SimplifiedHanScript)
        name = QStringLiteral("简体中文");
    else if (locale.language() == QLocale::Portuguese && locale.territory() == QLocale::Brazil)
        name = QStringLiteral("Português (Brasil)");
    else if (!name.isEmpty())
        name[0] = name[0].toUpper();
    return name;
}

QString TLanguageSwitch::Resolve(const QStringList& uiLanguages)
{
    const QStringList shipped = ShippedLanguages();
    for (const QString& wanted : uiLanguages) {
        const QLocale want(wanted);
        // English earlier in the list wins over any later match: {"en_GB", "de"} keeps the source
        // texts.
        if (want.language() == QLocale::English)
            return SourceLanguage;
        for (const QString& language : shipped) {
            const QLocale have(language);
            // Territory is ignored, so "pt_PT" takes "pt_BR" when that is the only Portuguese
            // shipped.
            if (want.language() == have.language() && want.script() == have.script())
                return language;
        }
    }
    return SourceLanguage;
}

QString TLanguageSwitch::RememberedChoice()
{
    const QString choice = ReadSetting(ESettingsKey::Language).toString();
    // A stored value that names no shipped file, or no stored value at all, falls back to
    // following the system.
    return ShippedLanguages().contains(choice) ? choice : SystemChoice;
}

void TLanguageSwitch::Apply(const QString& choice)
{
    m_choice = ShippedLanguages().contains(choice) ? choice : SystemChoice;
    const QString language = m_choice == SystemChoice ? Resolve(QLocale::system().uiLanguages()) : m_choice;
    // A missing translator of ours means the last load failed, so the same language is tried
    // again.
    if (language != m_shown || !m_ours) {
        RemoveTranslators();
        m_shown = language;
        if (language != SourceLanguage) {
            // Qt's own texts first, so that ours win where both translate the same text.
            auto qt = std::make_unique<QTranslator>();
            if (qt->load(QStringLiteral("qtbase_") + language,
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
                QCoreApplication::installTranslator(qt.get());
                m_qt = std::move(qt);
            }
            auto ours = std::make_unique<QTranslator>();
            // On failure m_ours stays empty, and only Qt's translator, if any, is in force.
            if (ours->load(FilePrefix + language, ResourceFolder)) {
                QCoreApplication::installTranslator(ours.get());
                m_ours = std::move(ours);
            }
        }
    }
    // The "System" item's text is itself translated, so it is set again once the new translator is
    // in.
    if (m_systemAction)
        m_systemAction->setText(SystemText());
    CheckChoiceInMenu();
    emit Changed();
}

void TLanguageSwitch::Choose(const QString& choice)
{
    Apply(choice);
    // The normalised m_choice is stored, so an unknown choice is saved as SystemChoice.
    WriteSetting(ESettingsKey::Language, m_choice);
}

void TLanguageSwitch::FillMenu(QMenu* menu)
{
    // The group is owned by the menu and is exclusive, so only one item shows as checked.
    auto* group = new QActionGroup(menu);
    m_systemAction = menu->addAction(SystemText());
    m_systemAction->setData(SystemChoice);
    menu->addSeparator();
    m_actions = {m_systemAction};
    for (const QString& language : ShippedLanguages()) {
        // A language is named in itself, so that whoever cannot read the window now finds their own.
        QAction* action = menu->addAction(NativeName(language));
        action->setData(language);
        m_actions.append(action);
    }
    for (QAction* action : std::as_const(m_actions)) {
        action->setCheckable(true);
        group->addAction(action);
        connect(action, &QAction::triggered, this, [this, action] { Choose(action->data().toString()); });
    }
    CheckChoiceInMenu();
}

QString TLanguageSwitch::SystemText()
{
    return tr("System", "the language choice that follows the system's language");
}

void TLanguageSwitch::RemoveTranslators()
{
    // Each translator is removed from the application before it is deleted.
    for (std::unique_ptr<QTranslator>* translator : {&m_ours, &m_qt}) {
        if (*translator) {
            QCoreApplication::removeTranslator(translator->get());
            translator->reset();
        }
    }
}

void TLanguageSwitch::CheckChoiceInMenu()
{
    // Actions whose menu was destroyed are null and are skipped.
    for (const QPointer<QAction>& action : std::as_const(m_actions))
        if (action)
            action->setChecked(action->data().toString() == m_choice);
}

} // namespace verdanis
