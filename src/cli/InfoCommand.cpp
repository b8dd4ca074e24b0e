/*
 * Prints a summary of one map's project, or hands a campaign call to the campaign info. The
 * summary gives the project's files, the map's size, the build count and the string counts, then
 * the languages the map carries when the map can be read.
 */
#include "cli/CampaignCommands.h"
#include "cli/CliMessages.h"
#include "cli/CommandFunctions.h"
#include "platform/FileSystem.h"
#include "project/build/MapLanguages.h"

namespace verdanis {

int RunInfo(CommandContext& context, const Invocation& call)
{
    if (IsCampaignCall(call)) {
        return RunCampaignInfo(context, call);
    }
    auto project = context.Open(call.Positionals[0]);
    if (!project) {
        return project.error();
    }
    const TKtrProject& p = **project;
    // A map whose size cannot be read shows as 0 Bytes instead of failing the command.
    const auto size = FileSize(PathFromText(p.MapFile));
    context.Out() << "Project:  " << Absolute(p.ProjectFile) << '\n'
                  << "Map:      " << p.MapFile << '\n'
                  << "Output:   " << p.OutputFile << '\n'
                  << "Map size: " << GroupDigits(size ? *size : 0) << " Bytes\n"
                  << "Builds:   " << p.BuildCount << '\n'
                  << "Strings:  " << CountsText(p) << '\n';
    // Only a map that can be read tells its languages; info shows what it can of a project whose map
    // is gone.
    if (auto languages = ReadMapLanguages(p.MapFile); languages && !languages->empty()) {
        context.Out() << "Languages:";
        for (const MapLanguage& language : *languages) {
            // Each language shows where it was found: "_Locales, locale id" when both flags are
            // set, otherwise the one that is set; "locale id" is also printed when neither flag is
            // set.
            context.Out() << ' ' << language.Locale << " ("
                          << (language.InLocalesFolder && language.LocaleTagged ? "_Locales, locale id"
                              : language.InLocalesFolder                        ? "_Locales"
                                                                                : "locale id")
                          << ')';
        }
        context.Out() << '\n';
    }
    return kExitOk;
}

} // namespace verdanis
