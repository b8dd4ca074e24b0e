#pragma once

#include "cli/CommandContext.h"
#include "cli/CommandLine.h"
#include "memory/TranslationMemory.h"

#include <expected>
#include <memory>
#include <string>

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
int RunMemoryAdd(CommandContext& context, const Invocation& call);
int RunMemoryImport(CommandContext& context, const Invocation& call);
int RunMemoryExport(CommandContext& context, const Invocation& call);
int RunMemoryStats(CommandContext& context, const Invocation& call);
int RunPretranslate(CommandContext& context, const Invocation& call);

// The translation memory for the commands that use one (MemoryCommand.cpp): the file of --memory,
// else the user's default one.
std::string MemoryFileFor(const Invocation& call);
// The memory opened; a failure has been printed and its exit code is the error.
std::expected<std::unique_ptr<TranslationMemory>, int> OpenMemory(CommandContext& context,
                                                                  const Invocation& call);
std::string DescribeMemoryError(const MemoryError& error);
int FailMemory(CommandContext& context, const MemoryError& error);
// The project's language pair: --language and --source-language, else what the memory recorded for
// it; a pair given is recorded. Without a target language a usage error has been printed.
std::expected<LanguagePair, int> ProjectLanguagePair(CommandContext& context, const Invocation& call,
                                                     TranslationMemory& memory, const std::string& project,
                                                     const std::string& command);
// After import and build: the project's marked translations into the memory, when the memory knows the
// project's language. The memory is a help: a failure is a warning and the command goes on.
void FillMemoryFrom(CommandContext& context, const Invocation& call, const TKtrProject& project);

} // namespace verdanis
