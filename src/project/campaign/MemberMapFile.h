#pragma once

#include "project/model/ProjectError.h"

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>

namespace verdanis {

// A map of a campaign, taken out into a file of its own in the temporary folder for as long as the
// object lives, so that the single-map extraction and builder work on it unchanged. Removed when
// the object goes.
class MemberMapFile
{
public:
    // A file holding bytes (which may be empty: a file for a build to write into, of about
    // expectedSize bytes).
    static std::expected<MemberMapFile, ProjectError> Create(std::string_view bytes,
                                                             std::uint64_t expectedSize = 0);

    MemberMapFile(MemberMapFile&& other) noexcept;
    MemberMapFile& operator=(MemberMapFile&& other) noexcept;
    MemberMapFile(const MemberMapFile&) = delete;
    MemberMapFile& operator=(const MemberMapFile&) = delete;
    ~MemberMapFile();

    const std::string& Path() const { return m_path; }

private:
    explicit MemberMapFile(std::string path) : m_path(std::move(path)) {}

    std::string m_path;
};

} // namespace verdanis
