#include "FileSystem.h"

#include <cerrno>
#include <cstdio>
#include <random>

#if !defined(_WIN32)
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
    std::int64_t ticks = unixNanoseconds / 100;
    return kUnixEpochAsFileTime + static_cast<std::uint64_t>(ticks);
}

std::expected<std::uint64_t, std::error_code> FileCreationTime(const std::filesystem::path& file)
{
#if defined(_WIN32)
#error "FileCreationTime: GetFileTime on Windows is still to be written"
#else
    struct statx info{};
    if (::statx(AT_FDCWD, file.c_str(), AT_STATX_SYNC_AS_STAT, STATX_BTIME | STATX_MTIME, &info) != 0) {
        return std::unexpected(std::error_code(errno, std::generic_category()));
    }
    if ((info.stx_mask & STATX_TYPE) != 0 && !S_ISREG(info.stx_mode)) {
        return std::unexpected(std::make_error_code(std::errc::is_a_directory));
    }
    const struct statx_timestamp& stamp = (info.stx_mask & STATX_BTIME) != 0 ? info.stx_btime : info.stx_mtime;
    return FileTimeFromUnixNanoseconds(static_cast<std::int64_t>(stamp.tv_sec) * 1'000'000'000 + stamp.tv_nsec);
#endif
}

bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b)
{
    std::error_code error;
    bool same = std::filesystem::equivalent(a, b, error);
    return !error && same;
}

std::expected<std::filesystem::path, std::error_code> MakeTempFile(std::string_view prefix)
{
    std::error_code error;
    std::filesystem::path folder = std::filesystem::temp_directory_path(error);
    if (error) {
        return std::unexpected(error);
    }
    static thread_local std::mt19937_64 random{std::random_device{}()};
    for (int attempt = 0; attempt < 64; ++attempt) {
        char name[32];
        std::snprintf(name, sizeof name, "%.*s%08llx.tmp", static_cast<int>(std::min<std::size_t>(prefix.size(), 8)),
                      prefix.data(), static_cast<unsigned long long>(random() & 0xffffffffULL));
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

} // namespace verdanis
