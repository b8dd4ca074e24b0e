/*
 * Holds a campaign map's bytes in a scratch file and owns that file's path for the object's
 * lifetime. Create builds the object before writing, so any failed write returns early and the
 * destructor removes the half-written file. Moves hand the path over and clear the source, so
 * exactly one object removes each file, either in the destructor or when a move-assignment
 * overwrites it.
 */
#include "project/campaign/MemberMapFile.h"

#include "platform/FileSystem.h"
#include "project/model/WriteFailure.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>

namespace verdanis {

std::expected<MemberMapFile, ProjectError> MemberMapFile::Create(std::string_view bytes,
                                                                 std::uint64_t expectedSize)
{
    // Room is asked for the larger size: empty bytes with expectedSize 5000 give 5000, and 300
    // bytes with expectedSize 0 give 300.
    auto path = MakeScratchFile("ktc", std::max<std::uint64_t>(bytes.size(), expectedSize));
    if (!path) {
        return std::unexpected(
            WriteFailure(path.error(), ProjectErrorCode::WriteFailed, "", "temporary file"));
    }
    // Built before writing so every failing return below removes the file through the destructor.
    MemberMapFile file(PathToText(*path));
    // A scratch copy: it is read back at once and removed, so it is not synced to the disk.
    errno = 0;
    std::FILE* out = OpenFileStream(PathFromText(file.m_path), "wb");
    bool ok = out != nullptr;
    if (ok && !bytes.empty()) {
        ok = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    }
    if (out != nullptr) {
        // fclose runs first, so the stream is closed even after a failed write, and a failed close
        // also fails the write.
        ok = std::fclose(out) == 0 && ok;
    }
    if (!ok) {
        const std::error_code error(errno != 0 ? errno : EIO, std::generic_category());
        return std::unexpected(
            WriteFailure(error, ProjectErrorCode::WriteFailed, file.m_path, "temporary file"));
    }
    return file;
}

MemberMapFile::MemberMapFile(MemberMapFile&& other) noexcept : m_path(std::move(other.m_path))
{
    // An empty path tells the destructor of the moved-from object to remove nothing.
    other.m_path.clear();
}

MemberMapFile& MemberMapFile::operator=(MemberMapFile&& other) noexcept
{
    if (this != &other) {
        // The file this object owns is removed before the other's path is taken; a removal failure
        // is ignored.
        if (!m_path.empty()) {
            std::error_code ignored;
            std::filesystem::remove(PathFromText(m_path), ignored);
        }
        m_path = std::move(other.m_path);
        other.m_path.clear();
    }
    return *this;
}

MemberMapFile::~MemberMapFile()
{
    if (!m_path.empty()) {
        std::error_code ignored;
        std::filesystem::remove(PathFromText(m_path), ignored);
    }
}

} // namespace verdanis
