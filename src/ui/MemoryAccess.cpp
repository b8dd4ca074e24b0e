/*
 * Runs translation-memory work on one worker thread fed by a queue. Post appends work under m_lock
 * and wakes WorkLoop. WorkLoop opens the memory on first use or after Retry, and hands each work
 * either the memory or the error that kept it shut. RunAndWait and RunWhileBusy wrap Post to wait
 * for the result, blocking or inside a nested event loop. Answers return to this object's thread
 * by queued calls, where Lookup drops stale answers by a request counter. A failed lookup or
 * language read sets m_failed, after which lookups answer empty at once, and Report tells only the
 * first problem.
 */
#include "ui/MemoryAccess.h"

#include "ui/AnsiText.h"
#include "ui/SettingsKeys.h"

#include "platform/ThreadStart.h"

#include <QDir>
#include <QEventLoop>
#include <QStandardPaths>

#include <filesystem>
#include <system_error>

namespace verdanis {

TMemoryAccess::TMemoryAccess(const QString& file, QObject* parent) : QObject(parent), m_file(file)
{
    if (Enabled()) {
        try {
            CheckThreadStart();
            m_thread = std::thread([this] { WorkLoop(); });
        } catch (const std::system_error& error) {
            // Without a thread of its own the memory would hold up the window on every lookup: it is
            // not used, and that is told once, as a memory that cannot be opened is.
            m_noThread = MemoryError{MemoryErrorCode::Failed, QStringToPath(m_file), error.what()};
        }
    }
}

TMemoryAccess::~TMemoryAccess()
{
    // With no thread there is nothing to stop; m_stop is set under the lock so that WorkLoop's
    // wait predicate sees it when woken.
    if (m_thread.joinable()) {
        {
            std::scoped_lock lock(m_lock);
            m_stop = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }
}

QString TMemoryAccess::ConfiguredFile()
{
    const QVariant configured = ReadSetting(ESettingsKey::MemoryFile);
    // A stored value wins even when it is empty, and an empty file name turns the memory off.
    if (configured.isValid()) {
        return configured.toString();
    }
    // The command line's default place too (DefaultMemoryFile), so that both share one memory.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (folder.isEmpty() || !QDir().mkpath(folder)) {
        return QString();
    }
    return QDir(folder).filePath(QStringLiteral("memory.sqlite"));
}

QString TMemoryAccess::ErrorText(const MemoryError& error)
{
    const QString file = PathToQString(error.File);
    switch (error.Code) {
    case MemoryErrorCode::CannotOpen:
        return tr("The translation memory %1 cannot be opened: %2")
            .arg(file, QString::fromStdString(error.Detail));
    case MemoryErrorCode::Damaged:
        return tr("The translation memory %1 is damaged or is no translation memory (%2).")
            .arg(file, QString::fromStdString(error.Detail));
    case MemoryErrorCode::NewerVersion:
        return tr("The translation memory %1 was written by a newer version of Verdanis; it was left "
                  "unchanged.")
            .arg(file);
    case MemoryErrorCode::ReadOnly:
        return tr("The translation memory %1 cannot be written: it or its folder is read-only.").arg(file);
    case MemoryErrorCode::Busy:
        return tr("The translation memory %1 is locked by another program.").arg(file);
    case MemoryErrorCode::Full:
        return tr("The translation memory %1 cannot be written: the disk is full.").arg(file);
    case MemoryErrorCode::Failed:
        return tr("The translation memory %1 failed: %2").arg(file, QString::fromStdString(error.Detail));
    }
    return QString();
}

void TMemoryAccess::WorkLoop()
{
    for (;;) {
        TWork work;
        {
            // The lock is held only to take work; opening and running happen without it, so Post
            // never waits for a lookup to finish.
            std::unique_lock lock(m_lock);
            m_wake.wait(lock, [this] { return m_stop || !m_work.empty(); });
            // Work given before the end is done first: it may be a save's additions.
            if (m_work.empty()) {
                return;
            }
            work = std::move(m_work.front());
            m_work.pop_front();
            // m_retry starts true, so the first work opens the memory; Retry sets it again from
            // the window's thread.
            if (m_retry) {
                m_retry = false;
                m_memory.reset();
                m_openError.reset();
            }
        }
        // A failed open is kept and handed to each later work without trying again, until Retry
        // clears it.
        if (!m_memory && !m_openError) {
            auto opened = TranslationMemory::Open(QStringToPath(m_file));
            if (opened) {
                m_memory = std::move(*opened);
            } else {
                m_openError = opened.error();
            }
        }
        work(m_memory.get(), m_openError ? &*m_openError : nullptr);
    }
}

void TMemoryAccess::Post(TWork work)
{
    // Without a thread the work runs right here, on the caller's thread, so callers' waits and
    // answers still complete.
    if (!Enabled() || m_noThread) {
        const MemoryError off =
            m_noThread ? *m_noThread : MemoryError{MemoryErrorCode::CannotOpen, {}, "no translation memory"};
        work(nullptr, &off);
        return;
    }
    {
        std::scoped_lock lock(m_lock);
        m_work.push_back(std::move(work));
    }
    m_wake.notify_one();
}

void TMemoryAccess::RunAndWait(TWork work)
{
    // Locals captured by reference stay valid because this method waits for the work; when Post
    // ran the work inline, done is already true.
    std::mutex doneLock;
    std::condition_variable doneSignal;
    bool done = false;
    Post([&](TranslationMemory* memory, const MemoryError* openError) {
        work(memory, openError);
        std::scoped_lock lock(doneLock);
        done = true;
        doneSignal.notify_one();
    });
    std::unique_lock lock(doneLock);
    doneSignal.wait(lock, [&] { return done; });
}

void TMemoryAccess::RunWhileBusy(TWork work)
{
    QEventLoop loop;
    std::atomic<bool> done = false;
    Post([&](TranslationMemory* memory, const MemoryError* openError) {
        work(memory, openError);
        done = true;
        // The loop is still waiting: it only ends on this call.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    // A quit posted before exec starts waits in the queue for it.
    if (!done) {
        // When Post ran the work inline, done is already true and exec is skipped.
        loop.exec();
    }
}

TProgressProc TMemoryAccess::ProgressProc()
{
    // shown starts at -1, so the first call reports. After that only a new whole percent does:
    // 1234 of 10000 is 12 and stays quiet until 1300. A total of 0 counts as 0%.
    return [this, shown = std::int64_t{-1}](std::int64_t position, std::int64_t total) mutable {
        const std::int64_t percent = total > 0 ? position * 100 / total : 0;
        if (percent == shown) {
            return;
        }
        shown = percent;
        QMetaObject::invokeMethod(
            this, [this, position, total] { emit Progress(position, total); }, Qt::QueuedConnection);
    };
}

void TMemoryAccess::Lookup(const std::string& source, std::function<void(std::vector<MemoryMatch>)> answer)
{
    // The counter rises even when nothing is posted, so any earlier lookup still queued becomes
    // stale.
    const std::uint64_t request = ++m_lookup;
    // When the memory is off, has failed or has no target language, the answer is empty, given at
    // once on this thread.
    if (!Enabled() || m_failed || !m_languages || m_languages->Target.empty()) {
        answer({});
        return;
    }
    // Copied now, so a later language change does not alter this request.
    const std::string language = m_languages->Target;
    Post([this, request, source, language, answer = std::move(answer)](TranslationMemory* memory,
                                                                       const MemoryError* openError) {
        // The user has moved on: this text is no longer shown.
        if (request != m_lookup) {
            return;
        }
        std::vector<MemoryMatch> matches;
        std::optional<MemoryError> failure;
        if (memory == nullptr) {
            failure = *openError;
        } else if (auto found = memory->Lookup(source, language, kMaxMatches, kDefaultMinScore)) {
            matches = std::move(*found);
        } else {
            failure = found.error();
        }
        QMetaObject::invokeMethod(
            this,
            [this, request, matches = std::move(matches), failure, answer]() mutable {
                // A failure is reported and stops later lookups even when this answer is stale.
                if (failure) {
                    m_failed = true;
                    Report(*failure);
                }
                // Checked again here, since a newer lookup may have been asked for while this one
                // ran.
                if (request == m_lookup) {
                    answer(std::move(matches));
                }
            },
            Qt::QueuedConnection);
    });
}

void TMemoryAccess::Retry()
{
    // Only marks the flag; the memory is reopened before the worker's next work.
    std::scoped_lock lock(m_lock);
    m_retry = true;
}

void TMemoryAccess::ReadLanguages(const std::string& project)
{
    m_project = project;
    m_languages.reset();
    // A new project clears the failure, and Retry comes before LanguagesOf so that its wait
    // reopens the memory.
    m_failed = false;
    if (Enabled()) {
        // A memory that failed before may be usable again (another program let go of it, the user
        // mended it): opening a project tries once more.
        Retry();
        m_languages = LanguagesOf(project);
    }
    emit LanguagesChanged();
}

std::optional<LanguagePair> TMemoryAccess::LanguagesOf(const std::string& project)
{
    std::optional<LanguagePair> languages;
    if (!Enabled()) {
        return languages;
    }
    std::optional<MemoryError> failure;
    RunAndWait([&](TranslationMemory* memory, const MemoryError* openError) {
        if (memory == nullptr) {
            failure = *openError;
            return;
        }
        auto recorded = memory->ProjectLanguages(project);
        if (!recorded) {
            failure = recorded.error();
        } else if (*recorded && !(*recorded)->Target.empty()) {
            languages = **recorded;
        }
    });
    if (failure) {
        m_failed = true;
        Report(*failure);
    }
    return languages;
}

void TMemoryAccess::SetLanguages(const LanguagePair& languages)
{
    // The pair is kept here even when recording it fails.
    m_languages = languages;
    m_failed = false;
    Retry();
    std::optional<MemoryError> failure;
    const std::string project = m_project;
    RunAndWait([&](TranslationMemory* memory, const MemoryError* openError) {
        if (memory == nullptr) {
            failure = *openError;
        } else if (auto set = memory->SetProjectLanguages(project, languages); !set) {
            failure = set.error();
        }
    });
    if (failure) {
        Report(*failure);
        // A memory that can be read still gives matches in the language given.
        m_failed = failure->Code != MemoryErrorCode::ReadOnly && failure->Code != MemoryErrorCode::Full &&
                   failure->Code != MemoryErrorCode::Busy;
    }
    emit LanguagesChanged();
}

void TMemoryAccess::MoveProject(const std::string& project)
{
    if (project == m_project) {
        return;
    }
    m_project = project;
    // Without a known pair only the path changes. The recording is posted, not waited for, and an
    // error comes back through a queued Report.
    if (m_languages) {
        const LanguagePair languages = *m_languages;
        Post([this, project, languages](TranslationMemory* memory, const MemoryError* openError) {
            std::optional<MemoryError> failure;
            if (memory == nullptr) {
                failure = *openError;
            } else if (auto set = memory->SetProjectLanguages(project, languages); !set) {
                failure = set.error();
            }
            if (failure) {
                QMetaObject::invokeMethod(
                    this, [this, failure] { Report(*failure); }, Qt::QueuedConnection);
            }
        });
    }
}

void TMemoryAccess::ForgetProject()
{
    // Cancelled first, so an answer still pending for the old project is dropped.
    CancelLookups();
    m_project.clear();
    m_languages.reset();
    emit LanguagesChanged();
}

void TMemoryAccess::Report(const MemoryError& error)
{
    // The last error is kept every time, but Problem is emitted only once, since m_reported is
    // never cleared.
    m_lastError = error;
    if (m_reported) {
        return;
    }
    m_reported = true;
    emit Problem(ErrorText(error) + QLatin1Char('\n') +
                 tr("The project is not affected: it opens, saves and builds as before."));
}

} // namespace verdanis
