#pragma once

#include "MpqClass.h"
#include "MpqModel.h"

#include <expected>

namespace verdanis {

// Writes the archive that the model describes over the model's file, in one pass: the bytes before
// the archive, every kept block as stored, the added files compressed, new tables. The new archive
// is written beside the old one and renamed into place, so a failure leaves the old one as it was.
// storm is the StormLib handle of the opened archive, asked only for keys it alone can find.
std::expected<void, ArchiveError> WriteMpqArchive(const MpqModel& model, void* storm,
                                                  TCompactCallback callback, void* userData);

} // namespace verdanis
