#pragma once

#include "cli/CommandContext.h"
#include "cli/CommandLine.h"

#include <string>

namespace verdanis {

// The commands on a campaign project (*.ktc), where a command also takes a map's project. Each
// command of CommandFunctions.h hands its work here when its project (or, for create, its map) is a
// campaign's.
bool IsCampaignCall(const Invocation& call);

int RunCampaignCreate(CommandContext& context, const Invocation& call);
int RunCampaignInfo(CommandContext& context, const Invocation& call);
int RunCampaignBuild(CommandContext& context, const Invocation& call);
int RunCampaignExport(CommandContext& context, const Invocation& call);
int RunCampaignImport(CommandContext& context, const Invocation& call);
int RunCampaignCheck(CommandContext& context, const Invocation& call);
int RunCampaignUpdate(CommandContext& context, const Invocation& call);

} // namespace verdanis
