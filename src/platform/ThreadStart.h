#pragma once

namespace verdanis {

// Called just before the program starts a thread (StartAside, the window's memory thread); throws
// std::system_error, as std::thread does when the system has no thread to give. The program's never
// throws (ThreadStart.cpp): the system answers for itself when the thread is started. It is a seam
// for the tests: their executables may link tests/support/RefusedThreads.cpp, whose definition takes
// the place of this one and refuses every thread while asked to.
void CheckThreadStart();

} // namespace verdanis
