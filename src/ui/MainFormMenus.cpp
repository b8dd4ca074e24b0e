// The window's menus and their texts in the chosen language.
#include "ui/MainForm.h"

#include "ui/EditingPanel.h"
#include "ui/LanguageSwitch.h"
#include "ui/ProjectDocument.h"
#include "ui/StringListModel.h"

#include <QMenuBar>
#include <QStatusBar>

namespace verdanis {

// Menus and items are created with empty texts; their untranslated texts go into m_texts, and
// RetranslateUi words them. Project actions use m_document as the connection's context, so each
// connection ends with the document.
void TMainForm::BuildMenus()
{
    // Alt+P, E, V, O, H open the menus and Alt+N is "&Next Untranslated": no two share a letter.
    m_projectMenu = AddMenu(QT_TR_NOOP("&Project"));
    m_projectMenu->setObjectName(QStringLiteral("projectMenu"));
    connect(AddItem(m_projectMenu, QT_TR_NOOP("&Create")), &QAction::triggered, m_document,
            &TProjectDocument::Create);
    QAction* open = AddItem(m_projectMenu, QT_TR_NOOP("&Open"));
    open->setObjectName(QStringLiteral("openAction"));
    open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    connect(open, &QAction::triggered, m_document, &TProjectDocument::Open);
    QAction* update = AddItem(m_projectMenu, QT_TR_NOOP("&Update to New Map Version..."));
    connect(update, &QAction::triggered, m_document, &TProjectDocument::UpdateToNewMapVersion);
    QAction* save = AddItem(m_projectMenu, QT_TR_NOOP("&Save"));
    save->setObjectName(QStringLiteral("saveAction"));
    save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(save, &QAction::triggered, m_document, &TProjectDocument::Save);
    QAction* saveAs = AddItem(m_projectMenu, QT_TR_NOOP("Save &as..."));
    connect(saveAs, &QAction::triggered, m_document, &TProjectDocument::SaveAs);
    // "C&lose": C is Create's.
    QAction* closeProject = AddItem(m_projectMenu, QT_TR_NOOP("C&lose"));
    closeProject->setObjectName(QStringLiteral("closeAction"));
    connect(closeProject, &QAction::triggered, m_document, [this] { m_document->Close(); });
    m_projectMenu->addSeparator();
    QAction* exportAction = AddItem(m_projectMenu, QT_TR_NOOP("&Export Translations..."));
    connect(exportAction, &QAction::triggered, m_document, &TProjectDocument::ExportTranslations);
    QAction* importAction = AddItem(m_projectMenu, QT_TR_NOOP("&Import Translations..."));
    connect(importAction, &QAction::triggered, m_document, &TProjectDocument::ImportTranslations);
    QAction* moreLanguages = AddItem(m_projectMenu, QT_TR_NOOP("Translate &with More Languages..."));
    moreLanguages->setObjectName(QStringLiteral("moreLanguagesAction"));
    connect(moreLanguages, &QAction::triggered, m_document, &TProjectDocument::BuildWithMoreLanguages);
    m_projectMenu->addSeparator();
    QAction* fill = AddItem(m_projectMenu, QT_TR_NOOP("&Fill from Memory..."));
    fill->setObjectName(QStringLiteral("fillFromMemoryAction"));
    connect(fill, &QAction::triggered, m_document, &TProjectDocument::FillFromMemory);
    QAction* importMemory = AddItem(m_projectMenu, QT_TR_NOOP("Import Translation &Memory..."));
    importMemory->setObjectName(QStringLiteral("importMemoryAction"));
    connect(importMemory, &QAction::triggered, m_document, &TProjectDocument::ImportTranslationMemory);
    QAction* targetLanguage = AddItem(m_projectMenu, QT_TR_NOOP("&Target Language..."));
    targetLanguage->setObjectName(QStringLiteral("targetLanguageAction"));
    connect(targetLanguage, &QAction::triggered, m_document, &TProjectDocument::ChooseTargetLanguage);
    // What works on the open project waits for one, as the Edit menu does.
    m_projectActions << update << save << saveAs << closeProject << exportAction << importAction
                     << moreLanguages << fill << targetLanguage;
    // A campaign's update, export and import are verdanis-cli's for now; its languages are one per
    // project, and the memory keeps a language per map project.
    m_mapOnlyActions << update << exportAction << importAction << moreLanguages << fill << targetLanguage;
    // The recent projects go between this separator and the one before Quit.
    m_recentSeparator = m_projectMenu->addSeparator();
    // Starts hidden; it has no use until recent projects are listed after it.
    m_recentSeparator->setVisible(false);
    m_projectMenu->addSeparator();
    connect(AddItem(m_projectMenu, QT_TR_NOOP("&Quit")), &QAction::triggered, this, &TMainForm::Quit);

    // Menus join the bar in the order they are added, so Edit comes between Project and View.
    BuildEditMenu();

    m_viewMenu = AddMenu(QT_TR_NOOP("&View"));
    m_viewMenu->setObjectName(QStringLiteral("viewMenu"));
    m_wrapAction = AddItem(m_viewMenu, QT_TR_NOOP("&Wrap Long Lines"));
    m_wrapAction->setObjectName(QStringLiteral("wrapLongLinesAction"));
    m_wrapAction->setCheckable(true);
    // Toggling calls SetWrapLongLines, which only sets the action back when it differs.
    connect(m_wrapAction, &QAction::toggled, this, &TMainForm::SetWrapLongLines);
    // Filled by OfferLanguages: the window itself does not install translators.
    m_viewMenu->addSeparator();
    // The language submenu's label goes into m_texts through the action addMenu returns. The menu
    // stays hidden until OfferLanguages fills it.
    m_languageMenu = new QMenu(m_viewMenu);
    m_languageMenu->setObjectName(QStringLiteral("languageMenu"));
    m_texts.emplace_back(m_viewMenu->addMenu(m_languageMenu), QT_TR_NOOP("&Language"));
    m_languageMenu->menuAction()->setVisible(false);

    m_operationMenu = AddMenu(QT_TR_NOOP("&Operation"));
    m_operationMenu->setObjectName(QStringLiteral("operationMenu"));
    QAction* build = AddItem(m_operationMenu, QT_TR_NOOP("&Start Translate"));
    connect(build, &QAction::triggered, m_document, [this] { m_document->Build(false); });
    // "&&" shows as a single "&" in the menu text. The only difference from Start Translate is
    // that Build gets true.
    QAction* protect = AddItem(m_operationMenu, QT_TR_NOOP("&Translate && Protect"));
    connect(protect, &QAction::triggered, m_document, [this] { m_document->Build(true); });
    // The build actions join the ones that wait for an open project.
    m_projectActions << build << protect;

    m_helpMenu = AddMenu(QT_TR_NOOP("&Help"));
    m_helpMenu->setObjectName(QStringLiteral("helpMenu"));
    connect(AddItem(m_helpMenu, QT_TR_NOOP("&About")), &QAction::triggered, this, &TMainForm::About);
}

void TMainForm::BuildEditMenu()
{
    m_editMenu = AddMenu(QT_TR_NOOP("&Edit"));
    m_editMenu->setObjectName(QStringLiteral("editMenu"));
    // Creates an Edit item with an object name, shortcuts and a handler on this window, and
    // returns it so that the caller can list it.
    auto add = [this](const char* text, const QString& name, const QList<QKeySequence>& keys, auto handler) {
        QAction* action = AddItem(m_editMenu, text);
        action->setObjectName(name);
        action->setShortcuts(keys);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    // Both Enter keys: the main one and the keypad's.
    m_projectActions << add(QT_TR_NOOP("&Mark and Next Untranslated"), QStringLiteral("markAndNextAction"),
                            {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)},
                            &TMainForm::MarkAndNextUntranslated);
    // Previous and next step one shown row through MoveRow, which stops at the list's ends.
    m_projectActions << add(QT_TR_NOOP("&Previous Entry"), QStringLiteral("previousEntryAction"),
                            {QKeySequence(Qt::CTRL | Qt::Key_Up)}, [this] { MoveRow(-1); });
    m_projectActions << add(QT_TR_NOOP("Ne&xt Entry"), QStringLiteral("nextEntryAction"),
                            {QKeySequence(Qt::CTRL | Qt::Key_Down)}, [this] { MoveRow(1); });
    // Ctrl+B copies the source through the editor, so the copy counts as typing.
    m_projectActions << add(QT_TR_NOOP("&Copy Source to Translation"), QStringLiteral("copySourceAction"),
                            {QKeySequence(Qt::CTRL | Qt::Key_B)}, &TMainForm::CopySourceToTranslation);
    m_editMenu->addSeparator();
    // The memory's matches, as the panel under the translation box numbers them. RetranslateUi words
    // them.
    for (int match = 0; match < static_cast<int>(m_matchActions.size()); ++match) {
        // Match 0 becomes useMatch1Action with Ctrl+1 and calls UseMatch(0). The digit keys have
        // consecutive codes, so Key_1 + match gives the next digit.
        QAction* action = m_editMenu->addAction(QString());
        action->setObjectName(QStringLiteral("useMatch%1Action").arg(match + 1));
        action->setShortcut(QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_1 + match)));
        connect(action, &QAction::triggered, this,
                [this, match] { m_editor->UseMatch(static_cast<std::size_t>(match)); });
        m_matchActions[static_cast<std::size_t>(match)] = action;
        m_projectActions << action;
    }
    m_editMenu->addSeparator();
    // Find is not added to m_projectActions, unlike the items above it.
    add(QT_TR_NOOP("&Find"), QStringLiteral("findAction"), {QKeySequence(Qt::CTRL | Qt::Key_F)},
        &TMainForm::FocusFilter);
    m_editMenu->addSeparator();
    m_repeatsAction = AddItem(m_editMenu, QT_TR_NOOP("Fill &Repeats"));
    m_repeatsAction->setObjectName(QStringLiteral("fillRepeatsAction"));
    m_repeatsAction->setCheckable(true);
    // The tick is set before the connection, so this starting state does not call SetFillRepeats.
    m_repeatsAction->setChecked(true);
    connect(m_repeatsAction, &QAction::toggled, this, &TMainForm::SetFillRepeats);
}

// The menu gets its title only when RetranslateUi runs over m_texts.
QMenu* TMainForm::AddMenu(const char* text)
{
    QMenu* menu = menuBar()->addMenu(QString());
    m_texts.emplace_back(menu->menuAction(), text);
    return menu;
}

QAction* TMainForm::AddItem(QMenu* menu, const char* text)
{
    QAction* action = menu->addAction(QString());
    m_texts.emplace_back(action, text);
    return action;
}

// The language switch fills the submenu, which BuildMenus left hidden; it is shown only from here
// on.
void TMainForm::OfferLanguages(TLanguageSwitch& languages)
{
    languages.FillMenu(m_languageMenu);
    m_languageMenu->menuAction()->setVisible(true);
}

// QT_TR_NOOP only marks the stored texts; tr translates them here, in the current language. Match
// items are worded apart because their text carries the match number.
void TMainForm::RetranslateUi()
{
    for (const auto& [action, text] : m_texts) {
        action->setText(tr(text));
    }
    for (std::size_t match = 0; match < m_matchActions.size(); ++match) {
        m_matchActions[match]->setText(tr("Use Match &%1").arg(match + 1));
    }
    ShowMemoryLanguage();
    m_model->RetranslateHeaders();
    RetranslateMemberChooser();
    // A message in the status line was worded in the language before.
    statusBar()->clearMessage();
    // The counts are written again after the status line is cleared, so they follow the new
    // language too.
    RefreshCounts();
    RefreshShownCount();
}

} // namespace verdanis
