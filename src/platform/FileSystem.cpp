#include "platform/FileSystem.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <random>

#if defined(_WIN32)
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace verdanis {
namespace {

// 100 ns intervals between 1601-01-01 and 1970-01-01.
constexpr std::uint64_t kUnixEpochAsFileTime = 116444736000000000ULL;

} // namespace

std::uint64_t FileTimeFromUnixNanoseconds(std::int64_t unixNanoseconds)
{
    // Floor, not truncation: a time just before 1970 belongs to the interval that starts before it.
    std::int64_t seconds = unixNanoseconds / 1'000'000'000;
    std::int64_t nanoseconds = unixNanoseconds % 1'000'000'000;
    if (nanoseconds < 0) {
        seconds -= 1;
        nanoseconds += 1'000'000'000;
    }
    return FileTimeFromUnixTime(seconds, static_cast<std::uint32_t>(nanoseconds));
}

std::uint64_t FileTimeFromUnixTime(std::int64_t seconds, std::uint32_t nanoseconds)
{
    // Seconds are range-checked before they are scaled: a file system may report any 64-bit time,
    // and an overflow here would make one file look like another. Out-of-range times stick to the
    // ends, so the same file still gives the same value every time.
    constexpr std::int64_t kTicksPerSecond = 10'000'000;
    constexpr std::int64_t kEarliest = -static_cast<std::int64_t>(kUnixEpochAsFileTime / kTicksPerSecond);
    constexpr std::int64_t kLatest =
        static_cast<std::int64_t>((UINT64_MAX - kUnixEpochAsFileTime) / kTicksPerSecond) - 1;
    if (seconds < kEarliest) {
        return 0;
    }
    if (seconds > kLatest) {
        return UINT64_MAX;
    }
    std::uint64_t sinceEpoch = static_cast<std::uint64_t>(seconds - kEarliest) * kTicksPerSecond;
    return sinceEpoch + std::min<std::uint32_t>(nanoseconds, 999'999'999) / 100;
}

std::expected<std::uint64_t, std::error_code> FileCreationTime(const std::filesystem::path& file)
{
#if defined(_WIN32)
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExW(file.c_str(), GetFileExInfoStandard, &data)) {
        return std::unexpected(std::error_code(static_cast<int>(::GetLastError()), std::system_category()));
    }
    if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return std::unexpected(std::make_error_code(std::errc::is_a_directory));
    }
    return (static_cast<std::uint64_t>(data.ftCreationTime.dwHighDateTime) << 32) |
           data.ftCreationTime.dwLowDateTime;
#else
    struct statx info
    {
    };
    if (::statx(AT_FDCWD, file.c_str(), AT_STATX_SYNC_AS_STAT, STATX_TYPE | STATX_BTIME | STATX_MTIME,
                &info) != 0) {
        return std::unexpected(std::error_code(errno, std::generic_category()));
    }
    if ((info.stx_mask & STATX_TYPE) != 0 && !S_ISREG(info.stx_mode)) {
        return std::unexpected(std::make_error_code(S_ISDIR(info.stx_mode) ? std::errc::is_a_directory
                                                                           : std::errc::invalid_argument));
    }
    // Without a birth time the last-write time stands in: it is kept by a copy that keeps times and
    // changes whenever the content does, so a replaced map is still refused. The price is that a map
    // rewritten in place counts as changed too.
    const struct statx_timestamp& stamp =
        (info.stx_mask & STATX_BTIME) != 0 ? info.stx_btime : info.stx_mtime;
    return FileTimeFromUnixTime(stamp.tv_sec, stamp.tv_nsec);
#endif
}

bool FileHasBirthTime(const std::filesystem::path& file)
{
#if defined(_WIN32)
    std::error_code error;
    return std::filesystem::exists(file, error);
#else
    struct statx info
    {
    };
    return ::statx(AT_FDCWD, file.c_str(), AT_STATX_SYNC_AS_STAT, STATX_BTIME, &info) == 0 &&
           (info.stx_mask & STATX_BTIME) != 0;
#endif
}

bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b)
{
    std::error_code error;
    bool same = std::filesystem::equivalent(a, b, error);
    return !error && same;
}

namespace {

std::expected<std::filesystem::path, std::error_code> MakeFileIn(const std::filesystem::path& folder,
                                                                 std::string_view prefix);

} // namespace

std::expected<std::filesystem::path, std::error_code> MakeTempFile(std::string_view prefix)
{
    std::error_code error;
    std::filesystem::path folder = std::filesystem::temp_directory_path(error);
    if (error) {
        return std::unexpected(error);
    }
    return MakeFileIn(folder, prefix);
}

std::expected<std::filesystem::path, std::error_code> MakeScratchFile(std::string_view prefix,
                                                                      std::uint64_t roomNeeded)
{
#if !defined(_WIN32)
    // Files in memory are never written back to a disk, so a scratch copy costs no disk time even
    // while a large output is being written beside it. Containers often give /dev/shm only a few
    // megabytes: a copy that might not fit goes to the disk instead.
    constexpr std::uint64_t kSpare = 64ull << 20;
    std::error_code error;
    const std::filesystem::space_info space = std::filesystem::space("/dev/shm", error);
    if (!error && std::filesystem::is_directory("/dev/shm", error) && space.available > kSpare &&
        space.available - kSpare >= roomNeeded) {
        if (auto made = MakeFileIn("/dev/shm", prefix)) {
            return made;
        }
    }
#else
    (void)roomNeeded;
#endif
    return MakeTempFile(prefix);
}

namespace {

std::expected<std::filesystem::path, std::error_code> MakeFileIn(const std::filesystem::path& folder,
                                                                 std::string_view prefix)
{
    static thread_local std::mt19937_64 random{std::random_device{}()};
    for (int attempt = 0; attempt < 64; ++attempt) {
        char name[32];
        std::snprintf(name, sizeof name, "%.*s%08llx.tmp",
                      static_cast<int>(std::min<std::size_t>(prefix.size(), 8)), prefix.data(),
                      static_cast<unsigned long long>(random() & 0xffffffffULL));
        std::filesystem::path candidate = folder / name;
        errno = 0;
        if (std::FILE* file = std::fopen(candidate.string().c_str(), "wbx")) {
            std::fclose(file);
            return candidate;
        }
        if (errno != EEXIST) {
            return std::unexpected(std::error_code(errno != 0 ? errno : EIO, std::generic_category()));
        }
    }
    return std::unexpected(std::make_error_code(std::errc::file_exists));
}

} // namespace

std::expected<std::uint64_t, std::error_code> FileSize(const std::filesystem::path& file)
{
    std::error_code error;
    std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error) {
        return std::unexpected(error);
    }
    return static_cast<std::uint64_t>(size);
}

std::string SystemMessage(const std::error_code& error)
{
    return error.message();
}

std::expected<std::filesystem::path, std::error_code> FollowSymbolicLinks(std::filesystem::path path)
{
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code error;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, error))) {
            return path;
        }
        std::filesystem::path next = std::filesystem::read_symlink(path, error);
        if (error) {
            return std::unexpected(error);
        }
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    return std::unexpected(std::make_error_code(std::errc::too_many_symbolic_link_levels));
}

int SeekFile(std::FILE* file, std::uint64_t position)
{
#if defined(_WIN32)
    return _fseeki64(file, static_cast<__int64>(position), SEEK_SET);
#else
    return ::fseeko(file, static_cast<off_t>(position), SEEK_SET);
#endif
}

} // namespace verdanis
