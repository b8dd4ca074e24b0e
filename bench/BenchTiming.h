#pragma once

// The clock and the statistics every benchmark here reports with.
#include <algorithm>
#include <chrono>
#include <concepts>
#include <ctime>
#include <utility>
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

// The processor time (user and system) the process has used so far.
inline double CpuMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// How long f takes on the clock and on the processor; on a machine shared with other work the
// processor time varies less.
struct Timing
{
    double Wall = 0;
    double Cpu = 0;
};

template <std::invocable F> Timing WallAndCpu(F&& f)
{
    const double cpu = CpuMilliseconds();
    const double wall = Milliseconds(std::forward<F>(f));
    return {wall, CpuMilliseconds() - cpu};
}

inline double Median(std::vector<double> values)
{
    std::ranges::sort(values);
    return values[values.size() / 2];
}

} // namespace bench
