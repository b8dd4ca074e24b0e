/*
 * While a RefusedThreads object lives, CheckThreadStart throws std::system_error and counts each
 * refusal. Construction zeroes the count before refusing starts, and destruction stops refusing
 * but leaves the count.
 */
#include "RefusedThreads.h"

#include "platform/ThreadStart.h"

#include <atomic>
#include <system_error>

namespace verdanis {
namespace {

std::atomic<bool> g_refused{false};
std::atomic<int> g_refusals{0};

} // namespace

void CheckThreadStart()
{
    if (g_refused.load()) {
        ++g_refusals;
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again),
                                "thread refused for the test");
    }
}

namespace test {

RefusedThreads::RefusedThreads()
{
    g_refusals.store(0);
    g_refused.store(true);
}

RefusedThreads::~RefusedThreads()
{
    g_refused.store(false);
}

int RefusedThreads::Refused() const
{
    return g_refusals.load();
}

} // namespace test
} // namespace verdanis
