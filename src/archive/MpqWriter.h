#pragma once

#include "archive/MpqClass.h"
#include "archive/MpqModel.h"

#include <expected>
#include <vector>

namespace verdanis {

// Writes the archive that the model describes to destination (the model's own file when that is
// where it goes), in one pass: the bytes before the archive, every kept block as stored, the added
// files compressed, new tables. The new archive is written beside destination and renamed into
// place, so a failure leaves whatever was there as it was. The model's file is only read; it must
// not be held open by anyone else when it is the destination. check, when given, sees the new
// archive complete and closed before the rename, and may still refuse it.
std::expected<void, ArchiveError> WriteMpqArchive(const MpqModel& model,
                                                  const std::filesystem::path& destination,
                                                  TCompactCallback callback, void* userData,
                                                  const TWriteCheck& check = {});

// The model laid out as WriteMpqArchive would write it, for writing inside another archive's rewrite
// (MpqNestedArchive::Plan). The plan reads the model when written: the model must outlive it,
// unchanged.
std::expected<std::shared_ptr<MpqArchivePlan>, ArchiveError> PlanMpqArchive(const MpqModel& model);

// The bytes the planned archive takes, the bytes before the archive included.
std::uint64_t PlannedSize(const MpqArchivePlan& plan);

// A stretch of the planned archive that is a copy of its model's file as it is: where it goes (from
// the start of the archive's bytes, those before the archive included) and where it comes from.
struct MpqCopiedStretch
{
    std::uint64_t Offset = 0;
    std::uint64_t Size = 0;
    std::uint64_t SourceOffset = 0;
};

// The stored files the plan copies unchanged from its model's file (PlannedSource), in the order
// written; a file re-encrypted on the way is not one of them.
std::vector<MpqCopiedStretch> PlannedCopies(const MpqArchivePlan& plan);
const std::filesystem::path& PlannedSource(const MpqArchivePlan& plan);

} // namespace verdanis
