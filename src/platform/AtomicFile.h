#pragma once

#include "platform/FileSystem.h"

#include <cstdint>
#include <cstdio>
#include <expected>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

namespace verdanis {

// A file the user cares about is written beside its target and renamed into place only once it is
// complete and on disk, so a crash, a full disk or a failed write never leaves half a file where a
// whole one was. Until Commit succeeds the target is untouched; an uncommitted file is removed.
// A path that is a symbolic link (or a chain of them) is written at the file it finally names, so the
// link survives the save; the replacement keeps that file's permission bits.
// Only a regular file is ever replaced: a target that exists and is anything else is refused by
// Create (NotRegularFile), so no writer can turn a device or a FIFO into a file.
// Every write first asks AllowedWriteBytes (WriteAllowance.h), the seam the tests' fault injection
// uses; a refused byte fails the write as a full disk would.
class AtomicFile
{
public:
    static std::expected<AtomicFile, std::error_code> Create(const std::filesystem::path& path);

    AtomicFile(AtomicFile&& other) noexcept;
    AtomicFile& operator=(AtomicFile&& other) noexcept;
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;
    ~AtomicFile();

    std::expected<void, std::error_code> Write(std::string_view bytes);
    std::expected<void, std::error_code> Write(const void* data, std::size_t size);
    // Appends size bytes of source from offset on, as Write would (and counted alike by
    // the tests' fault injection); where the system can, it copies them without passing them through here.
    std::expected<void, std::error_code> WriteFrom(std::FILE* source, std::uint64_t offset,
                                                   std::uint64_t size);
    // Ends the writing without touching the target, so that the new file can be read back before it
    // takes the target's place: its bytes are flushed and the disk set to work on them; where the
    // system allows (Linux) the wait for the disk is left to Commit. Commit does this itself when it
    // was not done.
    std::expected<void, std::error_code> Close();
    // Flushes, syncs and renames over the target. After a failure the target is as it was.
    std::expected<void, std::error_code> Commit();
    // As Commit, but only while the target is still the file the caller read (expected), or, with
    // nullopt, while there is still no file there; otherwise TargetChanged and the target is as it
    // was. The target is locked (advisory) from the comparison to the rename, so two writers that
    // both use this cannot both replace the same version.
    std::expected<void, std::error_code> CommitIfUnchanged(const std::optional<FileIdentity>& expected);

    const std::filesystem::path& TempPath() const { return m_tempPath; }
    // The file Commit replaces: the given path with its symbolic links followed.
    const std::filesystem::path& Target() const { return m_target; }

private:
    AtomicFile(std::filesystem::path target, std::filesystem::path tempPath, std::FILE* file);
    void Discard() noexcept;
    // Close, then the wait for the disk and the last close.
    std::expected<void, std::error_code> Finish();

    std::filesystem::path m_target;
    std::filesystem::path m_tempPath;
    std::FILE* m_file = nullptr;
    bool m_failed = false;
    bool m_closed = false;
};

} // namespace verdanis
