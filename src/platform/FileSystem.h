#pragma once

#include <cstdint>
#include <cstdio>
#include <expected>
#include <filesystem>
#include <string>
#include <system_error>

namespace verdanis {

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

// Size of a regular file in bytes.
std::expected<std::uint64_t, std::error_code> FileSize(const std::filesystem::path& file);

// Moves file to position bytes from its start, past 2 GB too; 0 on success, as fseek.
int SeekFile(std::FILE* file, std::uint64_t position);

// Errno-like description of the last system error, for error details.
std::string SystemMessage(const std::error_code& error);

} // namespace verdanis
