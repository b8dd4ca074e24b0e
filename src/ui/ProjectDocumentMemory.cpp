// The translation memory's part of the open project: its language pair, the save that fills the
// memory, Project > Fill from Memory... and Import Translation Memory....
#include "ui/ProjectDocument.h"

#include "ui/AnsiText.h"
#include "ui/MemoryAccess.h"

#include "exchange/ExchangeFile.h"
#include "memory/MemoryProject.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <filesystem>
#include <span>
#include <utility>

namespace verdanis {
namespace {

// The project as the memory knows it, as the command line names it: its file's absolute path.
std::string MemoryKey(const std::string& projectFile)
{
    // cleanPath drops "." and ".." parts and doubled separators, so "maps/./a.ktr" and
    // "maps/x/../a.ktr" reach the memory under the same key as "maps/a.ktr".
    return QStringToPath(QDir::cleanPath(QFileInfo(PathToQString(projectFile)).absoluteFilePath()));
}

// The filter uses the "description|patterns" form that QtNameFilter turns into a Qt name filter;
// the empty start leaves the folder to the dialog.
TFileDialogSpec TmxDialog()
{
    return {TFileDialogSpec::EKind::Open, TProjectDocument::tr("Import Translation Memory"),
            TProjectDocument::tr("Translation memory, TMX (*.tmx)|*.tmx"), QString()};
}

// Units added to the memory in one transaction between two steps of the progress bar.
constexpr std::size_t ImportBatch = 5000;

} // namespace

// Keeps the old project's language pair until OpenProjectInMemory takes it for the project adopted
// next; with the memory disabled nothing is carried.
void TProjectDocument::CarryLanguagesFrom(const std::string& oldProjectFile)
{
    m_carriedLanguages =
        m_memory->Enabled() ? m_memory->LanguagesOf(MemoryKey(oldProjectFile)) : std::nullopt;
}

void TProjectDocument::OpenProjectInMemory()
{
    if (!m_memory->Enabled() || !m_project) {
        return;
    }
    const std::string key = MemoryKey(m_project->ProjectFile);
    // Runs first so that Languages() and Failed() below are read for this project's key.
    m_memory->ReadLanguages(key);
    // The next version of a map is translated into the same language.
    const std::optional<LanguagePair> carried = std::exchange(m_carriedLanguages, std::nullopt);
    // A pair already recorded for the project wins over the carried one, and a failed memory is
    // left alone.
    if (!m_memory->Languages() && !m_memory->Failed() && carried) {
        m_memory->SetLanguages(*carried);
    }
    // The memory is used for a project from the moment it is shown: its matches need the language.
    if (m_memory->Languages() || m_memory->Failed() || m_memory->Declined(key)) {
        return;
    }
    // Cancelling records the refusal with Decline, which the Declined check above consults when
    // this project is opened again.
    if (!AskTargetLanguage()) {
        m_memory->Decline(key);
    }
}

// Returns false when the user cancels, leaving the memory's languages untouched; otherwise only
// the target is replaced, with the code normalised.
bool TProjectDocument::AskTargetLanguage()
{
    const std::optional<QString> language = AskLanguageCode(
        tr("Which language is this project translated into?\nThe translation memory offers "
           "earlier translations in it and keeps this project's.\nA code such as de, pt-BR or "
           "zh-Hans:"));
    if (!language) {
        return false;
    }
    // A source language recorded by the command line stays.
    LanguagePair languages = m_memory->Languages().value_or(LanguagePair{});
    languages.Target = NormalizeLanguage(language->toStdString());
    m_memory->SetLanguages(languages);
    return true;
}

// The result is not needed here: on cancel the old pair simply stays.
void TProjectDocument::ChooseTargetLanguage()
{
    if (m_busy || !m_project) {
        return;
    }
    if (!m_memory->Enabled()) {
        m_user.ShowMessage(QString(), tr("No translation memory is in use."));
        return;
    }
    AskTargetLanguage();
}

void TProjectDocument::AddToMemory()
{
    if (!m_memory->Enabled() || !m_project) {
        return;
    }
    // Saved under another name, the project keeps its language there too.
    m_memory->MoveProject(MemoryKey(m_project->ProjectFile));
    if (!m_memory->Languages()) {
        return;
    }
    std::vector<MemoryUnit> units = ProjectUnits(*m_project, *m_memory->Languages());
    if (units.empty()) {
        return;
    }
    // Written while the user goes on; the window's end waits for it, so nothing saved is lost.
    TMemoryAccess* memory = m_memory;
    m_memory->Post([memory, units = std::move(units)](TranslationMemory* open, const MemoryError* openError) {
        std::optional<MemoryError> failure;
        // A null memory means it could not be opened, and openError then says why.
        if (open == nullptr) {
            failure = *openError;
        } else if (auto added = open->AddUnits(units); !added) {
            failure = added.error();
        }
        if (failure) {
            // The queued call makes Report run later in the thread memory lives in, not in
            // whatever thread runs this lambda.
            QMetaObject::invokeMethod(
                memory, [memory, failure] { memory->Report(*failure); }, Qt::QueuedConnection);
        }
    });
}

void TProjectDocument::FillFromMemory()
{
    if (m_busy || !m_project) {
        return;
    }
    emit CommitRequested();
    if (!m_memory->Enabled()) {
        m_user.ShowMessage(QString(), tr("No translation memory is in use."));
        return;
    }
    // A failed memory with a recorded error is reported at once; one failed without an error goes
    // on and lets the run below report its own.
    if (m_memory->Failed() && m_memory->LastError()) {
        m_user.ShowMessage(QString(), tr("The entries could not be filled from the translation memory.\n%1")
                                          .arg(TMemoryAccess::ErrorText(*m_memory->LastError())));
        return;
    }
    if (!m_memory->Languages() && !AskTargetLanguage()) {
        return;
    }
    // Offered with exact matches unmarked and the default least score.
    const std::optional<TFillFromMemoryChoice> choice = m_user.AskFillFromMemory({false, kDefaultMinScore});
    if (!choice) {
        return;
    }
    PretranslateOptions options;
    options.TargetLanguage = m_memory->Languages()->Target;
    // Kept within 1 to 100 whatever the dialog returns, e.g. 0 becomes 1 and 150 becomes 100.
    options.MinScore = std::clamp(choice->MinScore, 1, 100);
    options.MarkExact = choice->MarkExact;

    const std::vector<FillEntry> entries = UntranslatedEntries(*m_project);
    // Starts as a failure so that a callback that never ran is reported as an error rather than
    // read as a plan.
    std::expected<PretranslateResult, MemoryError> plan = std::unexpected(MemoryError{});
    BeginOperation();
    const TProgressProc progress = m_memory->ProgressProc();
    // Captures entries, options and plan by reference, so RunWhileBusy must be done with the
    // callback before it returns; plan is read right after.
    m_memory->RunWhileBusy([&](TranslationMemory* memory, const MemoryError* openError) {
        if (memory == nullptr) {
            plan = std::unexpected(*openError);
            return;
        }
        plan = PlanPretranslation(*memory, entries, options, progress);
    });
    EndOperation();
    if (!plan) {
        m_user.ShowMessage(QString(), tr("The entries could not be filled from the translation memory.\n%1")
                                          .arg(TMemoryAccess::ErrorText(plan.error())));
        return;
    }
    const std::int32_t applied = ApplyPretranslation(*m_project, *plan, options);
    std::vector<std::int64_t> used;
    // Each change's unit id is collected for the Touch posted below.
    for (const FillChange& change : plan->Changes) {
        used.push_back(change.Unit);
    }
    // The units used rise among the exact matches of later lookups; failing that costs nothing.
    m_memory->Post([used = std::move(used)](TranslationMemory* memory, const MemoryError*) {
        if (memory != nullptr) {
            (void)memory->Touch(used);
        }
    });
    emit EntriesChanged();
    // Entries are refreshed either way, but the project counts as changed only when at least one
    // entry was filled.
    if (applied > 0) {
        SetModified(true);
    }
    const QString filled = applied == 1
                               ? tr("Filled 1 entry from the translation memory (%1).")
                               : tr("Filled %n entries from the translation memory (%1).", nullptr, applied);
    m_user.ShowMessage(QString(), filled.arg(QString::fromStdString(options.TargetLanguage)) +
                                      QLatin1Char('\n') +
                                      (options.MarkExact ? tr("Exact: %1 (marked), adapted: %2, similar: %3.")
                                                         : tr("Exact: %1, adapted: %2, similar: %3."))
                                          .arg(plan->Exact)
                                          .arg(plan->Adapted)
                                          .arg(plan->Similar) +
                                      (plan->Adapted + plan->Similar > 0 || !options.MarkExact
                                           ? QLatin1Char('\n') + tr("The unmarked ones wait for your review.")
                                           : QString()));
}

// Needs no open project; the memory is filled straight from the TMX file.
void TProjectDocument::ImportTranslationMemory()
{
    if (m_busy) {
        return;
    }
    if (!m_memory->Enabled()) {
        m_user.ShowMessage(QString(), tr("No translation memory is in use."));
        return;
    }
    const std::optional<QString> path = m_user.ChooseFile(TmxDialog());
    if (!path) {
        return;
    }
    const std::string file = QStringToPath(*path);
    // The file's name, e.g. "old.tmx", is the origin of every unit whose own origin is empty.
    const std::string origin = std::filesystem::path(file).filename().string();
    std::optional<ExchangeError> readError;
    std::optional<MemoryError> memoryError;
    std::size_t read = 0;
    std::size_t translations = 0;
    std::size_t added = 0;
    std::size_t leftOut = 0;
    BeginOperation();
    const TProgressProc progress = m_memory->ProgressProc();
    m_memory->RunWhileBusy([&](TranslationMemory* memory, const MemoryError* openError) {
        // The file is read before the memory's open error is checked, so an unreadable file is
        // reported even when the memory could not be opened.
        auto tmx = ReadTmxFile(file);
        if (!tmx) {
            readError = tmx.error();
            return;
        }
        if (memory == nullptr) {
            memoryError = *openError;
            return;
        }
        read = tmx->size();
        std::vector<MemoryUnit> units;
        for (const TmxUnit& unit : *tmx) {
            std::vector<MemoryVariant> variants;
            for (const TmxVariant& variant : unit.Variants) {
                variants.push_back({variant.Language, variant.Text});
            }
            std::vector<MemoryUnit> made = VariantUnits(unit.SourceLanguage, variants,
                                                        unit.Origin.empty() ? origin : unit.Origin, unit.Id);
            // read counts TMX units, translations the memory units made from them (one unit may
            // give several), and leftOut those that gave none.
            leftOut += made.empty() ? 1 : 0;
            units.insert(units.end(), std::make_move_iterator(made.begin()),
                         std::make_move_iterator(made.end()));
        }
        translations = units.size();
        // One AddUnits call per batch, with progress after each: 12000 units go in as 0–5000,
        // 5000–10000 and 10000–12000, reporting 5000, 10000 and 12000 of 12000. A failing batch
        // stops the loop, while the batches added before it stay counted in added.
        for (std::size_t from = 0; from < units.size(); from += ImportBatch) {
            const std::size_t to = std::min(units.size(), from + ImportBatch);
            auto batch = memory->AddUnits(std::span(units).subspan(from, to - from));
            if (!batch) {
                memoryError = batch.error();
                return;
            }
            added += *batch;
            progress(static_cast<std::int64_t>(to), static_cast<std::int64_t>(units.size()));
        }
    });
    EndOperation();
    // The read error is reported first, since then nothing was added.
    if (readError) {
        m_user.ShowMessage(QString(), tr("The translation memory %1 could not be imported.\n%2")
                                          .arg(*path, ExchangeErrorText(*readError)));
        return;
    }
    if (memoryError) {
        m_user.ShowMessage(
            QString(),
            tr("The translation memory %1 could not be imported.\n%2")
                    .arg(*path, TMemoryAccess::ErrorText(*memoryError)) +
                (added > 0 ? QLatin1Char('\n') + tr("Added before the failure: %1.").arg(added) : QString()));
        return;
    }
    QString text = tr("Imported %1 into the translation memory.\nUnits read: %2, translations: %3, new: %4.")
                       .arg(*path)
                       .arg(read)
                       .arg(translations)
                       .arg(added);
    if (leftOut > 0) {
        text += QLatin1Char('\n') + tr("Units left out, without a translation: %1.").arg(leftOut);
    }
    m_user.ShowMessage(QString(), text);
    // The current entry's matches may be among them.
    emit m_memory->LanguagesChanged();
}

} // namespace verdanis
