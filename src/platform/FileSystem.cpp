/*
 * Wraps the file calls the program needs so they behave alike on Windows and POSIX systems. Paths
 * travel as text (UTF-8 on Windows) and become native paths through PathFromText and SystemPath,
 * which adds the long-path prefix where Windows needs it. Identities made of device, file number,
 * size and write time let a caller tell whether a path still names the file it read, and
 * ReadRegularFile joins the regular-file open, that identity and a bounded read. Errors come back
 * as std::error_code, with two categories of their own for file and name errors. CopyFileRange and
 * SameFileBytes use a kernel copy or mapped pages where they can and finish with buffered reads.
 */
#include "platform/FileSystem.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <string_view>
#include <vector>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#if defined(__linux__)
#include <sys/sendfile.h>
#endif

namespace verdanis {
namespace {

// 100 ns intervals between 1601-01-01 and 1970-01-01.
constexpr std::uint64_t kUnixEpochAsFileTime = 116444736000000000ULL;

// Messages for the FileError codes; a value outside the enum falls through the switch to the
// generic text.
class FileErrorCategoryImpl : public std::error_category
{
public:
    const char* name() const noexcept override { return "verdanis.file"; }
    std::string message(int value) const override
    {
        switch (static_cast<FileError>(value)) {
        case FileError::NotRegularFile:
            return "not a regular file";
        case FileError::TargetChanged:
            return "the file changed since it was read";
        case FileError::TargetIsInput:
            return "the file is one of the inputs";
        case FileError::TooLarge:
            return "the file is larger than allowed";
        }
        return "file error";
    }
};

// Every name error maps to invalid_argument through default_error_condition, so a caller comparing
// with std::errc::invalid_argument matches either code.
class PathNameCategoryImpl : public std::error_category
{
public:
    const char* name() const noexcept override { return "verdanis.path_name"; }
    std::string message(int value) const override
    {
        switch (static_cast<PathNameError>(value)) {
        case PathNameError::ReservedDeviceName:
            return "Name reserved for a device on Windows";
        case PathNameError::TrailingDotOrSpace:
            return "Name ends in a dot or a space, which Windows drops";
        }
        return "Unknown file name error";
    }
    std::error_condition default_error_condition(int) const noexcept override
    {
        return std::errc::invalid_argument;
    }
};

#if defined(_WIN32)
// Two passes of MultiByteToWideChar: the first, with no buffer, returns the length needed, and the
// second fills a string of that size. A failed conversion (invalid bytes under
// MB_ERR_INVALID_CHARS) returns 0 and so gives an empty string, which callers read as failure.
std::wstring WideFrom(std::string_view text, UINT codePage, DWORD flags)
{
    const int size = static_cast<int>(text.size());
    const int wide = ::MultiByteToWideChar(codePage, flags, text.data(), size, nullptr, 0);
    if (wide <= 0) {
        return {};
    }
    std::wstring out(static_cast<std::size_t>(wide), L'\0');
    ::MultiByteToWideChar(codePage, flags, text.data(), size, out.data(), wide);
    return out;
}

// The old limit of the Windows file calls, less room for a file name of 8.3 inside a folder.
constexpr std::size_t kShortPathLimit = MAX_PATH - 12;
#endif

} // namespace

// A function-local static gives one category object for the whole program, which error_code
// comparison needs since categories compare by address.
const std::error_category& FileErrorCategory()
{
    static const FileErrorCategoryImpl category;
    return category;
}

// Pairs the enum value with its category.
std::error_code make_error_code(FileError error)
{
    return {static_cast<int>(error), FileErrorCategory()};
}

// On Windows the text is read first as strict UTF-8; only when that fails is it read in the ANSI
// code page, so text that is not UTF-8 still names a file. Elsewhere the bytes become the path
// unchanged.
std::filesystem::path PathFromText(std::string_view text)
{
#if defined(_WIN32)
    if (text.empty()) {
        return {};
    }
    std::wstring wide = WideFrom(text, CP_UTF8, MB_ERR_INVALID_CHARS);
    if (wide.empty()) {
        wide = WideFrom(text, CP_ACP, 0);
    }
    return std::filesystem::path(std::move(wide));
#else
    return std::filesystem::path(std::string(text));
#endif
}

// The reverse of PathFromText: on Windows the wide native form becomes UTF-8 in two passes, and a
// failed length query (0) gives an empty string. Elsewhere the native bytes are returned as they
// are.
std::string PathToText(const std::filesystem::path& path)
{
#if defined(_WIN32)
    const std::wstring& wide = path.native();
    if (wide.empty()) {
        return {};
    }
    const int size = static_cast<int>(wide.size());
    const int bytes = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(std::max(bytes, 0)), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, out.data(), bytes, nullptr, nullptr);
    return out;
#else
    return path.native();
#endif
}

// Paths below the limit, or already carrying \\?\, pass unchanged. A longer one is made absolute
// and normalized first, because the prefix turns off the system's own handling of . and .. and of
// forward slashes; the prefix is added only if the result is still too long. If absolute fails,
// the path is returned as given.
std::filesystem::path SystemPath(const std::filesystem::path& path)
{
#if defined(_WIN32)
    const std::wstring& native = path.native();
    if (native.size() < kShortPathLimit || native.starts_with(L"\\\\?\\")) {
        return path;
    }
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    if (error) {
        return path;
    }
    std::wstring full = absolute.lexically_normal().make_preferred().native();
    if (full.size() < kShortPathLimit) {
        return std::filesystem::path(std::move(full));
    }
    // \\server\share\... becomes \\?\UNC\server\share\...
    if (full.starts_with(L"\\\\")) {
        return std::filesystem::path(L"\\\\?\\UNC\\" + full.substr(2));
    }
    return std::filesystem::path(L"\\\\?\\" + full);
#else
    return path;
#endif
}

// Takes a C fopen mode on every platform. On Windows the 'x' flag is split from the rest, the path
// goes through SystemPath, and the mode is widened character by character, which holds because
// mode letters are ASCII.
std::FILE* OpenFileStream(const std::filesystem::path& file, const char* mode)
{
#if defined(_WIN32)
    std::string plain;
    bool exclusive = false;
    for (const char* c = mode; *c != '\0'; ++c) {
        if (*c == 'x') {
            exclusive = true;
        } else {
            plain += *c;
        }
    }
    const std::filesystem::path system = SystemPath(file);
    const std::wstring wideMode(plain.begin(), plain.end());
    if (!exclusive) {
        return ::_wfopen(system.c_str(), wideMode.c_str());
    }
    // Not every C runtime of Windows knows "x": the same through the lower-level open.
    int flags = _O_CREAT | _O_EXCL | _O_BINARY;
    // A '+' in the mode asks for reading as well. With _O_CREAT and _O_EXCL the open fails with
    // EEXIST when the file exists, which MakeFileIn relies on to draw another name.
    flags |= plain.find('+') != std::string::npos ? _O_RDWR : _O_WRONLY;
    const int fd = ::_wopen(system.c_str(), flags, _S_IREAD | _S_IWRITE);
    if (fd < 0) {
        return nullptr;
    }
    // On success the stream owns the descriptor; on failure it is closed here.
    std::FILE* stream = ::_fdopen(fd, plain.c_str());
    if (stream == nullptr) {
        ::_close(fd);
    }
    return stream;
#else
    // C11 defines 'x' for exclusive creation, so the mode passes as it is.
    return std::fopen(file.c_str(), mode);
#endif
}

const std::error_category& PathNameCategory()
{
    static const PathNameCategoryImpl category;
    return category;
}

std::error_code make_error_code(PathNameError error)
{
    return {static_cast<int>(error), PathNameCategory()};
}

// Names are checked only on Windows; elsewhere every name passes with an empty code.
std::error_code CheckWritableName(const std::filesystem::path& path)
{
#if defined(_WIN32)
    return CheckWindowsFileName(path);
#else
    (void)path;
    return {};
#endif
}

// Looks only at the last component. A trailing dot or space is refused first; then the part before
// the first dot, upper-cased and with trailing spaces removed, is compared with the device names.
// For example 'nul .txt' gives NUL and is refused, 'null.txt' gives NULL and passes, and
// 'Com3.log' gives COM3 and is refused. A character beyond ASCII ends the stem as a dot does.
std::error_code CheckWindowsFileName(const std::filesystem::path& path)
{
    const std::filesystem::path::string_type name = path.filename().native();
    // A path with no file name, such as a root, has nothing to check.
    if (name.empty()) {
        return {};
    }
    if (name.back() == '.' || name.back() == ' ') {
        return PathNameError::TrailingDotOrSpace;
    }
    // The device names count with any extension ("nul.txt") and with spaces before it.
    std::string stem;
    for (auto c : name) {
        if (c == '.' || static_cast<unsigned>(c) > 0x7f) {
            break;
        }
        stem += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    while (!stem.empty() && stem.back() == ' ') {
        stem.pop_back();
    }
    static constexpr std::array<std::string_view, 6> kDevices = {"CON", "PRN",    "AUX",
                                                                 "NUL", "CONIN$", "CONOUT$"};
    if (std::ranges::find(kDevices, stem) != kDevices.end()) {
        return PathNameError::ReservedDeviceName;
    }
    // COM1 to COM9 and LPT1 to LPT9.
    if (stem.size() == 4 && (stem.starts_with("COM") || stem.starts_with("LPT")) && stem[3] >= '1' &&
        stem[3] <= '9') {
        return PathNameError::ReservedDeviceName;
    }
    return {};
}

std::uint64_t FileTimeFromUnixNanoseconds(std::int64_t unixNanoseconds)
{
    // Floor, not truncation: a time just before 1970 belongs to the interval that starts before it.
    std::int64_t seconds = unixNanoseconds / 1'000'000'000;
    std::int64_t nanoseconds = unixNanoseconds % 1'000'000'000;
    // C++ division truncates toward zero: -1 ns gives seconds 0 and remainder -1, which becomes
    // seconds -1 and 999'999'999 ns.
    if (nanoseconds < 0) {
        seconds -= 1;
        nanoseconds += 1'000'000'000;
    }
    return FileTimeFromUnixTime(seconds, static_cast<std::uint32_t>(nanoseconds));
}

// Counts 100 ns ticks since 1601, as Windows file times do. Seconds are rebased by kEarliest, the
// 1601 start in Unix seconds: seconds 0 with 150 ns gives (0 - kEarliest) * 10'000'000 + 1, that
// is kUnixEpochAsFileTime + 1.
std::uint64_t FileTimeFromUnixTime(std::int64_t seconds, std::uint32_t nanoseconds)
{
    // Seconds are range-checked before they are scaled: a file system may report any 64-bit time,
    // and an overflow here would make one file look like another. Out-of-range times stick to the
    // ends, so the same file still gives the same value every time.
    constexpr std::int64_t kTicksPerSecond = 10'000'000;
    constexpr std::int64_t kEarliest = -static_cast<std::int64_t>(kUnixEpochAsFileTime / kTicksPerSecond);
    // The last whole second whose ticks still leave room for almost a second more of nanoseconds
    // within 64 bits; the -1 keeps that room.
    constexpr std::int64_t kLatest =
        static_cast<std::int64_t>((UINT64_MAX - kUnixEpochAsFileTime) / kTicksPerSecond) - 1;
    if (seconds < kEarliest) {
        return 0;
    }
    if (seconds > kLatest) {
        return UINT64_MAX;
    }
    std::uint64_t sinceEpoch = static_cast<std::uint64_t>(seconds - kEarliest) * kTicksPerSecond;
    // Nanoseconds are clamped below one second and cut to whole ticks, so an out-of-range tv_nsec
    // cannot carry into the next second.
    return sinceEpoch + std::min<std::uint32_t>(nanoseconds, 999'999'999) / 100;
}

// Gives a file's creation time as a Windows file time: on Windows from the attribute data,
// elsewhere from the birth time statx reports. A folder is refused with is_a_directory, and on
// POSIX any other type that is not a regular file with invalid_argument.
std::expected<std::uint64_t, std::error_code> FileCreationTime(const std::filesystem::path& file)
{
#if defined(_WIN32)
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExW(SystemPath(file).c_str(), GetFileExInfoStandard, &data)) {
        return std::unexpected(std::error_code(static_cast<int>(::GetLastError()), std::system_category()));
    }
    if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return std::unexpected(std::make_error_code(std::errc::is_a_directory));
    }
    // The two 32-bit halves of the FILETIME joined; they already count ticks since 1601.
    return (static_cast<std::uint64_t>(data.ftCreationTime.dwHighDateTime) << 32) |
           data.ftCreationTime.dwLowDateTime;
#else
    struct statx info
    {
    };
    // The mask asks for the type, birth and write times; stx_mask then says which of them the file
    // system actually filled in.
    if (::statx(AT_FDCWD, file.c_str(), AT_STATX_SYNC_AS_STAT, STATX_TYPE | STATX_BTIME | STATX_MTIME,
                &info) != 0) {
        return std::unexpected(std::error_code(errno, std::generic_category()));
    }
    // The type is judged only when it was returned.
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

// Tells whether FileCreationTime gives a real birth time rather than the write time. On Windows it
// only asks whether the path exists; elsewhere statx must report STATX_BTIME in its mask.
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

// Any error, such as either path missing, counts as not the same file instead of being reported.
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b)
{
    std::error_code error;
    bool same = std::filesystem::equivalent(a, b, error);
    return !error && same;
}

namespace {

// Declared here so that MakeTempFile and MakeScratchFile, defined before it, can call it.
std::expected<std::filesystem::path, std::error_code> MakeFileIn(const std::filesystem::path& folder,
                                                                 std::string_view prefix);

} // namespace

// The file exists, empty, when its path is returned, so no other caller can be given the same
// name.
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
    // The check on available comes first so that the subtraction cannot wrap: with 200 MiB free
    // the copy may need up to 136 MiB. A failure to create the file there still falls back to the
    // temporary folder.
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

// Names are the prefix cut to 8 characters, then 8 hex digits from a per-thread generator, then
// .tmp, as in scan0a1b2c3d.tmp. Creation is exclusive, so a name already taken fails with EEXIST
// and another is drawn; any other error ends the search, and 64 taken names in a row give
// file_exists. The file is closed empty and left for the caller.
std::expected<std::filesystem::path, std::error_code> MakeFileIn(const std::filesystem::path& folder,
                                                                 std::string_view prefix)
{
    // thread_local, so threads never share one generator; each is seeded once from random_device.
    static thread_local std::mt19937_64 random{std::random_device{}()};
    for (int attempt = 0; attempt < 64; ++attempt) {
        char name[32];
        std::snprintf(name, sizeof name, "%.*s%08llx.tmp",
                      static_cast<int>(std::min<std::size_t>(prefix.size(), 8)), prefix.data(),
                      static_cast<unsigned long long>(random() & 0xffffffffULL));
        std::filesystem::path candidate = folder / name;
        // Cleared so that a failed open that sets no errno is reported as EIO rather than as an
        // older error.
        errno = 0;
        if (std::FILE* file = OpenFileStream(candidate, "wbx")) {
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

// A folder or a missing file comes back as the error file_size reports.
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

// Walks a chain of links one hop at a time, up to 40, and returns the first path that is not a
// link, which need not exist. A relative target is taken from the link's own folder: /a/b pointing
// to ../c becomes /a/../c, left unnormalized. More hops than that, as in a loop, give
// too_many_symbolic_link_levels.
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

#if defined(_WIN32)
namespace {

// Both ways to an identity read the same record of the file, so that a path and an open stream of the
// same version compare equal: the volume and file index stand for device and inode, and a replacement
// by rename changes the index.
FileIdentity IdentityFromHandle(const BY_HANDLE_FILE_INFORMATION& info)
{
    const auto quad = [](DWORD high, DWORD low) { return (static_cast<std::uint64_t>(high) << 32) | low; };
    // The write time is moved from ticks since 1601 to nanoseconds since 1970, the unit
    // IdentityFromStat uses: the epoch is subtracted and the ticks multiplied by 100.
    const std::uint64_t written =
        quad(info.ftLastWriteTime.dwHighDateTime, info.ftLastWriteTime.dwLowDateTime);
    return FileIdentity{
        info.dwVolumeSerialNumber, quad(info.nFileIndexHigh, info.nFileIndexLow),
        quad(info.nFileSizeHigh, info.nFileSizeLow),
        (static_cast<std::int64_t>(written) - static_cast<std::int64_t>(kUnixEpochAsFileTime)) * 100};
}

} // namespace
#endif

#if !defined(_WIN32)
namespace {

// Device and inode name the file; size and write time in nanoseconds since 1970 tell its versions
// apart.
FileIdentity IdentityFromStat(const struct stat& info)
{
    return FileIdentity{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
                        static_cast<std::uint64_t>(info.st_size),
                        static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 +
                            static_cast<std::int64_t>(info.st_mtim.tv_nsec)};
}

} // namespace
#endif

// Follows links, as stat and CreateFileW do. A missing file is not an error but nullopt, the same
// value CommitIfUnchanged takes for no file there; on Windows a missing folder on the way counts
// as missing too.
std::expected<std::optional<FileIdentity>, std::error_code> IdentityOf(const std::filesystem::path& file)
{
#if defined(_WIN32)
    // No access asked for: reading the identity never waits for, nor refuses, a program holding the file.
    HANDLE handle =
        ::CreateFileW(SystemPath(file).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD code = ::GetLastError();
        if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND) {
            return std::optional<FileIdentity>{};
        }
        return std::unexpected(std::error_code(static_cast<int>(code), std::system_category()));
    }
    BY_HANDLE_FILE_INFORMATION info{};
    const bool read = ::GetFileInformationByHandle(handle, &info) != 0;
    // Read before CloseHandle, which may change the last error.
    const DWORD code = ::GetLastError();
    ::CloseHandle(handle);
    if (!read) {
        return std::unexpected(std::error_code(static_cast<int>(code), std::system_category()));
    }
    return std::optional<FileIdentity>(IdentityFromHandle(info));
#else
    struct stat info
    {
    };
    if (::stat(file.c_str(), &info) != 0) {
        if (errno == ENOENT) {
            return std::optional<FileIdentity>{};
        }
        return std::unexpected(std::error_code(errno, std::generic_category()));
    }
    return std::optional<FileIdentity>(IdentityFromStat(info));
#endif
}

std::expected<FileIdentity, std::error_code> IdentityOf(std::FILE* file)
{
#if defined(_WIN32)
    // The system handle under the C stream, so the identity is that of the file actually open,
    // whatever the path names now.
    const auto handle = reinterpret_cast<HANDLE>(::_get_osfhandle(::_fileno(file)));
    BY_HANDLE_FILE_INFORMATION info{};
    if (handle == INVALID_HANDLE_VALUE || !::GetFileInformationByHandle(handle, &info)) {
        return std::unexpected(std::error_code(static_cast<int>(::GetLastError()), std::system_category()));
    }
    return IdentityFromHandle(info);
#else
    struct stat info
    {
    };
    if (::fstat(::fileno(file), &info) != 0) {
        return std::unexpected(std::error_code(errno, std::generic_category()));
    }
    return IdentityFromStat(info);
#endif
}

// An errno of 0 is reported as EIO, so a failure never becomes an empty code that reads as
// success.
std::error_code LastSystemError()
{
    return {errno != 0 ? errno : EIO, std::generic_category()};
}

// Opens only a regular file for binary reading: a folder gives is_a_directory, any other type
// NotRegularFile. On Windows the type is checked on the path before the open; on POSIX on the open
// descriptor after it.
std::expected<std::FILE*, std::error_code> OpenRegularFileForReading(const std::filesystem::path& file)
{
#if defined(_WIN32)
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    if (error) {
        return std::unexpected(error);
    }
    if (!std::filesystem::is_regular_file(status)) {
        return std::unexpected(std::filesystem::is_directory(status)
                                   ? std::make_error_code(std::errc::is_a_directory)
                                   : make_error_code(FileError::NotRegularFile));
    }
    errno = 0;
    std::FILE* stream = _wfopen(SystemPath(file).c_str(), L"rb");
    if (stream == nullptr) {
        return std::unexpected(std::error_code(errno != 0 ? errno : EIO, std::generic_category()));
    }
    return stream;
#else
    // O_NONBLOCK keeps the open of a FIFO from waiting for a writer; what is opened is then looked at
    // through the descriptor itself, so a file swapped in between cannot slip past.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        return std::unexpected(std::error_code(errno, std::generic_category()));
    }
    struct stat info
    {
    };
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const bool folder = S_ISDIR(info.st_mode);
        ::close(fd);
        return std::unexpected(folder ? std::make_error_code(std::errc::is_a_directory)
                                      : make_error_code(FileError::NotRegularFile));
    }
    // Reads of a regular file never block; the flag is dropped so that nothing else sees it.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // On success the stream owns the descriptor; on failure it is closed here.
    std::FILE* stream = ::fdopen(fd, "rb");
    if (stream == nullptr) {
        const int why = errno;
        ::close(fd);
        return std::unexpected(std::error_code(why != 0 ? why : EIO, std::generic_category()));
    }
    return stream;
#endif
}

// Reads a whole regular file of at most limit bytes, together with the identity of the very stream
// read. The first buffer is the reported size plus one, so a file that kept its size ends in one
// round with a short read; with no size known it starts at 64 KiB, and the buffer doubles for as
// long as reads fill it.
std::expected<RegularFileBytes, std::error_code> ReadRegularFile(const std::filesystem::path& file,
                                                                 std::uint64_t limit)
{
    auto opened = OpenRegularFileForReading(file);
    if (!opened) {
        return std::unexpected(opened.error());
    }
    std::unique_ptr<std::FILE, decltype(&std::fclose)> stream(*opened, std::fclose);
    RegularFileBytes read;
    if (auto identity = IdentityOf(stream.get())) {
        read.Identity = *identity;
    }
    // A sparse file of many gigabytes is turned away before one of them is read.
    if (read.Identity.Size > limit) {
        return std::unexpected(make_error_code(FileError::TooLarge));
    }
    std::string& bytes = read.Bytes;
    std::size_t filled = 0;
    // A 1000-byte file with a limit of 4096 gives capacity and bound 1001; fread returns 1000,
    // then 0, full stays false and the loop ends with 1000 bytes. A file grown past the limit
    // stops at limit + 1 bytes.
    std::size_t capacity =
        read.Identity.Size > 0 ? static_cast<std::size_t>(read.Identity.Size) + 1 : 64 * 1024;
    errno = 0;
    // One byte past the limit at most, so that a file grown meanwhile is told apart from one that
    // just fits. The buffer is not cleared first: every byte kept was read.
    for (bool full = true; full && filled <= limit; capacity *= 2) {
        full = false;
        // limit is below capacity here, so limit + 1 fits in size_t.
        const std::size_t bound = limit < capacity ? static_cast<std::size_t>(limit) + 1 : capacity;
        // Bytes read in earlier rounds stay at the front as the string grows, and reading resumes
        // at data + filled.
        bytes.resize_and_overwrite(bound, [&](char* data, std::size_t size) {
            while (filled < size) {
                const std::size_t got = std::fread(data + filled, 1, size - filled, stream.get());
                // A read of 0 is end of file or an error, told apart by ferror after the loop;
                // full stays false, so the loop ends.
                if (got == 0) {
                    return filled;
                }
                filled += got;
            }
            full = filled <= limit;
            return filled;
        });
    }
    if (std::ferror(stream.get()) != 0) {
        return std::unexpected(LastSystemError());
    }
    if (filled > limit) {
        return std::unexpected(make_error_code(FileError::TooLarge));
    }
    return read;
}

// A 64-bit seek on both systems, where plain fseek takes a long, which is 32 bits on Windows;
// returns 0 on success.
int SeekFile(std::FILE* file, std::uint64_t position)
{
#if defined(_WIN32)
    return _fseeki64(file, static_cast<__int64>(position), SEEK_SET);
#else
    return ::fseeko(file, static_cast<off_t>(position), SEEK_SET);
#endif
}

// Appends size bytes of from, starting at offset, to the end of to, and returns false on any
// failed step. On Linux sendfile copies what it can from the given position without moving from's
// own file position; whatever it leaves after an error or a zero return is read and written in
// buffers of up to 1 MiB.
bool CopyFileRange(std::FILE* from, std::uint64_t offset, std::uint64_t size, std::FILE* to)
{
    std::uint64_t done = 0;
#if defined(__linux__)
    // Between the caches of the two files, in the kernel: copy_file_range does not cross file
    // systems, and a scratch copy is usually in memory while the archive is on a disk.
    if (std::fflush(to) != 0) {
        return false;
    }
    off_t position = static_cast<off_t>(offset);
    while (done < size) {
        const ssize_t copied =
            ::sendfile(::fileno(to), ::fileno(from), &position, static_cast<std::size_t>(size - done));
        if (copied <= 0) {
            break;
        }
        done += static_cast<std::uint64_t>(copied);
    }
    // sendfile moved the descriptor, not the stream; seeking to the end brings the stream in line,
    // so the buffered writes below append.
    if (::fseeko(to, 0, SEEK_END) != 0) {
        return false;
    }
#endif
    // Sized for what remains, up to 1 MiB; when nothing remains the vector is empty and the loop
    // does not run.
    std::vector<char> buffer(std::min<std::uint64_t>(size - done, 1 << 20));
    while (done < size) {
        const auto chunk = static_cast<std::size_t>(std::min<std::uint64_t>(buffer.size(), size - done));
        // Each chunk seeks to its own offset, so the copy starts at offset however much of from
        // was read before.
        if (SeekFile(from, offset + done) != 0 || std::fread(buffer.data(), 1, chunk, from) != chunk ||
            std::fwrite(buffer.data(), 1, chunk, to) != chunk) {
            return false;
        }
        done += chunk;
    }
    return true;
}

// Tells whether size bytes of a from offsetA equal size bytes of b from offsetB, in pieces of 8
// MiB, returning false at the first difference. On POSIX each piece is mapped from both files and
// compared in place; the first failed mapping ends that path, and the rest is read with fread and
// compared. A range past either file's end is an io_error before anything is mapped.
std::expected<bool, std::error_code> SameFileBytes(std::FILE* a, std::uint64_t offsetA, std::FILE* b,
                                                   std::uint64_t offsetB, std::uint64_t size)
{
    constexpr std::uint64_t kPiece = 8u << 20;
    std::uint64_t done = 0;
#if !defined(_WIN32)
    // Both files' cached pages compared where they are, never copied: the bytes compared are as many
    // as a whole map's, and a copy of each would cost more than the comparison.
    struct stat statA;
    struct stat statB;
    if (::fstat(::fileno(a), &statA) != 0 || ::fstat(::fileno(b), &statB) != 0) {
        return std::unexpected(LastSystemError());
    }
    // Past the end a view would fault, not fail.
    if (offsetA + size > static_cast<std::uint64_t>(statA.st_size) ||
        offsetB + size > static_cast<std::uint64_t>(statB.st_size)) {
        return std::unexpected(std::make_error_code(std::errc::io_error));
    }
    const auto page = static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
    auto map = [&](std::FILE* file, std::uint64_t start, std::uint64_t length) {
        // mmap needs an offset that is a multiple of the page size, so the start is rounded down
        // and the skew added to the length and the pointer: with 4096-byte pages, start 10000 maps
        // from 8192 with skew 1808.
        const std::uint64_t skew = start % page;
        void* view = ::mmap(nullptr, static_cast<std::size_t>(length + skew), PROT_READ, MAP_SHARED,
                            ::fileno(file), static_cast<off_t>(start - skew));
        return std::pair{view, skew};
    };
    while (done < size) {
        const std::uint64_t length = std::min(kPiece, size - done);
        const auto [viewA, skewA] = map(a, offsetA + done, length);
        // b is mapped only when a was, so after a failure each view is unmapped just when it
        // exists.
        const auto [viewB, skewB] =
            viewA == MAP_FAILED ? std::pair{MAP_FAILED, std::uint64_t{0}} : map(b, offsetB + done, length);
        const bool mapped = viewB != MAP_FAILED;
        const bool same = mapped && std::memcmp(static_cast<const char*>(viewA) + skewA,
                                                static_cast<const char*>(viewB) + skewB,
                                                static_cast<std::size_t>(length)) == 0;
        if (viewB != MAP_FAILED) {
            ::munmap(viewB, static_cast<std::size_t>(length + skewB));
        }
        if (viewA != MAP_FAILED) {
            ::munmap(viewA, static_cast<std::size_t>(length + skewA));
        }
        if (!mapped) {
            break; // what cannot be mapped is read below
        }
        if (!same) {
            return false;
        }
        done += length;
    }
#endif
    // Sized for what remains, up to 8 MiB; when the mapped pieces covered everything the buffers
    // are empty and the loop is skipped.
    std::vector<char> left(static_cast<std::size_t>(std::min(kPiece, size - done)));
    std::vector<char> right(left.size());
    while (done < size) {
        const auto length = static_cast<std::size_t>(std::min<std::uint64_t>(left.size(), size - done));
        // Cleared so that a short read at end of file, which sets no errno, is reported as EIO by
        // LastSystemError.
        errno = 0;
        if (SeekFile(a, offsetA + done) != 0 || std::fread(left.data(), 1, length, a) != length ||
            SeekFile(b, offsetB + done) != 0 || std::fread(right.data(), 1, length, b) != length) {
            return std::unexpected(LastSystemError());
        }
        if (std::memcmp(left.data(), right.data(), length) != 0) {
            return false;
        }
        done += length;
    }
    return true;
}

} // namespace verdanis
