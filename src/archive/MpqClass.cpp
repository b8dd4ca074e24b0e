#include "MpqClass.h"

// Placeholder until the archive layer lands: every operation fails.
namespace verdanis {

struct TMpqArchive::Impl
{
    std::string folder;
    ArchiveError error;
};

TMpqArchive::TMpqArchive() : m_impl(std::make_unique<Impl>()) {}
TMpqArchive::~TMpqArchive() = default;
void TMpqArchive::SetFolder(std::string_view folder) { m_impl->folder = folder; }
const std::string& TMpqArchive::Folder() const { return m_impl->folder; }
bool TMpqArchive::OpenArchive(const std::string&, bool, bool) { return false; }
bool TMpqArchive::OpenFile(std::string_view) { return false; }
bool TMpqArchive::OpenFileByIndex(std::int32_t) { return false; }
std::uint32_t TMpqArchive::GetFileInfo(std::uint32_t) { return 0; }
bool TMpqArchive::Read(void*, std::int32_t, std::uint32_t& bytesRead) { bytesRead = 0; return false; }
bool TMpqArchive::CloseFile() { return false; }
int TMpqArchive::AddFile(const std::string&, std::string_view, std::uint32_t) { return 0; }
bool TMpqArchive::RemoveFile(std::string_view) { return false; }
bool TMpqArchive::RenameFile(std::string_view, std::string_view) { return false; }
bool TMpqArchive::Compact(TCompactCallback, void*) { return false; }
bool TMpqArchive::CloseArchive() { return true; }
bool TMpqArchive::IsArchiveOpen() const { return false; }
bool TMpqArchive::IsFileOpen() const { return false; }
const ArchiveError& TMpqArchive::LastError() const { return m_impl->error; }

} // namespace verdanis
