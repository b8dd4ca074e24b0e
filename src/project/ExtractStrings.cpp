#include "project/KtrProject.h"

#include "archive/MpqClass.h"
#include "project/BuildSupport.h"
#include "project/ScriptLiterals.h"
#include "project/TriggerStrings.h"

#include <optional>

namespace verdanis {
namespace {

// The first of names that the map holds, whole. No such file is normal; a file that is there but
// cannot be read whole is an error: a short read would give a project (and later a build) made from
// part of the file.
std::expected<std::optional<std::string>, ProjectError>
ReadFirst(TMpqArchive& archive, const std::string& mapFile, std::initializer_list<std::string_view> names)
{
    for (std::string_view name : names) {
        auto bytes = archive.ReadWholeFile(name);
        if (bytes) {
            return std::optional<std::string>(std::move(*bytes));
        }
        if (bytes.error().Code != ArchiveErrorCode::FileNotFound) {
            return std::unexpected(ProjectError{ProjectErrorCode::MapFileUnreadable, mapFile,
                                                bytes.error().System, std::string(name)});
        }
    }
    return std::optional<std::string>{};
}

} // namespace

std::expected<void, ProjectError> TKtrProject::ExtractStrings(const TProgressProc& progress)
{
    TMpqArchive archive;
    archive.SetFolder("");
    if (!archive.OpenArchive(MapFile, true)) {
        return std::unexpected(MapOpenFailure(archive, MapFile));
    }

    // Trigger strings first, then the script: the lists and the progress bar run in that order.
    auto extract = [&](std::initializer_list<std::string_view> names,
                       void (*parse)(std::string_view, TKtrProject&,
                                     const TProgressProc&)) -> std::expected<void, ProjectError> {
        auto bytes = ReadFirst(archive, MapFile, names);
        if (!bytes) {
            return std::unexpected(bytes.error());
        }
        if (*bytes) {
            parse(**bytes, *this, progress);
        }
        return {};
    };

    auto result = extract({"war3map.wts"}, &ExtractTriggerStrings);
    if (result) {
        result = extract({"war3map.j", "scripts\\war3map.j"}, &ExtractScriptLiterals);
    }
    archive.CloseArchive();
    return result;
}

} // namespace verdanis
