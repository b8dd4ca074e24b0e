#pragma once

#include "project/campaign/CampaignProject.h"

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>
#include <system_error>

namespace verdanis {

// The campaign project file (*.ktc), laid out in docs/campaigns.md: a magic and a version, the
// campaign's fields, each member's kind, name, title and lists (the lists in the .ktr layout), and a
// CRC-32 of everything before it.
namespace campaign_file {

inline constexpr std::string_view kMagic = "VKTC";
inline constexpr std::uint32_t kVersion = 1;

// The file's bytes. A text or list too large for a 32-bit length is value_too_large.
std::expected<std::string, std::error_code> Write(const CampaignProject& project,
                                                  std::uint64_t campaignCreationTime);

// Reads into project (new and empty) and returns the stored creation time. Trusts nothing: every
// count and length is weighed against the bytes left, a wrong checksum or trailing bytes are refused,
// and the error names where the file stopped making sense. project is untouched by a refusal.
std::expected<std::uint64_t, std::string> Read(std::string_view bytes, CampaignProject& project);

std::uint32_t Crc32(std::string_view bytes);

} // namespace campaign_file
} // namespace verdanis
