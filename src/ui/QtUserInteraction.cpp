#include "ui/QtUserInteraction.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

namespace verdanis {

QString QtNameFilter(const QString& barFilter)
{
    qsizetype bar = barFilter.indexOf(QLatin1Char('|'));
    QString description = bar < 0 ? barFilter : barFilter.left(bar);
    QString patterns = bar < 0 ? QString() : barFilter.mid(bar + 1);
    // The description repeats the patterns in parentheses; Qt shows and parses one group only.
    qsizetype open = description.lastIndexOf(QLatin1Char('('));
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
    switch (box.exec()) {
    case QMessageBox::Yes:
        return EAnswer::Yes;
    case QMessageBox::No:
        return EAnswer::No;
    default:
        return EAnswer::Cancel;
    }
}

std::optional<QString> TQtUserInteraction::ChooseFile(const TFileDialogSpec& dialog)
{
    QFileDialog fileDialog(m_owner, dialog.Title);
    const bool open = dialog.Kind == TFileDialogSpec::EKind::Open;
    fileDialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    fileDialog.setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    fileDialog.setNameFilter(QtNameFilter(dialog.Filter));
    if (!dialog.DefaultSuffix.isEmpty()) {
        fileDialog.setDefaultSuffix(dialog.DefaultSuffix);
    }
    if (fileDialog.exec() != QDialog::Accepted || fileDialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return fileDialog.selectedFiles().constFirst();
}

std::optional<QString> TQtUserInteraction::AskText(const QString& text, const QString& initial)
{
    bool accepted = false;
    QString typed = QInputDialog::getText(m_owner, QString(), text, QLineEdit::Normal, initial, &accepted);
    if (!accepted) {
        return std::nullopt;
    }
    return typed;
}

} // namespace verdanis
