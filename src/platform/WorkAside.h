#pragma once

#include "platform/ThreadStart.h"

#include <future>
#include <system_error>
#include <type_traits>
#include <utility>

namespace verdanis {

// Starts work on a second thread. Where no thread can be started (the system refuses one with
// std::system_error), the work is kept and done on the calling thread once its result is asked for
// (get or wait), so that a busy system slows the work down but never loses it.
template <typename F> std::future<std::invoke_result_t<F&>> StartAside(F work)
{
    try {
        CheckThreadStart();
        // A copy: a refused start must leave work whole for the calling thread.
        return std::async(std::launch::async, work);
    } catch (const std::system_error&) {
        return std::async(std::launch::deferred, std::move(work));
    }
}

} // namespace verdanis
