#include "cli/CampaignCommands.h"
#include "cli/CliMessages.h"
#include "cli/CommandFunctions.h"
#include "platform/FileSystem.h"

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
    const auto size = FileSize(PathFromText(p.MapFile));
    context.Out() << "Project:  " << Absolute(p.ProjectFile) << '\n'
                  << "Map:      " << p.MapFile << '\n'
                  << "Output:   " << p.OutputFile << '\n'
                  << "Map size: " << GroupDigits(size ? *size : 0) << " Bytes\n"
                  << "Builds:   " << p.BuildCount << '\n'
                  << "Strings:  " << CountsText(p) << '\n';
    return kExitOk;
}

} // namespace verdanis
