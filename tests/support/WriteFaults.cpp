#include "WriteFaults.h"

#include "platform/WriteAllowance.h"

#include <algorithm>
#include <atomic>

namespace verdanis {
namespace {

// Bytes that may still be written before injected failures start; negative means no injection.
std::atomic<std::int64_t> g_failBudget{-1};

} // namespace

std::uint64_t AllowedWriteBytes(std::uint64_t requested)
{
    const std::int64_t budget = g_failBudget.load();
    if (budget < 0) {
        return requested;
    }
    const std::uint64_t allowed = std::min<std::uint64_t>(requested, static_cast<std::uint64_t>(budget));
    g_failBudget.store(budget - static_cast<std::int64_t>(allowed));
    return allowed;
}

namespace test {

void FailWritesAfter(std::optional<std::uint64_t> bytes)
{
    g_failBudget.store(bytes ? static_cast<std::int64_t>(*bytes) : -1);
}

} // namespace test
} // namespace verdanis
