#pragma once

#include "cli/CommandContext.h"
#include "cli/CommandLine.h"

namespace verdanis {

// One function per command of verdanis-cli, each in its own file. The arguments have been checked
// against the command's syntax and the code page is set; each returns an ExitCode.
int RunCreate(CommandContext& context, const Invocation& call);
int RunInfo(CommandContext& context, const Invocation& call);
int RunExport(CommandContext& context, const Invocation& call);
int RunImport(CommandContext& context, const Invocation& call);
int RunBuild(CommandContext& context, const Invocation& call);
int RunList(CommandContext& context, const Invocation& call);
// Writes one map of a campaign project out as a map and a stand-alone project of it.
int RunExportMember(CommandContext& context, const Invocation& call);
int RunUpdate(CommandContext& context, const Invocation& call);
// Exits kExitFindings when there is an error, or with --strict a warning too.
int RunCheck(CommandContext& context, const Invocation& call);

} // namespace verdanis
