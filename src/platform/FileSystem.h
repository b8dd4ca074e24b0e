#pragma once

#include <cstdint>
#include <cstdio>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace verdanis {

// The refusals of file handling that no system error names; compared as error codes
// (error == FileError::NotRegularFile).
enum class FileError
{
    NotRegularFile = 1, // a device, a FIFO, a socket or a folder where a regular file must be
    TargetChanged,      // AtomicFile::CommitIfUnchanged: the target is no longer the file the caller read
    TargetIsInput,      // a caller's refusal to replace a file it reads from
    TooLarge            // ReadRegularFile: more bytes than the caller's limit
};
const std::error_category& FileErrorCategory();
std::error_code make_error_code(FileError error);

// File names the layers above hold as text (a project's map and output, a command-line argument) are
// UTF-8 on Windows and the name's own bytes elsewhere; these convert them to and from the system's
// path. On Windows a text that is not valid UTF-8 is read in the ANSI code page, as project files of
// earlier Windows programs hold their names. Never let std::filesystem::path convert a std::string
// by itself: on Windows it goes through the C library's character set and garbles any name outside it.
std::filesystem::path PathFromText(std::string_view text);
std::string PathToText(const std::filesystem::path& path);

// std::fopen for any file name: on Windows through the wide-character API, with "x" (fail when the
// file exists) honoured there too.
std::FILE* OpenFileStream(const std::filesystem::path& file, const char* mode);

// The path as the system's file calls take it. On Windows a path that reaches the old limit of 260
// characters becomes an absolute \\?\ path, which has no such limit; otherwise the path itself.
std::filesystem::path SystemPath(const std::filesystem::path& path);

// Whether the last part of path may name a file written on Windows. Windows refuses, or quietly
// changes, device names (CON, NUL, COM1, LPT1 ..., with any extension) and names that end in a dot
// or a space. The error is one of PathNameError.
std::error_code CheckWindowsFileName(const std::filesystem::path& path);

// Whether this system lets the user write a file of that name: CheckWindowsFileName on Windows, and
// always elsewhere, where such names are ordinary files. AtomicFile holds every save to it.
std::error_code CheckWritableName(const std::filesystem::path& path);

enum class PathNameError
{
    ReservedDeviceName = 1,
    TrailingDotOrSpace,
};
const std::error_category& PathNameCategory();
std::error_code make_error_code(PathNameError error);

// A file's creation time as the map format's neighbours know it: 100-nanosecond intervals since
// 1601-01-01 UTC. Where the file system keeps no birth time, the last-write time stands in (see
// docs/architecture.md): a map that was replaced or rewritten then counts as changed. Only a regular
// file (or a link to one) has a creation time here.
std::expected<std::uint64_t, std::error_code> FileCreationTime(const std::filesystem::path& file);

// True when the file system reports a real birth time for this existing file, rather than the
// stand-in above.
bool FileHasBirthTime(const std::filesystem::path& file);

// Converts the Unix epoch to the 1601-based count above, for tests and tools. Times before 1601
// give 0 and times past the count's end give its largest value.
std::uint64_t FileTimeFromUnixNanoseconds(std::int64_t unixNanoseconds);
std::uint64_t FileTimeFromUnixTime(std::int64_t seconds, std::uint32_t nanoseconds);

// True when both paths reach the same file: the same path spelled otherwise, a hard link or a
// symbolic link. A path that does not exist reaches no file.
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b);

// The file a path finally names when every symbolic link on the way is followed: a link's relative
// target counts from the link's folder. A path that is no link, or does not exist, is its own answer;
// a loop of links is too_many_symbolic_link_levels. Folders on the way are not resolved.
std::expected<std::filesystem::path, std::error_code> FollowSymbolicLinks(std::filesystem::path path);

// A new empty file in the user's temporary folder whose name starts with prefix; the caller owns it
// and deletes it. Fails rather than reusing an existing name.
std::expected<std::filesystem::path, std::error_code> MakeTempFile(std::string_view prefix);
// The same for a scratch copy that is read back and removed soon: in memory where the system
// offers a folder for that (/dev/shm) with room for roomNeeded bytes to spare, otherwise in the
// temporary folder.
std::expected<std::filesystem::path, std::error_code> MakeScratchFile(std::string_view prefix,
                                                                      std::uint64_t roomNeeded);

// What tells one version of a file from another without reading it: the file (device and inode,
// where the system has them), its size and its last-write time to the nanosecond. A rewrite in place
// changes the size or the time; a replacement by rename changes the inode too.
struct FileIdentity
{
    std::uint64_t Device = 0;
    std::uint64_t Inode = 0;
    std::uint64_t Size = 0;
    std::int64_t ModifiedNanoseconds = 0;
    bool operator==(const FileIdentity&) const = default;
};

// The identity of the file a path finally names (links followed), or nullopt when nothing is there.
std::expected<std::optional<FileIdentity>, std::error_code> IdentityOf(const std::filesystem::path& file);
// The identity of an open file.
std::expected<FileIdentity, std::error_code> IdentityOf(std::FILE* file);

// Opens a file for reading only when it is a regular file, without ever blocking: a FIFO is opened
// without waiting for a writer and then refused (FileError::NotRegularFile), as is a device, and a
// folder (is_a_directory). The stream is the caller's to close.
std::expected<std::FILE*, std::error_code> OpenRegularFileForReading(const std::filesystem::path& file);

// A whole regular file as read, and the identity of the file it was read from.
struct RegularFileBytes
{
    std::string Bytes;
    FileIdentity Identity; // taken from the open file before its first byte is read
};

// Reads a whole regular file, opened as OpenRegularFileForReading opens it, with at most limit bytes:
// a file that states more is refused (FileError::TooLarge) before a byte of it is read, and so is one
// that grows past the limit while it is read. The size the file states only sizes the buffer;
// reading goes on to the real end, so a file that changes meanwhile is read as it is.
std::expected<RegularFileBytes, std::error_code> ReadRegularFile(const std::filesystem::path& file,
                                                                 std::uint64_t limit);

// errno as an error code; EIO where a failed call left errno at 0.
std::error_code LastSystemError();

// Size of a regular file in bytes.
std::expected<std::uint64_t, std::error_code> FileSize(const std::filesystem::path& file);

// Moves file to position bytes from its start, past 2 GB too; 0 on success, as fseek.
int SeekFile(std::FILE* file, std::uint64_t position);

// Appends size bytes of from, from offset on, to to (in the kernel where it can); false on a short
// read or a failed write, with errno set.
bool CopyFileRange(std::FILE* from, std::uint64_t offset, std::uint64_t size, std::FILE* to);

// Whether size bytes of a, from offsetA on, are the same as size bytes of b from offsetB on: false
// at the first difference, an error when either cannot be read that far. Neither stream's position
// counts or is kept.
std::expected<bool, std::error_code> SameFileBytes(std::FILE* a, std::uint64_t offsetA, std::FILE* b,
                                                   std::uint64_t offsetB, std::uint64_t size);

// Errno-like description of the last system error, for error details.
std::string SystemMessage(const std::error_code& error);

} // namespace verdanis

template <> struct std::is_error_code_enum<verdanis::FileError> : std::true_type
{
};

template <> struct std::is_error_code_enum<verdanis::PathNameError> : std::true_type
{
};
