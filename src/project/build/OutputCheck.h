#pragma once

#include "project/model/ProjectError.h"

#include "archive/MpqClass.h"

#include <filesystem>
#include <span>
#include <string>

namespace verdanis {

// Reads a finished output map back before it takes its place: every file it holds must open and read
// whole, so that no build reports success for a map the game could not load. A file that the input
// map already could not read is let through, as the builder copies such files as they are; a known
// name is compared by name, the files without one by how many fail. Errors are ArchiveUpdateFailed
// with Detail "read back", naming outputFile.
std::expected<void, ProjectError> CheckOutputReadsBack(const std::filesystem::path& written,
                                                       const std::string& mapFile,
                                                       const std::string& outputFile);

// The same for an archive of maps (a campaign): its own files as a map's, and each of maps, stored in
// it, opened where it lies and read back as a map's output is, against the same map in campaignFile.
// writer: the archive whose rewrite written is, when the check is its write check: the maps' large
// files it copied unchanged are then compared with what they were copied from rather than unpacked
// again (TMpqArchive::OpenWrittenNested).
std::expected<void, ProjectError> CheckCampaignReadsBack(const std::filesystem::path& written,
                                                         const std::string& campaignFile,
                                                         const std::string& outputFile,
                                                         std::span<const std::string> maps,
                                                         const TMpqArchive* writer = nullptr);

} // namespace verdanis
