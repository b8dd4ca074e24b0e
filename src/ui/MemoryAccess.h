#pragma once

#include "memory/TranslationMemory.h"
#include "project/model/KtrProject.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace verdanis {

// The window's way to the translation memory. The memory is a SQLite file that another program may
// hold locked for seconds, and a similar-text lookup may first build its index: so every call runs on
// a thread of its own with its own connection, and the window never waits for one while the user
// types. It also keeps the open project's language pair and tells of a memory that cannot be used
// once per session, never on every keystroke: the memory is a help, never a condition.
class TMemoryAccess : public QObject
{
    Q_OBJECT

public:
    // The work done on the memory's thread: the memory, or why it cannot be opened.
    using TWork = std::function<void(TranslationMemory* memory, const MemoryError* openError)>;

    // file: the memory's file; empty: no memory (nothing is looked up or added).
    explicit TMemoryAccess(const QString& file, QObject* parent = nullptr);
    // Finishes the work given (a save's additions are not lost), then ends the thread.
    ~TMemoryAccess() override;

    // The file the settings name (ESettingsKey::MemoryFile), else memory.sqlite in the application-data
    // folder, which is made when missing; empty when the memory is turned off.
    static QString ConfiguredFile();
    // A memory error in the user's words.
    static QString ErrorText(const MemoryError& error);

    bool Enabled() const { return !m_file.isEmpty(); }
    const QString& File() const { return m_file; }

    // Runs work on the memory's thread after the work given before; returns at once.
    void Post(TWork work);
    // Runs work there and waits for it; the window does not repaint meanwhile, so only for short work
    // or while the document shows itself busy.
    void RunAndWait(TWork work);
    // The same, but the window goes on repainting and showing progress (and takes no commands: the
    // caller shows itself busy).
    void RunWhileBusy(TWork work);

    // Looks source up in the project's language and calls answer on this thread with the matches,
    // unless a later lookup was asked for meanwhile: a stale answer is dropped, and a lookup that is
    // stale before it starts is not run. Texts are UTF-8.
    void Lookup(const std::string& source, std::function<void(std::vector<MemoryMatch>)> answer);
    // Drops the answer of every lookup asked for so far.
    void CancelLookups() { ++m_lookup; }

    // The open project's language pair, when known; the project is its file's absolute path.
    const std::optional<LanguagePair>& Languages() const { return m_languages; }
    const std::string& Project() const { return m_project; }
    // Reads the pair recorded for a project (none: none recorded, or the memory cannot be used) and
    // makes it the open one.
    void ReadLanguages(const std::string& project);
    // The pair recorded for any project, the open one staying as it is.
    std::optional<LanguagePair> LanguagesOf(const std::string& project);
    // Records a pair for the open project (and keeps it when the memory cannot be written).
    void SetLanguages(const LanguagePair& languages);
    // The project now lives in another file (Save As): its pair goes with it.
    void MoveProject(const std::string& project);
    void ForgetProject();
    // The user cancelled the language question for this project: not asked again this session.
    void Decline(const std::string& project) { m_declined.insert(project); }
    bool Declined(const std::string& project) const { return m_declined.contains(project); }

    // Tells of a memory that cannot be used, the first time only.
    void Report(const MemoryError& error);
    // The memory could not be opened or used: lookups stop until a project is opened again.
    bool Failed() const { return m_failed; }
    // Why, the last time it failed.
    const std::optional<MemoryError>& LastError() const { return m_lastError; }

signals:
    // The open project's language pair changed (or is known now, or the project went).
    void LanguagesChanged();
    // The memory cannot be used; told once per session.
    void Problem(const QString& text);
    // Progress of work run with RunWhileBusy, on this thread.
    void Progress(std::int64_t position, std::int64_t total);

public:
    // For work on the memory's thread: reports progress to this thread, no more often than each percent.
    TProgressProc ProgressProc();

private:
    void WorkLoop();
    void Retry();

    QString m_file;
    std::optional<LanguagePair> m_languages;
    std::string m_project;
    std::set<std::string> m_declined;
    bool m_reported = false;
    std::optional<MemoryError> m_lastError;
    bool m_failed = false;
    std::atomic<std::uint64_t> m_lookup{0};

    // Shared with the memory's thread.
    std::mutex m_lock;
    std::condition_variable m_wake;
    std::deque<TWork> m_work;
    bool m_stop = false;
    bool m_retry = true; // the next work opens the memory (again)
    std::thread m_thread;
    std::optional<MemoryError> m_noThread; // why the memory has no thread, when it could not have one
    // The memory's thread's own.
    std::unique_ptr<TranslationMemory> m_memory;
    std::optional<MemoryError> m_openError;
};

} // namespace verdanis
