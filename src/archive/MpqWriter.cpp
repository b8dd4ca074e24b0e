#include "MpqWriter.h"

namespace verdanis {

std::expected<void, ArchiveError> WriteMpqArchive(const MpqModel&, void*, TCompactCallback, void*)
{
    return std::unexpected(ArchiveError{ArchiveErrorCode::WriteFailed, {}, "writing is not available yet"});
}

} // namespace verdanis
