#include "project/KtrProject.h"

#include "archive/MpqClass.h"
#include "project/BuildSupport.h"
#include "project/MapTextFiles.h"
#include "project/ScriptLiterals.h"
#include "project/TriggerStrings.h"

namespace verdanis {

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
        auto bytes = ReadFirstMapFile(archive, MapFile, names);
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
