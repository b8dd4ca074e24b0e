// Project > Export Translations... and Import Translations...: the exchange files of the command
// line, with the same rules, chosen by their file type.
#include "ui/ProjectDocument.h"

#include "ui/SettingsKeys.h"

#include "exchange/ExchangeFile.h"
#include "exchange/TextExchange.h"
#include "ui/AnsiText.h"
#include "ui/StatusText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <filesystem>

namespace verdanis {
namespace {

// One filter per format, so that a name typed without an extension gets the chosen format's.
TFileDialogSpec ExportDialog()
{
    // Each format is one line of the filter text, a description and its patterns split by '|'; the
    // empty last field gives no default suffix, unlike CampaignProjectSaveDialog's "ktc".
    return {TFileDialogSpec::EKind::Save,
            QCoreApplication::translate("TProjectDocument", "Export Translations"),
            QCoreApplication::translate(
                "TProjectDocument",
                "XLIFF 1.2 (*.xlf; *.xliff)|*.xlf;*.xliff\nGettext PO (*.po)|*.po\nCSV (*.csv)|*.csv\n"
                "Translation memory, TMX (*.tmx)|*.tmx"),
            QString()};
}

// The short name closing an export's summary, e.g. "Exported 5 entries to x.po (PO)."
QString FormatName(ExchangeFormat format)
{
    switch (format) {
    case ExchangeFormat::Po:
        return QStringLiteral("PO");
    case ExchangeFormat::Csv:
        return QStringLiteral("CSV");
    case ExchangeFormat::Xliff:
        return QStringLiteral("XLIFF");
    case ExchangeFormat::Tmx:
        return QStringLiteral("TMX");
    }
    // Reached only for a value outside the four named formats; the summary then ends in "()".
    return QString();
}

// "1 entry", "5 entries".
QString Entries(std::size_t count)
{
    // 1 takes its own string; every other count, 0 included, fills %n of the plural text, so 0
    // gives "0 entries" when no translation is installed.
    const auto n = static_cast<int>(count);
    return n == 1 ? QCoreApplication::translate("TProjectDocument", "1 entry")
                  : QCoreApplication::translate("TProjectDocument", "%n entries", nullptr, n);
}

// The languages translators of these maps ask for most; any other tag may be typed.
const QStringList CommonLanguages{
    QStringLiteral("de"),      QStringLiteral("en"),     QStringLiteral("es"), QStringLiteral("fr"),
    QStringLiteral("it"),      QStringLiteral("ja"),     QStringLiteral("ko"), QStringLiteral("pl"),
    QStringLiteral("pt-BR"),   QStringLiteral("ru"),     QStringLiteral("tr"), QStringLiteral("uk"),
    QStringLiteral("zh-Hans"), QStringLiteral("zh-Hant")};

TFileDialogSpec ImportDialog()
{
    // Offers only the suffixes that ImportTranslations names when it refuses a file; .tmx, which
    // ExportDialog writes, is not among them.
    return {TFileDialogSpec::EKind::Open,
            QCoreApplication::translate("TProjectDocument", "Import Translations"),
            QCoreApplication::translate(
                "TProjectDocument", "Translations (*.xlf; *.xliff; *.po; *.csv)|*.xlf;*.xliff;*.po;*.csv"),
            QString()};
}

// The reason that ends each problem's line in ProblemList, one text per ImportProblemKind.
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
    // Reached only for a kind outside the five listed.
    return QCoreApplication::translate("TProjectDocument", "not applied");
}

} // namespace

QString ExchangeErrorText(const ExchangeError& error)
{
    // Read and write failures add the system's message, Malformed and LanguageMalformed use
    // Detail, and HoldsNul uses Line.
    switch (error.Code) {
    case ExchangeErrorCode::NotRegularFile:
        return QCoreApplication::translate("TProjectDocument",
                                           "The file is a folder, pipe or device, not a file.");
    case ExchangeErrorCode::Unreadable:
        return QCoreApplication::translate("TProjectDocument", "The file cannot be read: %1")
            .arg(QString::fromStdString(error.System.message()));
    case ExchangeErrorCode::TooLarge:
        // Integer division: a limit that is not a whole number of MiB is shown rounded down.
        return QCoreApplication::translate("TProjectDocument", "The file is larger than %1 MiB.")
            .arg(kMaxExchangeFileBytes / (1024 * 1024));
    case ExchangeErrorCode::HoldsNul:
        return QCoreApplication::translate("TProjectDocument",
                                           "Line %1 holds a NUL byte; a translation file is UTF-8 text.")
            .arg(error.Line);
    case ExchangeErrorCode::Malformed:
        // The reader's own text, shown as it stands without translation.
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
    // An unknown code gives empty text, so callers show only their own first line.
    return QString();
}

namespace {

// One line per unmatched entry, as the command line lists them, and no more than it lists.
QString ProblemList(const ImportReport& report)
{
    QString text;
    // No more than kMaxListedImportProblems lines; any others are counted in the line after the
    // loop.
    const std::size_t listed = std::min(report.Problems.size(), kMaxListedImportProblems);
    for (std::size_t i = 0; i < listed; ++i) {
        const ImportProblem& problem = report.Problems[i];
        // substr counts bytes of the UTF-8 source, not characters; "..." is added below when the
        // source is longer than 40 bytes.
        QString source = QString::fromUtf8(problem.Source.substr(0, 40));
        // Line breaks become spaces so that each problem keeps to one line of the message.
        source.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        // E.g. key "T12" with source "Hello" and UnknownKey gives: T12 "Hello": no entry of the
        // project has this id.
        text += (problem.Key.empty() ? QCoreApplication::translate("TProjectDocument", "(no id)")
                                     : QString::fromStdString(problem.Key)) +
                QStringLiteral(" \"") + source +
                (problem.Source.size() > 40 ? QStringLiteral("...") : QString()) + QStringLiteral("\": ") +
                ProblemText(problem.Kind) + QLatin1Char('\n');
    }
    // Problems.size() minus the listed count, e.g. "... and 7 more".
    if (report.Problems.size() > listed) {
        text += QCoreApplication::translate("TProjectDocument", "... and %1 more\n")
                    .arg(report.Problems.size() - listed);
    }
    return text;
}

} // namespace

std::optional<QString> TProjectDocument::AskLanguageCode(const QString& firstQuestion)
{
    // A tag of another shape would be written as it is, and the translator's tools would refuse it.
    QString offered = ReadSetting(ESettingsKey::ExchangeLanguage).toString();
    QString question = firstQuestion;
    // Asks until a valid tag is given or the user cancels, which gives none.
    for (;;) {
        const std::optional<QString> language = m_user.AskText(question, offered, CommonLanguages);
        if (!language) {
            return std::nullopt;
        }
        // A refused answer is offered again in the next round, so the user corrects it instead of
        // retyping it.
        offered = language->trimmed();
        if (IsLanguageTag(offered.toStdString())) {
            break;
        }
        // From the second round on, the question names the text that was refused.
        question = tr("\"%1\" is no language code. Give one such as de, pt-BR or zh-Hans:").arg(offered);
    }
    WriteSetting(ESettingsKey::ExchangeLanguage, offered);
    return offered;
}

void TProjectDocument::ExportTranslations()
{
    // Returns without a word while busy or when m_project is empty.
    if (m_busy || !m_project) {
        return;
    }
    // A translation still being typed is stored first, so that the export includes it.
    emit CommitRequested();
    TFileDialogSpec dialog = ExportDialog();
    const QFileInfo project(PathToQString(m_project->ProjectFile));
    // The project's folder and base name without suffix, e.g. /maps/foo.ktr starts at /maps/foo,
    // and the chosen filter adds the suffix.
    dialog.Start = project.absoluteDir().filePath(project.completeBaseName());
    std::optional<QString> path = m_user.ChooseFile(dialog);
    if (!path) {
        return;
    }
    const std::string file = QStringToPath(*path);
    // The format comes from the chosen name's suffix alone; a name matching none of the formats is
    // refused with a message and nothing is written.
    const auto format = ExchangeFormatOf(file);
    if (!format) {
        m_user.ShowMessage(QString(),
                           tr("\"%1\" is not a name of a translation file; end it with .xlf, .xliff, "
                              ".po, .csv or .tmx.")
                               .arg(*path));
        return;
    }
    ExportOptions options;
    // Only TMX asks for a language, and cancelling that question ends the export.
    if (*format == ExchangeFormat::Tmx) {
        // A translation memory names the language of its translations; the map's stays "und".
        const std::optional<QString> language =
            AskLanguageCode(tr("The translation's language, as a code such as de, pt-BR or zh-Hans:"));
        if (!language) {
            return;
        }
        options.Language = language->toStdString();
    }
    // Only the map's file name goes into the file, not its folder.
    options.MapName = std::filesystem::path(m_project->MapFile).filename().string();
    // Points at this document's syntax, which stays alive for the whole WriteExchangeFile call.
    options.Script = &m_scriptSyntax;
    auto written = WriteExchangeFile(file, *format, *m_project, options);
    if (!written) {
        m_user.ShowMessage(
            QString(),
            tr("The translations could not be exported.\n%1").arg(ExchangeErrorText(written.error())));
        return;
    }
    QString text = tr("Exported %1 to %2 (%3).").arg(Entries(written->Written), *path, FormatName(*format));
    // The file is still written; the summary only counts what it could not hold.
    if (written->LeftOut > 0) {
        text += tr("\n%1 left out: they hold control characters XML cannot carry; PO and CSV carry them.")
                    .arg(Entries(written->LeftOut));
    }
    // An export past the import limit succeeds but warns that reading it back would fail with
    // TooLarge.
    if (written->Bytes > kMaxExchangeFileBytes) {
        text += tr("\nThe file is %1 bytes, more than the %2 MiB an import reads: it cannot be imported "
                   "back whole.")
                    .arg(GroupedDecimal(static_cast<std::int64_t>(written->Bytes)))
                    .arg(kMaxExchangeFileBytes / (1024 * 1024));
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
    // A suffix with no format, or a format CanImport refuses, is turned away before any reading.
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
    // The first pass passes false; when its report says Applied, nothing more is asked. Otherwise
    // the problems are listed, and only a confirmed second pass with true is used.
    ImportReport report = ImportEntries(*m_project, *entries, false);
    if (!report.Applied) {
        const QString question =
            tr("%1 of the file cannot be applied:\n\n").arg(Entries(report.Problems.size())) +
            ProblemList(report) + tr("\nApply the other %1?").arg(Entries(report.Matched));
        if (!m_user.Confirm(question, tr("Apply %1").arg(Entries(report.Matched)), tr("Import Nothing"))) {
            return;
        }
        report = ImportEntries(*m_project, *entries, true);
    }
    // Sent after any applied import, even one that changed nothing, so that the rows show the
    // entries as they now are.
    emit EntriesChanged();
    // Imported work is unsaved work like any other: the title shows it and Close asks about it.
    if (report.Changed > 0) {
        SetModified(true);
    }
    // E.g. "Imported 10 entries, 4 changed." Only Changed decides whether the project is marked
    // modified.
    m_user.ShowMessage(QString(),
                       tr("Imported %1, %2 changed.").arg(Entries(report.Matched)).arg(report.Changed));
}

} // namespace verdanis
