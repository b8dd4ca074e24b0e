/*
 * Shows the program's questions and choices as modal Qt dialogs owned by m_owner, behind the
 * TUserInteraction interface. Each asking method returns an empty optional, false or Cancel when
 * its dialog is closed without acceptance, so callers treat closing like cancelling. File filters
 * arrive as lines of "description|patterns" text, which QtNameFilter turns into Qt name filters.
 * After a save dialog, FirstExtension recovers the chosen filter's extension for a name typed
 * without one. ChooseMoreLanguages lets its dialog open file dialogs of its own, parented to it.
 */
#include "ui/QtUserInteraction.h"

#include "ui/MoreLanguagesDialog.h"
#include "ui/ProjectDocument.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QVBoxLayout>

namespace verdanis {

// "Translation memory, TMX (*.tmx)|*.tmx" becomes "Translation memory, TMX (*.tmx)";
// "Text|*.txt;*.csv" becomes "Text (*.txt *.csv)". Without a bar there are no patterns and the
// result ends in " ()".
QString QtNameFilter(const QString& barFilter)
{
    qsizetype bar = barFilter.indexOf(QLatin1Char('|'));
    QString description = bar < 0 ? barFilter : barFilter.left(bar);
    QString patterns = bar < 0 ? QString() : barFilter.mid(bar + 1);
    // The description repeats the patterns in parentheses; Qt shows and parses one group only.
    qsizetype open = description.lastIndexOf(QLatin1Char('('));
    // open > 0 keeps a description that is nothing but a parenthesis.
    if (open > 0 && description.endsWith(QLatin1Char(')'))) {
        description = description.left(open).trimmed();
    }
    QStringList list;
    for (const QString& pattern : patterns.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        if (!pattern.trimmed().isEmpty()) {
            list << pattern.trimmed();
        }
    }
    return description + QStringLiteral(" (") + list.join(QLatin1Char(' ')) + QLatin1Char(')');
}

// Takes the first "*.ext" pattern: "Text (*.txt *.csv)" gives "txt", while "All (*)" gives an
// empty string.
QString FirstExtension(const QString& qtFilter)
{
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("\\*\\.([A-Za-z0-9]+)")).match(qtFilter);
    return match.hasMatch() ? match.captured(1) : QString();
}

void TQtUserInteraction::ShowMessage(const QString& caption, const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok, m_owner);
    box.exec();
}

TUserInteraction::EAnswer TQtUserInteraction::AskYesNoCancel(const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, QString(), text,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, m_owner);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Cancel);
    // Escape gives Cancel, and any other way of closing falls to the default branch, also as
    // Cancel.
    switch (box.exec()) {
    case QMessageBox::Yes:
        return EAnswer::Yes;
    case QMessageBox::No:
        return EAnswer::No;
    default:
        return EAnswer::Cancel;
    }
}

bool TQtUserInteraction::Confirm(const QString& text, const QString& goOn, const QString& stop)
{
    QMessageBox box(QMessageBox::NoIcon, QString(), text, QMessageBox::NoButton, m_owner);
    QPushButton* goOnButton = box.addButton(goOn, QMessageBox::AcceptRole);
    QPushButton* stopButton = box.addButton(stop, QMessageBox::RejectRole);
    box.setDefaultButton(goOnButton);
    box.setEscapeButton(stopButton);
    box.exec();
    // Escape or closing the box counts as stop: true comes only from a click on goOn.
    return box.clickedButton() == goOnButton;
}

std::optional<QString> TQtUserInteraction::ChooseFile(const TFileDialogSpec& dialog)
{
    QFileDialog fileDialog(m_owner, dialog.Title);
    const bool open = dialog.Kind == TFileDialogSpec::EKind::Open;
    fileDialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    fileDialog.setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    QStringList filters;
    // Several filters come as newline-separated lines, each converted alone.
    for (const QString& filter : dialog.Filter.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        filters << QtNameFilter(filter);
    }
    fileDialog.setNameFilters(filters);
    if (!dialog.DefaultSuffix.isEmpty()) {
        fileDialog.setDefaultSuffix(dialog.DefaultSuffix);
    }
    // A start that is a folder opens there; any other path opens in its folder with its name
    // filled in, as for a suggested new file.
    if (!dialog.Start.isEmpty()) {
        const QFileInfo start(dialog.Start);
        if (start.isDir()) {
            fileDialog.setDirectory(start.absoluteFilePath());
        } else {
            fileDialog.setDirectory(start.absolutePath());
            fileDialog.selectFile(start.fileName());
        }
    }
    if (fileDialog.exec() != QDialog::Accepted || fileDialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    QString chosen = fileDialog.selectedFiles().constFirst();
    // A name typed without an extension takes the chosen type's, so that the file is what the user
    // picked rather than whatever a default would make it.
    if (!open && dialog.DefaultSuffix.isEmpty() && QFileInfo(chosen).suffix().isEmpty()) {
        const QString extension = FirstExtension(fileDialog.selectedNameFilter());
        if (!extension.isEmpty()) {
            chosen += QLatin1Char('.') + extension;
        }
    }
    return chosen;
}

std::optional<QString> TQtUserInteraction::AskText(const QString& text, const QString& initial,
                                                   const QStringList& choices)
{
    bool accepted = false;
    QString typed;
    if (choices.isEmpty()) {
        typed = QInputDialog::getText(m_owner, QString(), text, QLineEdit::Normal, initial, &accepted);
    } else {
        // The user may also type what the list lacks.
        QStringList items = choices;
        // The initial text is put first when the list lacks it, so indexOf below always finds it;
        // an empty initial selects the first item.
        if (!initial.isEmpty() && !items.contains(initial)) {
            items.prepend(initial);
        }
        const int current = initial.isEmpty() ? 0 : static_cast<int>(items.indexOf(initial));
        typed = QInputDialog::getItem(m_owner, QString(), text, items, current, true, &accepted);
    }
    if (!accepted) {
        return std::nullopt;
    }
    return typed;
}

std::optional<TMoreLanguages> TQtUserInteraction::ChooseMoreLanguages(const TMoreLanguages& initial,
                                                                      const QStringList& locales)
{
    // The file dialog belongs to the languages dialog, above which it must show.
    QWidget* shown = nullptr;
    TMoreLanguagesDialog dialog(
        initial, locales,
        [&shown] { return TQtUserInteraction(shown).ChooseFile(TProjectDocument::ProjectOpenDialog()); },
        m_owner);
    shown = &dialog;
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.Choice();
}

std::optional<TFillFromMemoryChoice>
TQtUserInteraction::AskFillFromMemory(const TFillFromMemoryChoice& offered)
{
    // Every widget is owned by the dialog and deleted with it, so the values are read before the
    // function returns.
    QDialog dialog(m_owner);
    dialog.setWindowTitle(QCoreApplication::translate("verdanis::TQtUserInteraction", "Fill from Memory"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* explanation = new QLabel(
        QCoreApplication::translate("verdanis::TQtUserInteraction",
                                    "Fills each untranslated entry with the best match of the translation "
                                    "memory. Adapted and similar matches stay unmarked, for review."),
        &dialog);
    explanation->setWordWrap(true);
    layout->addWidget(explanation);
    auto* markExact = new QCheckBox(
        QCoreApplication::translate("verdanis::TQtUserInteraction", "&Mark exact matches as translated"),
        &dialog);
    markExact->setChecked(offered.MarkExact);
    layout->addWidget(markExact);
    auto* form = new QFormLayout();
    auto* minScore = new QSpinBox(&dialog);
    // An offered score outside 1 to 100 is brought into range by the spin box.
    minScore->setRange(1, 100);
    minScore->setSuffix(QStringLiteral(" %"));
    minScore->setValue(offered.MinScore);
    form->addRow(
        QCoreApplication::translate("verdanis::TQtUserInteraction", "Least &score of a similar match:"),
        minScore);
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return TFillFromMemoryChoice{markExact->isChecked(), minScore->value()};
}

} // namespace verdanis
