// Project > Export Translations... and Import Translations...: the exchange files of the command
// line, with the same rules, chosen by their file type.
#include "ui/ProjectDocument.h"

#include "ui/SettingsKeys.h"

#include "exchange/ExchangeFile.h"
#include "exchange/TextExchange.h"
#include "ui/AnsiText.h"

#include <QCoreApplication>

#include <algorithm>
#include <filesystem>

namespace verdanis {
namespace {

QString Tr(const char* text)
{
    return QCoreApplication::translate("TProjectDocument", text);
}

TFileDialogSpec ExportDialog()
{
    return {TFileDialogSpec::EKind::Save, Tr("Export Translations"),
            Tr("Translations (*.xlf; *.xliff; *.po; *.csv; *.tmx)|*.xlf;*.xliff;*.po;*.csv;*.tmx"),
            QStringLiteral("xlf")};
}

TFileDialogSpec ImportDialog()
{
    return {TFileDialogSpec::EKind::Open, Tr("Import Translations"),
            Tr("Translations (*.xlf; *.xliff; *.po; *.csv)|*.xlf;*.xliff;*.po;*.csv"), QString()};
}

QString ProblemText(ImportProblemKind kind)
{
    switch (kind) {
    case ImportProblemKind::NoKey:
        return Tr("the entry has no id");
    case ImportProblemKind::UnknownKey:
        return Tr("no entry of the project has this id");
    case ImportProblemKind::SourceChanged:
        return Tr("the source text differs from the project's");
    case ImportProblemKind::DuplicateKey:
        return Tr("the file holds this id more than once");
    case ImportProblemKind::AmbiguousKey:
        return Tr("the project holds more than one entry with this id");
    }
    return Tr("not applied");
}

QString ExchangeErrorText(const ExchangeError& error)
{
    switch (error.Code) {
    case ExchangeErrorCode::NotRegularFile:
        return Tr("The file is a folder, pipe or device, not a file.");
    case ExchangeErrorCode::Unreadable:
        return Tr("The file cannot be read: ") + QString::fromStdString(error.System.message());
    case ExchangeErrorCode::TooLarge:
        return Tr("The file is larger than %1 MiB.").arg(kMaxExchangeFileBytes / (1024 * 1024));
    case ExchangeErrorCode::HoldsNul:
        return Tr("Line %1 holds a NUL byte; a translation file is UTF-8 text.").arg(error.Line);
    case ExchangeErrorCode::Malformed:
        return QString::fromStdString(error.Detail);
    case ExchangeErrorCode::NoEntries:
        return Tr("The file holds no entries.");
    case ExchangeErrorCode::ExportOnly:
        return Tr("This type of file is written for other tools, not read back.");
    case ExchangeErrorCode::LanguageNeeded:
        return Tr("This type of file needs the translation's language.");
    case ExchangeErrorCode::LanguageMalformed:
        return Tr("\"%1\" is no language code; give one such as de, pt-BR or zh-Hans.")
            .arg(QString::fromStdString(error.Detail));
    case ExchangeErrorCode::WriteFailed:
        return Tr("The file cannot be written: ") + QString::fromStdString(error.System.message());
    }
    return QString();
}

// One line per unmatched entry, as the command line lists them, and no more than it lists.
QString ProblemList(const ImportReport& report)
{
    QString text;
    const std::size_t listed = std::min(report.Problems.size(), kMaxListedImportProblems);
    for (std::size_t i = 0; i < listed; ++i) {
        const ImportProblem& problem = report.Problems[i];
        QString source = QString::fromUtf8(problem.Source.substr(0, 40));
        source.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        text += (problem.Key.empty() ? Tr("(no id)") : QString::fromStdString(problem.Key)) +
                QStringLiteral(" \"") + source +
                (problem.Source.size() > 40 ? QStringLiteral("...") : QString()) + QStringLiteral("\": ") +
                ProblemText(problem.Kind) + QLatin1Char('\n');
    }
    if (report.Problems.size() > listed) {
        text += Tr("... and %1 more\n").arg(report.Problems.size() - listed);
    }
    return text;
}

} // namespace

void TProjectDocument::ExportTranslations()
{
    if (m_busy || !m_project) {
        return;
    }
    emit CommitRequested();
    std::optional<QString> path = m_user.ChooseFile(ExportDialog());
    if (!path) {
        return;
    }
    const std::string file = QStringToPath(*path);
    const auto format = ExchangeFormatOf(file);
    if (!format) {
        m_user.ShowMessage(QString(), tr("Choose a file of type .xlf, .xliff, .po, .csv or .tmx."));
        return;
    }
    ExportOptions options;
    if (*format == ExchangeFormat::Tmx) {
        // A translation memory names the language of its translations; the map's stays "und".
        const std::optional<QString> language =
            m_user.AskText(tr("The translation's language, as a code such as de or pt-BR:"),
                           ReadSetting(ESettingsKey::ExchangeLanguage).toString());
        if (!language) {
            return;
        }
        options.Language = language->trimmed().toStdString();
        if (!options.Language.empty()) {
            WriteSetting(ESettingsKey::ExchangeLanguage, language->trimmed());
        }
    }
    options.MapName = std::filesystem::path(m_project->MapFile).filename().string();
    options.Script = &m_scriptSyntax;
    auto written = WriteExchangeFile(file, *format, *m_project, options);
    if (!written) {
        m_user.ShowMessage(QString(), tr("The translations could not be exported.\n") +
                                          ExchangeErrorText(written.error()));
        return;
    }
    QString text = tr("Exported %1 entries.").arg(written->Written);
    if (written->LeftOut > 0) {
        text += tr("\n%1 entries hold control characters XML cannot carry and were left out; "
                   "PO and CSV carry them.")
                    .arg(written->LeftOut);
    }
    m_user.ShowMessage(QString(), text);
}

void TProjectDocument::ImportTranslations()
{
    if (m_busy || !m_project) {
        return;
    }
    emit CommitRequested();
    std::optional<QString> path = m_user.ChooseFile(ImportDialog());
    if (!path) {
        return;
    }
    const std::string file = QStringToPath(*path);
    const auto format = ExchangeFormatOf(file);
    if (!format || !CanImport(*format)) {
        m_user.ShowMessage(QString(), tr("Choose a file of type .xlf, .xliff, .po or .csv."));
        return;
    }
    auto entries = ReadExchangeFile(file, *format);
    if (!entries) {
        m_user.ShowMessage(QString(), tr("The translations could not be imported.\n") +
                                          ExchangeErrorText(entries.error()));
        return;
    }
    ImportReport report = ImportEntries(*m_project, *entries, false);
    if (!report.Applied) {
        const QString question =
            tr("%1 entries of the file cannot be applied:\n\n").arg(report.Problems.size()) +
            ProblemList(report) + tr("\nApply the other %1 entries?").arg(report.Matched);
        if (m_user.AskYesNoCancel(question) != TUserInteraction::EAnswer::Yes) {
            return;
        }
        report = ImportEntries(*m_project, *entries, true);
    }
    emit EntriesChanged();
    m_user.ShowMessage(QString(),
                       tr("Imported %1 entries, %2 changed.").arg(report.Matched).arg(report.Changed));
}

} // namespace verdanis
