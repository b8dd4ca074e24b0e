#pragma once

// The clock and the statistics every benchmark here reports with.
#include <algorithm>
#include <chrono>
#include <concepts>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

inline double Milliseconds(Clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

// How long f takes.
template <std::invocable F> double Milliseconds(F&& f)
{
    const auto start = Clock::now();
    f();
    return Milliseconds(Clock::now() - start);
}

inline double Median(std::vector<double> values)
{
    std::ranges::sort(values);
    return values[values.size() / 2];
}

} // namespace bench
