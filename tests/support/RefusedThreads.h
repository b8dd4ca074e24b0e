#pragma once

namespace verdanis::test {

// Fault injection for the threads the program starts for work aside (StartAside): while refused,
// every start fails with std::system_error as when the system has no thread to give. Linked into test
// executables only (the object library verdanis_thread_faults), where it replaces the program's
// CheckThreadStart.
class RefusedThreads
{
public:
    RefusedThreads();
    ~RefusedThreads();
    RefusedThreads(const RefusedThreads&) = delete;
    RefusedThreads& operator=(const RefusedThreads&) = delete;

    // The starts refused since this was made.
    int Refused() const;
};

} // namespace verdanis::test
