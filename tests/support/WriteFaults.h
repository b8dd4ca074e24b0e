#pragma once

#include <cstdint>
#include <optional>

namespace verdanis::test {

// Fault injection for everything written through AtomicFile (projects, output maps, exports): once
// this many bytes have been written in this process, counted from the call, every further write
// fails as if the disk were full. nullopt ends it. Linked into test executables only (the object
// library verdanis_write_faults), where it replaces the program's AllowedWriteBytes.
void FailWritesAfter(std::optional<std::uint64_t> bytes);

} // namespace verdanis::test
