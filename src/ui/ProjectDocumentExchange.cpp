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

TFileDialogSpec ExportDialog()
{
    return {TFileDialogSpec::EKind::Save,
            QCoreApplication::translate("TProjectDocument", "Export Translations"),
            QCoreApplication::translate(
                "TProjectDocument",
                "Translations (*.xlf; *.xliff; *.po; *.csv; *.tmx)|*.xlf;*.xliff;*.po;*.csv;*.tmx"),
            QStringLiteral("xlf")};
}

TFileDialogSpec ImportDialog()
{
    return {TFileDialogSpec::EKind::Open,
            QCoreApplication::translate("TProjectDocument", "Import Translations"),
            QCoreApplication::translate(
                "TProjectDocument", "Translations (*.xlf; *.xliff; *.po; *.csv)|*.xlf;*.xliff;*.po;*.csv"),
            QString()};
}

QString ProblemText(ImportProblemKind kind)
{
    switch (kind) {
    case ImportProblemKind::NoKey:
        return QCoreApplication::translate("TProjectDocument", "the entry has no id");
    case ImportProblemKind::UnknownKey:
        return QCoreApplication::translate("TProjectDocument", "no entry of the project has this id");
    case ImportProblemKind::SourceChanged:
        return QCoreApplication::translate("TProjectDocument", "the source text differs from the project's");
    case ImportProblemKind::DuplicateKey:
        return QCoreApplication::translate("TProjectDocument", "the file holds this id more than once");
    case ImportProblemKind::AmbiguousKey:
        return QCoreApplication::translate("TProjectDocument",
                                           "the project holds more than one entry with this id");
    }
    return QCoreApplication::translate("TProjectDocument", "not applied");
}

QString ExchangeErrorText(const ExchangeError& error)
{
    switch (error.Code) {
    case ExchangeErrorCode::NotRegularFile:
        return QCoreApplication::translate("TProjectDocument",
                                           "The file is a folder, pipe or device, not a file.");
    case ExchangeErrorCode::Unreadable:
        return QCoreApplication::translate("TProjectDocument", "The file cannot be read: %1")
            .arg(QString::fromStdString(error.System.message()));
    case ExchangeErrorCode::TooLarge:
        return QCoreApplication::translate("TProjectDocument", "The file is larger than %1 MiB.")
            .arg(kMaxExchangeFileBytes / (1024 * 1024));
    case ExchangeErrorCode::HoldsNul:
        return QCoreApplication::translate("TProjectDocument",
                                           "Line %1 holds a NUL byte; a translation file is UTF-8 text.")
            .arg(error.Line);
    case ExchangeErrorCode::Malformed:
        return QString::fromStdString(error.Detail);
    case ExchangeErrorCode::NoEntries:
        return QCoreApplication::translate("TProjectDocument", "The file holds no entries.");
    case ExchangeErrorCode::ExportOnly:
        return QCoreApplication::translate("TProjectDocument",
                                           "This type of file is written for other tools, not read back.");
    case ExchangeErrorCode::LanguageNeeded:
        return QCoreApplication::translate("TProjectDocument",
                                           "This type of file needs the translation's language.");
    case ExchangeErrorCode::LanguageMalformed:
        return QCoreApplication::translate(
                   "TProjectDocument", "\"%1\" is no language code; give one such as de, pt-BR or zh-Hans.")
            .arg(QString::fromStdString(error.Detail));
    case ExchangeErrorCode::WriteFailed:
        return QCoreApplication::translate("TProjectDocument", "The file cannot be written: %1")
            .arg(QString::fromStdString(error.System.message()));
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
        text += (problem.Key.empty() ? QCoreApplication::translate("TProjectDocument", "(no id)")
                                     : QString::fromStdString(problem.Key)) +
                QStringLiteral(" \"") + source +
                (problem.Source.size() > 40 ? QStringLiteral("...") : QString()) + QStringLiteral("\": ") +
                ProblemText(problem.Kind) + QLatin1Char('\n');
    }
    if (report.Problems.size() > listed) {
        text += QCoreApplication::translate("TProjectDocument", "... and %1 more\n")
                    .arg(report.Problems.size() - listed);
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
        m_user.ShowMessage(
            QString(),
            tr("The translations could not be exported.\n%1").arg(ExchangeErrorText(written.error())));
        return;
    }
    const auto exported = static_cast<int>(written->Written);
    QString text = exported == 1 ? tr("Exported 1 entry.") : tr("Exported %n entries.", nullptr, exported);
    if (const auto leftOut = static_cast<int>(written->LeftOut); leftOut == 1) {
        text += tr(
            "\n1 entry holds control characters XML cannot carry and was left out; PO and CSV carry them.");
    } else if (leftOut > 1) {
        text += tr("\n%n entries hold control characters XML cannot carry and were left out; "
                   "PO and CSV carry them.",
                   nullptr, leftOut);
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
        m_user.ShowMessage(
            QString(),
            tr("The translations could not be imported.\n%1").arg(ExchangeErrorText(entries.error())));
        return;
    }
    ImportReport report = ImportEntries(*m_project, *entries, false);
    if (!report.Applied) {
        const auto problems = static_cast<int>(report.Problems.size());
        const auto others = static_cast<int>(report.Matched);
        const QString question =
            (problems == 1 ? tr("1 entry of the file cannot be applied:\n\n%1")
                           : tr("%n entries of the file cannot be applied:\n\n%1", nullptr, problems))
                .arg(ProblemList(report)) +
            (others == 1 ? tr("\nApply the other entry?")
                         : tr("\nApply the other %n entries?", nullptr, others));
        if (m_user.AskYesNoCancel(question) != TUserInteraction::EAnswer::Yes) {
            return;
        }
        report = ImportEntries(*m_project, *entries, true);
    }
    emit EntriesChanged();
    const auto matched = static_cast<int>(report.Matched);
    m_user.ShowMessage(QString(), (matched == 1 ? tr("Imported 1 entry, %1 changed.")
                                                : tr("Imported %n entries, %1 changed.", nullptr, matched))
                                      .arg(report.Changed));
}

} // namespace verdanis
