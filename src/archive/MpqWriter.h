#pragma once

#include "MpqClass.h"
#include "MpqModel.h"

#include <expected>

namespace verdanis {

// Writes the archive that the model describes over the model's file, in one pass: the bytes before
// the archive, every kept block as stored, the added files compressed, new tables. The new archive
// is written beside the old one and renamed into place, so a failure leaves the old one as it was.
// The model's file must not be held open by anyone else while this runs.
std::expected<void, ArchiveError> WriteMpqArchive(const MpqModel& model, TCompactCallback callback,
                                                  void* userData);

} // namespace verdanis
