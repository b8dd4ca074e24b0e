#include "platform/AtomicFile.h"

#include "platform/FileSystem.h"
#include "platform/WriteAllowance.h"

#include <algorithm>
#include <cerrno>
#include <random>
#include <utility>
#include <vector>

#if defined(_WIN32)
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif
#if defined(__linux__)
#include <sys/sendfile.h>
#endif

namespace verdanis {
namespace {

std::filesystem::path TempNameBeside(const std::filesystem::path& target)
{
    static thread_local std::mt19937_64 random{std::random_device{}()};
    static constexpr char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string suffix = ".tmp-";
    for (int i = 0; i < 10; ++i) {
        suffix += digits[random() % 36];
    }
    std::filesystem::path temp = target;
    temp += suffix;
    return temp;
}

bool SyncToDisk(std::FILE* file)
{
#if defined(_WIN32)
    const auto handle = reinterpret_cast<HANDLE>(::_get_osfhandle(::_fileno(file)));
    if (handle == INVALID_HANDLE_VALUE || !::FlushFileBuffers(handle)) {
        errno = EIO;
        return false;
    }
    return true;
#else
    return ::fsync(::fileno(file)) == 0;
#endif
}

// The replacement takes the old file's permission bits, so a save does not quietly widen or narrow
// who may read the file. A new file gets the usual ones.
void KeepPermissionsOf(const std::filesystem::path& target, const std::filesystem::path& temp)
{
    std::error_code error;
    auto status = std::filesystem::status(target, error);
    if (!error && std::filesystem::is_regular_file(status)) {
        std::filesystem::permissions(temp, status.permissions(), error);
    }
}

// Makes the rename itself durable: without it a crash soon after a save may bring back the old
// name's contents on some file systems.
void SyncFolderOf(const std::filesystem::path& target)
{
#if !defined(_WIN32)
    std::filesystem::path folder = target.parent_path();
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#else
    (void)target;
#endif
}

// A device, a FIFO or a folder at the target would be replaced by a plain file, or block the write.
std::error_code RefuseAnyButARegularFile(const std::filesystem::path& target)
{
    std::error_code error;
    const auto status = std::filesystem::status(SystemPath(target), error);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        return FileError::NotRegularFile;
    }
    return {};
}

// Puts the complete temporary file in the target's place in one step, as rename does elsewhere.
std::error_code ReplaceWith(const std::filesystem::path& temp, const std::filesystem::path& target)
{
#if defined(_WIN32)
    const std::filesystem::path from = SystemPath(temp);
    const std::filesystem::path to = SystemPath(target);
    if (::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return {};
    }
    DWORD error = ::GetLastError();
    if (error == ERROR_ACCESS_DENIED) {
        // Windows says "access denied" too when another program holds the target open without
        // letting others replace it: tell that apart, since waiting for it is the remedy.
        HANDLE probe =
            ::CreateFileW(to.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (probe == INVALID_HANDLE_VALUE) {
            if (::GetLastError() == ERROR_SHARING_VIOLATION) {
                error = ERROR_SHARING_VIOLATION;
            }
        } else {
            ::CloseHandle(probe);
        }
    }
    return {static_cast<int>(error), std::system_category()};
#else
    std::error_code error;
    std::filesystem::rename(temp, target, error);
    return error;
#endif
}

} // namespace

std::expected<AtomicFile, std::error_code> AtomicFile::Create(const std::filesystem::path& path)
{
    // Through a symbolic link the file it finally names changes; the link stays a link.
    auto resolved = FollowSymbolicLinks(path);
    if (!resolved) {
        return std::unexpected(resolved.error());
    }
    const std::filesystem::path& target = *resolved;
    if (std::error_code badName = CheckWritableName(target)) {
        return std::unexpected(badName);
    }
    if (std::error_code refused = RefuseAnyButARegularFile(target)) {
        return std::unexpected(refused);
    }
    for (int attempt = 0; attempt < 16; ++attempt) {
        std::filesystem::path temp = TempNameBeside(target);
        errno = 0;
        // "x": never take over a file that happens to exist under the chosen name.
        if (std::FILE* file = OpenFileStream(temp, "wbx")) {
            KeepPermissionsOf(target, temp);
            return AtomicFile(target, std::move(temp), file);
        }
        if (errno != EEXIST) {
            return std::unexpected(LastSystemError());
        }
    }
    return std::unexpected(std::make_error_code(std::errc::file_exists));
}

AtomicFile::AtomicFile(std::filesystem::path target, std::filesystem::path tempPath, std::FILE* file)
    : m_target(std::move(target)), m_tempPath(std::move(tempPath)), m_file(file)
{
}

AtomicFile::AtomicFile(AtomicFile&& other) noexcept
    : m_target(std::move(other.m_target)), m_tempPath(std::move(other.m_tempPath)),
      m_file(std::exchange(other.m_file, nullptr)), m_failed(other.m_failed), m_closed(other.m_closed)
{
    other.m_tempPath.clear();
}

AtomicFile& AtomicFile::operator=(AtomicFile&& other) noexcept
{
    if (this != &other) {
        Discard();
        m_target = std::move(other.m_target);
        m_tempPath = std::move(other.m_tempPath);
        other.m_tempPath.clear();
        m_file = std::exchange(other.m_file, nullptr);
        m_failed = other.m_failed;
        m_closed = other.m_closed;
    }
    return *this;
}

AtomicFile::~AtomicFile()
{
    Discard();
}

void AtomicFile::Discard() noexcept
{
    if (m_file != nullptr) {
        std::fclose(m_file);
        m_file = nullptr;
    }
    if (!m_tempPath.empty()) {
        std::error_code ignored;
        std::filesystem::remove(SystemPath(m_tempPath), ignored);
        m_tempPath.clear();
    }
}

std::expected<void, std::error_code> AtomicFile::Write(std::string_view bytes)
{
    return Write(bytes.data(), bytes.size());
}

std::expected<void, std::error_code> AtomicFile::Write(const void* data, std::size_t size)
{
    if (m_file == nullptr || m_failed || m_closed) {
        return std::unexpected(std::make_error_code(std::errc::bad_file_descriptor));
    }
    if (size == 0) {
        return {};
    }
    const auto allowed = static_cast<std::size_t>(AllowedWriteBytes(size));
    errno = 0;
    std::size_t written = std::fwrite(data, 1, allowed, m_file);
    if (written != size) {
        m_failed = true;
        return std::unexpected(written != allowed ? LastSystemError()
                                                  : std::make_error_code(std::errc::no_space_on_device));
    }
    return {};
}

std::expected<void, std::error_code> AtomicFile::WriteFrom(std::FILE* source, std::uint64_t offset,
                                                           std::uint64_t size)
{
    if (m_file == nullptr || m_failed || m_closed || source == nullptr) {
        return std::unexpected(std::make_error_code(std::errc::bad_file_descriptor));
    }
    const std::uint64_t allowed = AllowedWriteBytes(size);
    std::uint64_t done = 0;
#if defined(__linux__)
    // The kernel copies between the two files' caches; the stream's buffer must be out first.
    if (std::fflush(m_file) != 0) {
        m_failed = true;
        return std::unexpected(LastSystemError());
    }
    loff_t from = static_cast<loff_t>(offset);
    while (done < allowed) {
        errno = 0;
        const ssize_t copied = ::copy_file_range(::fileno(source), &from, ::fileno(m_file), nullptr,
                                                 static_cast<std::size_t>(allowed - done), 0);
        if (copied <= 0) {
            break; // not supported between these files, or the source ends: the ways below
        }
        done += static_cast<std::uint64_t>(copied);
    }
    // copy_file_range stays within one file system; sendfile copies in the kernel across them (a
    // scratch file in memory into a file on a disk).
    while (done < allowed) {
        off_t position = static_cast<off_t>(offset + done);
        errno = 0;
        const ssize_t copied = ::sendfile(::fileno(m_file), ::fileno(source), &position,
                                          static_cast<std::size_t>(allowed - done));
        if (copied <= 0) {
            break;
        }
        done += static_cast<std::uint64_t>(copied);
    }
    if (::fseeko(m_file, 0, SEEK_END) != 0) {
        m_failed = true;
        return std::unexpected(LastSystemError());
    }
#endif
    std::vector<char> buffer(std::min<std::uint64_t>(allowed - done, 1 << 20));
    while (done < allowed) {
        const auto chunk = static_cast<std::size_t>(std::min<std::uint64_t>(buffer.size(), allowed - done));
        errno = 0;
        if (SeekFile(source, offset + done) != 0 || std::fread(buffer.data(), 1, chunk, source) != chunk) {
            m_failed = true;
            return std::unexpected(LastSystemError());
        }
        if (std::fwrite(buffer.data(), 1, chunk, m_file) != chunk) {
            m_failed = true;
            return std::unexpected(LastSystemError());
        }
        done += chunk;
    }
    if (allowed != size) {
        m_failed = true;
        return std::unexpected(std::make_error_code(std::errc::no_space_on_device));
    }
    return {};
}

std::expected<void, std::error_code> AtomicFile::Close()
{
    if (m_closed) {
        return {};
    }
    if (m_file == nullptr || m_failed) {
        Discard();
        return std::unexpected(std::make_error_code(std::errc::io_error));
    }
    errno = 0;
#if defined(__linux__)
    // The disk starts on the new file now and is waited for only by Commit, so a caller that reads
    // the file back meanwhile is not kept waiting twice. The file stays open until then, so that the
    // sync reports a write error the disk meets in between.
    if (std::fflush(m_file) != 0) {
        const std::error_code error = LastSystemError();
        Discard();
        return std::unexpected(error);
    }
    ::sync_file_range(::fileno(m_file), 0, 0, SYNC_FILE_RANGE_WRITE);
    m_closed = true;
    return {};
#else
    bool flushed = std::fflush(m_file) == 0 && SyncToDisk(m_file);
    std::error_code flushError = flushed ? std::error_code{} : LastSystemError();
    bool closed = std::fclose(m_file) == 0;
    m_file = nullptr;
    if (!flushed || !closed) {
        Discard();
        return std::unexpected(flushed ? LastSystemError() : flushError);
    }
    m_closed = true;
    return {};
#endif
}

std::expected<void, std::error_code> AtomicFile::Finish()
{
    if (auto closed = Close(); !closed) {
        return closed;
    }
    if (m_file == nullptr) {
        return {};
    }
    errno = 0;
    const bool synced = SyncToDisk(m_file);
    const std::error_code syncError = synced ? std::error_code{} : LastSystemError();
    const bool closed = std::fclose(m_file) == 0;
    m_file = nullptr;
    if (!synced || !closed) {
        Discard();
        return std::unexpected(synced ? LastSystemError() : syncError);
    }
    return {};
}

std::expected<void, std::error_code> AtomicFile::Commit()
{
    if (auto closed = Finish(); !closed) {
        return closed;
    }
    if (std::error_code renameError = ReplaceWith(m_tempPath, m_target)) {
        Discard();
        return std::unexpected(renameError);
    }
    m_tempPath.clear();
    SyncFolderOf(m_target);
    return {};
}

std::expected<void, std::error_code>
AtomicFile::CommitIfUnchanged(const std::optional<FileIdentity>& expected)
{
    if (auto closed = Finish(); !closed) {
        return closed;
    }
    auto changed = [this]() {
        Discard();
        return std::unexpected(std::error_code(FileError::TargetChanged));
    };
#if defined(_WIN32)
    auto now = IdentityOf(m_target);
    if (!now || *now != expected) {
        return changed();
    }
    return Commit();
#else
    if (!expected) {
        // Nothing was there: the new file takes the name only while that is still so.
        if (::renameat2(AT_FDCWD, m_tempPath.c_str(), AT_FDCWD, m_target.c_str(), RENAME_NOREPLACE) != 0) {
            if (errno == EEXIST) {
                return changed();
            }
            if (errno != EINVAL && errno != ENOSYS) {
                const std::error_code error = LastSystemError();
                Discard();
                return std::unexpected(error);
            }
            // A file system without the flag: the plain check, then the rename.
            auto now = IdentityOf(m_target);
            if (!now || now->has_value()) {
                return changed();
            }
            return Commit();
        }
        m_tempPath.clear();
        SyncFolderOf(m_target);
        return {};
    }
    // The lock is on the version there now. A second writer that waited for it finds, once it has
    // it, that the name leads to the first writer's new file, not to the one it locked.
    const int fd = ::open(m_target.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        return changed();
    }
    struct Unlock
    {
        int Fd;
        ~Unlock()
        {
            ::flock(Fd, LOCK_UN);
            ::close(Fd);
        }
    } unlock{fd};
    if (::flock(fd, LOCK_EX) != 0) {
        const std::error_code error = LastSystemError();
        Discard();
        return std::unexpected(error);
    }
    struct stat locked
    {
    };
    struct stat named
    {
    };
    if (::fstat(fd, &locked) != 0 || ::stat(m_target.c_str(), &named) != 0 || locked.st_dev != named.st_dev ||
        locked.st_ino != named.st_ino) {
        return changed();
    }
    auto now = IdentityOf(m_target);
    if (!now || *now != expected) {
        return changed();
    }
    return Commit();
#endif
}

} // namespace verdanis
