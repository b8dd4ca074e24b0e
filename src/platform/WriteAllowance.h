#pragma once

#include <cstdint>

namespace verdanis {

// How many of the next requested bytes an AtomicFile may write before it fails as if the disk were
// full. The program's answer is always all of them (WriteAllowance.cpp). It is a seam for the tests:
// their executables link tests/support/WriteFaults.cpp, whose definition takes the place of this one
// and fails writes from a chosen byte on. Nothing but AtomicFile calls it.
std::uint64_t AllowedWriteBytes(std::uint64_t requested);

} // namespace verdanis
