/*
 * Builds a dialog whose table has one row per extra project, each row pairing a locale combo box
 * with the project's path, plus two option boxes. Rows come from the initial choice in the
 * constructor and later from AddProject, which asks m_chooseProject for a file and lets
 * GuessLocale pick its locale. UpdateBuildButton must run after every change to the rows or their
 * locales: AddRow does not call it itself. Choice reads the rows back in table order, together
 * with both option boxes.
 */
#include "ui/MoreLanguagesDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace verdanis {
namespace {

// Column indices shared by the constructor, AddRow, ChosenLocales and Choice; the locale column
// holds a combo box as a cell widget, not an item.
constexpr int kLocaleColumn = 0;
constexpr int kProjectColumn = 1;

} // namespace

TMoreLanguagesDialog::TMoreLanguagesDialog(const TMoreLanguages& initial, const QStringList& locales,
                                           std::function<std::optional<QString>()> chooseProject,
                                           QWidget* parent)
    : QDialog(parent), m_locales(locales), m_chooseProject(std::move(chooseProject))
{
    setObjectName(QStringLiteral("moreLanguagesDialog"));
    setWindowTitle(tr("Translate with More Languages"));
    auto* layout = new QVBoxLayout(this);

    auto* intro = new QLabel(tr("The map is built from the open project as by \"Start Translate\", and "
                                "holds the trigger strings of each project below for players of its "
                                "language. Each must be a project of the same map."),
                             this);
    intro->setWordWrap(true);
    layout->addWidget(intro);

    m_table = new QTableWidget(0, 2, this);
    m_table->setObjectName(QStringLiteral("languagesTable"));
    m_table->setHorizontalHeaderLabels({tr("Language"), tr("Project")});
    m_table->horizontalHeader()->setSectionResizeMode(kLocaleColumn, QHeaderView::ResizeToContents);
    m_table->horizontalHeader()->setSectionResizeMode(kProjectColumn, QHeaderView::Stretch);
    m_table->verticalHeader()->hide();
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(m_table, 1);

    auto* rowButtons = new QHBoxLayout;
    auto* addButton = new QPushButton(tr("&Add Project..."), this);
    addButton->setObjectName(QStringLiteral("addProjectButton"));
    m_removeButton = new QPushButton(tr("&Remove"), this);
    m_removeButton->setObjectName(QStringLiteral("removeProjectButton"));
    rowButtons->addWidget(addButton);
    rowButtons->addWidget(m_removeButton);
    rowButtons->addStretch(1);
    layout->addLayout(rowButtons);

    m_classicLocales = new QCheckBox(tr("Also as &classic locale copies (game versions up to 1.31)"), this);
    m_classicLocales->setObjectName(QStringLiteral("classicLocalesBox"));
    m_classicLocales->setChecked(initial.ClassicLocales);
    layout->addWidget(m_classicLocales);
    m_protect = new QCheckBox(tr("&Protect the map, as \"Translate && Protect\" does"), this);
    m_protect->setObjectName(QStringLiteral("protectBox"));
    m_protect->setChecked(initial.Protect);
    layout->addWidget(m_protect);

    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_buttons->button(QDialogButtonBox::Ok)->setText(tr("&Build"));
    layout->addWidget(m_buttons);

    connect(addButton, &QPushButton::clicked, this, &TMoreLanguagesDialog::AddProject);
    connect(m_removeButton, &QPushButton::clicked, this, &TMoreLanguagesDialog::RemoveSelected);
    // A selection change only affects whether Remove is enabled; a locale change reaches
    // UpdateBuildButton through the connection each combo box gets in AddRow.
    connect(m_table, &QTableWidget::itemSelectionChanged, this, &TMoreLanguagesDialog::UpdateBuildButton);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    for (const TMoreLanguages::TLanguage& language : initial.Languages) {
        AddRow(language.Locale, language.ProjectFile);
    }
    // Runs once the initial rows are in, because AddRow does not update the buttons; with no
    // initial languages, Build starts disabled.
    UpdateBuildButton();
    resize(640, 360);
}

// With locales {enUS, deDE, ruRU}, taken {enUS} and "map_deDE.ktr", the name is "map_deDE": enUS
// is skipped and deDE is found in it, so deDE is returned. For "map.ktr" nothing matches and deDE,
// the first free locale, is returned.
QString TMoreLanguagesDialog::GuessLocale(const QString& projectFile, const QStringList& locales,
                                          const QStringList& taken)
{
    // completeBaseName drops only the last suffix, so "a.deDE.ktr" is searched as "a.deDE".
    const QString name = QFileInfo(projectFile).completeBaseName();
    QString firstFree;
    for (const QString& locale : locales) {
        if (taken.contains(locale)) {
            continue;
        }
        if (name.contains(locale, Qt::CaseInsensitive)) {
            return locale;
        }
        if (firstFree.isEmpty()) {
            firstFree = locale;
        }
    }
    // When every locale is taken, the first is returned anyway, which repeats a locale and leaves
    // Build disabled; with no locales at all the result is empty.
    return firstFree.isEmpty() && !locales.isEmpty() ? locales.constFirst() : firstFree;
}

void TMoreLanguagesDialog::AddRow(const QString& locale, const QString& projectFile)
{
    const int row = m_table->rowCount();
    m_table->insertRow(row);
    auto* localeBox = new QComboBox(m_table);
    localeBox->addItems(m_locales);
    // A remembered code the game no longer has stays visible, so that the user sees what to change.
    if (!m_locales.contains(locale)) {
        localeBox->addItem(locale);
    }
    localeBox->setCurrentText(locale);
    connect(localeBox, &QComboBox::currentTextChanged, this, &TMoreLanguagesDialog::UpdateBuildButton);
    m_table->setCellWidget(row, kLocaleColumn, localeBox);
    auto* project = new QTableWidgetItem(QDir::toNativeSeparators(projectFile));
    // The display text and tooltip use native separators, while Choice reads this stored path, so
    // the path it returns is the one that was given.
    project->setData(Qt::UserRole, projectFile);
    project->setToolTip(QDir::toNativeSeparators(projectFile));
    m_table->setItem(row, kProjectColumn, project);
}

void TMoreLanguagesDialog::AddProject()
{
    const std::optional<QString> chosen = m_chooseProject();
    if (!chosen) {
        return;
    }
    AddRow(GuessLocale(*chosen, m_locales, ChosenLocales()), *chosen);
    // Selecting the new row also enables Remove, through itemSelectionChanged.
    m_table->selectRow(m_table->rowCount() - 1);
    UpdateBuildButton();
}

void TMoreLanguagesDialog::RemoveSelected()
{
    QList<int> rows;
    // With whole-row selection, selectedRows yields one index per selected row.
    for (const QModelIndex& index : m_table->selectionModel()->selectedRows()) {
        rows << index.row();
    }
    // From the last, so that the rows still to go keep their numbers.
    std::ranges::sort(rows, std::greater<>());
    for (int row : rows) {
        m_table->removeRow(row);
    }
    UpdateBuildButton();
}

QStringList TMoreLanguagesDialog::ChosenLocales() const
{
    QStringList chosen;
    for (int row = 0; row < m_table->rowCount(); ++row) {
        // Every row gets its combo box in AddRow, so this cast relies on rows being added only
        // there.
        chosen << static_cast<QComboBox*>(m_table->cellWidget(row, kLocaleColumn))->currentText();
    }
    return chosen;
}

void TMoreLanguagesDialog::UpdateBuildButton()
{
    QStringList chosen = ChosenLocales();
    // removeDuplicates returns how many it dropped: for {deDE, deDE, ruRU} it drops 1, so Build is
    // disabled and the tooltip explains why.
    const bool repeated = chosen.removeDuplicates() > 0;
    QPushButton* build = m_buttons->button(QDialogButtonBox::Ok);
    build->setEnabled(!chosen.isEmpty() && !repeated);
    build->setToolTip(repeated ? tr("Each language can have one project only.") : QString());
    m_removeButton->setEnabled(m_table->selectionModel()->hasSelection());
}

TMoreLanguages TMoreLanguagesDialog::Choice() const
{
    TMoreLanguages choice;
    const QStringList locales = ChosenLocales();
    for (int row = 0; row < m_table->rowCount(); ++row) {
        // locales[row] lines up with this row, because ChosenLocales walks the rows in the same
        // order.
        choice.Languages.push_back(
            {locales[row], m_table->item(row, kProjectColumn)->data(Qt::UserRole).toString()});
    }
    choice.ClassicLocales = m_classicLocales->isChecked();
    choice.Protect = m_protect->isChecked();
    return choice;
}

} // namespace verdanis
