// Project > Export Translations... and Import Translations...: the exchange files of the command
// line, with the same rules, chosen by their file type.
#include "ui/MainForm.h"

#include "exchange/ExchangeFile.h"
#include "exchange/TextExchange.h"
#include "ui/AnsiText.h"

#include <QSettings>

#include <algorithm>
#include <filesystem>

namespace verdanis {
namespace {

// Offers the five types the export can write, .tmx among them; the import's dialog below leaves
// .tmx out, and its last field is empty where this one gives "xlf".
const TFileDialogSpec ExportDialog{
    TFileDialogSpec::EKind::Save, QStringLiteral("Export Translations"),
    QStringLiteral("Translations (*.xlf; *.xliff; *.po; *.csv; *.tmx)|*.xlf;*.xliff;*.po;*.csv;*.tmx"),
    QStringLiteral("xlf")};
// The translation's language, as last given for a translation memory.
const char* const LanguageKey = "exchange/language";
// ImportTranslations still checks the chosen file's type itself, because a name typed into the
// dialog may carry any extension.
const TFileDialogSpec ImportDialog{
    TFileDialogSpec::EKind::Open, QStringLiteral("Import Translations"),
    QStringLiteral("Translations (*.xlf; *.xliff; *.po; *.csv)|*.xlf;*.xliff;*.po;*.csv"), QString()};

// Gives the reason that ProblemList writes after each unmatched entry; a kind outside the listed
// cases falls through to the general "not applied".
QString ProblemText(ImportProblemKind kind)
{
    switch (kind) {
    case ImportProblemKind::NoKey:
        return QStringLiteral("the entry has no id");
    case ImportProblemKind::UnknownKey:
        return QStringLiteral("no entry of the project has this id");
    case ImportProblemKind::SourceChanged:
        return QStringLiteral("the source text differs from the project's");
    case ImportProblemKind::DuplicateKey:
        return QStringLiteral("the file holds this id more than once");
    case ImportProblemKind::AmbiguousKey:
        return QStringLiteral("the project holds more than one entry with this id");
    }
    return QStringLiteral("not applied");
}

// Gives the sentence put under the headline of a failed export or import. Unreadable and
// WriteFailed add the system's own message, and Malformed passes the reader's detail through
// unchanged. The size limit is shown in whole MiB by integer division: a limit of 67108864 bytes
// reads as 64. An unlisted code gives an empty string.
QString ExchangeErrorText(const ExchangeError& error)
{
    switch (error.Code) {
    case ExchangeErrorCode::NotRegularFile:
        return QStringLiteral("The file is a folder, pipe or device, not a file.");
    case ExchangeErrorCode::Unreadable:
        return QStringLiteral("The file cannot be read: ") + QString::fromStdString(error.System.message());
    case ExchangeErrorCode::TooLarge:
        return QStringLiteral("The file is larger than %1 MiB.").arg(kMaxExchangeFileBytes / (1024 * 1024));
    case ExchangeErrorCode::HoldsNul:
        return QStringLiteral("Line %1 holds a NUL byte; a translation file is UTF-8 text.").arg(error.Line);
    case ExchangeErrorCode::Malformed:
        return QString::fromStdString(error.Detail);
    case ExchangeErrorCode::NoEntries:
        return QStringLiteral("The file holds no entries.");
    case ExchangeErrorCode::ExportOnly:
        return QStringLiteral("This type of file is written for other tools, not read back.");
    case ExchangeErrorCode::LanguageNeeded:
        return QStringLiteral("This type of file needs the translation's language.");
    case ExchangeErrorCode::WriteFailed:
        return QStringLiteral("The file cannot be written: ") +
               QString::fromStdString(error.System.message());
    }
    return QString();
}

// One line per unmatched entry, as the command line lists them, and no more than it lists.
QString ProblemList(const ImportReport& report)
{
    QString text;
    // Lists no more than kMaxListedImportProblems entries. With 250 problems and a cap of 100, it
    // lists 100 lines and then "... and 150 more".
    const std::size_t listed = std::min(report.Problems.size(), kMaxListedImportProblems);
    for (std::size_t i = 0; i < listed; ++i) {
        const ImportProblem& problem = report.Problems[i];
        // Keeps only the first 40 bytes of the source. The "..." added below tells that there was
        // more.
        QString source = QString::fromUtf8(problem.Source.substr(0, 40));
        // Line breaks in the source become spaces, so each problem stays on a single line of the
        // question.
        source.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        // Each line is the id, or "(no id)" when the key is empty, then the quoted source and the
        // reason, for example: key "Hello...": the source text differs from the project's.
        text += (problem.Key.empty() ? QStringLiteral("(no id)") : QString::fromStdString(problem.Key)) +
                QStringLiteral(" \"") + source +
                (problem.Source.size() > 40 ? QStringLiteral("...") : QString()) + QStringLiteral("\": ") +
                ProblemText(problem.Kind) + QLatin1Char('\n');
    }
    if (report.Problems.size() > listed) {
        text += QStringLiteral("... and %1 more\n").arg(report.Problems.size() - listed);
    }
    return text;
}

} // namespace

// Asks for a file, takes the format from its extension, asks for a language only for TMX, writes,
// and reports the count. Any cancel along the way ends the export without a message.
void TMainForm::ExportTranslations()
{
    if (m_busy || !m_project) {
        return;
    }
    // A translation typed into the current row is ticked before the project is written, so the
    // export carries its state.
    MarkIfTranslated();
    std::optional<QString> path = m_user.ChooseFile(ExportDialog);
    if (!path) {
        return;
    }
    const std::string file = QStringToPath(*path);
    // The format comes from the chosen file's extension alone; an unknown extension stops here
    // with a list of the accepted ones.
    const auto format = ExchangeFormatOf(file);
    if (!format) {
        m_user.ShowMessage(QString(),
                           QStringLiteral("Choose a file of type .xlf, .xliff, .po, .csv or .tmx."));
        return;
    }
    ExportOptions options;
    if (*format == ExchangeFormat::Tmx) {
        // A translation memory names the language of its translations; the map's stays "und".
        QSettings settings;
        // The question is prefilled with the language last stored under LanguageKey, so repeated
        // exports need only a confirmation.
        const std::optional<QString> language =
            m_user.AskText(QStringLiteral("The translation's language, as a code such as de or pt-BR:"),
                           settings.value(QLatin1String(LanguageKey)).toString());
        // Cancelling the question cancels the export. An empty answer still exports, but it is not
        // stored over the remembered language.
        if (!language) {
            return;
        }
        options.Language = language->trimmed().toStdString();
        if (!options.Language.empty()) {
            settings.setValue(QLatin1String(LanguageKey), language->trimmed());
        }
    }
    // Only the map's file name goes into the file, not its folder.
    options.MapName = std::filesystem::path(m_project->MapFile).filename().string();
    options.Script = &m_scriptSyntax;
    auto written = WriteExchangeFile(file, *format, *m_project, options);
    if (!written) {
        m_user.ShowMessage(QString(), QStringLiteral("The translations could not be exported.\n") +
                                          ExchangeErrorText(written.error()));
        return;
    }
    QString text = QStringLiteral("Exported %1 entries.").arg(written->Written);
    // Entries left out are counted apart from the written ones, and the message only mentions them
    // when there is at least one.
    if (written->LeftOut > 0) {
        text += QStringLiteral("\n%1 entries hold control characters XML cannot carry and were left out; "
                               "PO and CSV carry them.")
                    .arg(written->LeftOut);
    }
    m_user.ShowMessage(QString(), text);
}

// Reads the whole file first and checks it against the project. When some entries cannot be
// applied, it asks before applying the rest, then reloads the list.
void TMainForm::ImportTranslations()
{
    if (m_busy || !m_project) {
        return;
    }
    MarkIfTranslated();
    std::optional<QString> path = m_user.ChooseFile(ImportDialog);
    if (!path) {
        return;
    }
    const std::string file = QStringToPath(*path);
    const auto format = ExchangeFormatOf(file);
    // A known but export-only format such as .tmx is refused here, just like an unknown extension.
    if (!format || !CanImport(*format)) {
        m_user.ShowMessage(QString(), QStringLiteral("Choose a file of type .xlf, .xliff, .po or .csv."));
        return;
    }
    auto entries = ReadExchangeFile(file, *format);
    if (!entries) {
        m_user.ShowMessage(QString(), QStringLiteral("The translations could not be imported.\n") +
                                          ExchangeErrorText(entries.error()));
        return;
    }
    // The first call's report decides the next step. When it says nothing was applied, the user
    // sees the problems, and only a Yes runs ImportEntries again with the last argument true.
    ImportReport report = ImportEntries(*m_project, *entries, false);
    if (!report.Applied) {
        const QString question =
            QStringLiteral("%1 entries of the file cannot be applied:\n\n").arg(report.Problems.size()) +
            ProblemList(report) + QStringLiteral("\nApply the other %1 entries?").arg(report.Matched);
        // Both No and Cancel leave the project as the first call left it.
        if (m_user.AskYesNoCancel(question) != TUserInteraction::EAnswer::Yes) {
            return;
        }
        report = ImportEntries(*m_project, *entries, true);
    }
    // The rows are rebuilt from the project because the import changed translations behind the
    // model; this also clears the editor's current record.
    FillStringList();
    RefreshCounts();
    m_user.ShowMessage(
        QString(),
        QStringLiteral("Imported %1 entries, %2 changed.").arg(report.Matched).arg(report.Changed));
}

} // namespace verdanis
