/*
 * Runs the pretranslate command. It checks the options, then opens the project, the memory and the
 * language pair. It plans fills for the project's untranslated entries from the memory and applies
 * them. The progress display is ended before the plan's result is looked at. The project is saved
 * only when at least one entry was applied. The memory units the plan drew on are then touched,
 * and a failure there is only a warning before the counts are printed.
 */
#include "cli/CliMessages.h"
#include "cli/CommandFunctions.h"
#include "memory/MemoryProject.h"

#include <charconv>

namespace verdanis {

int RunPretranslate(CommandContext& context, const Invocation& call)
{
    PretranslateOptions options;
    if (auto minScore = call.Value("--min-score")) {
        int score = 0;
        const auto [end, error] =
            std::from_chars(minScore->data(), minScore->data() + minScore->size(), score);
        // The whole text must be the number: "50x" parses 50 but leaves end short of the size, so
        // it is refused, as are 0 and 101.
        if (error != std::errc() || end != minScore->data() + minScore->size() || score < 1 || score > 100) {
            return context.Usage("--min-score takes a number from 1 to 100, not \"" + *minScore + "\"",
                                 "pretranslate");
        }
        options.MinScore = score;
    }
    options.MarkExact = call.Has("--mark-exact");

    auto opened = context.Open(call.Positionals[0]);
    if (!opened) {
        return opened.error();
    }
    TKtrProject& project = **opened;
    auto memory = OpenMemory(context, call);
    if (!memory) {
        return memory.error();
    }
    auto languages =
        ProjectLanguagePair(context, call, **memory, Absolute(project.ProjectFile), "pretranslate");
    if (!languages) {
        return languages.error();
    }
    options.TargetLanguage = languages->Target;

    auto plan =
        PlanPretranslation(**memory, UntranslatedEntries(project), options, context.Progress("Filling"));
    // Ended whether or not planning succeeded, so the progress is over before any message or
    // result is written.
    context.EndProgress();
    if (!plan) {
        return FailMemory(context, plan.error());
    }
    const std::int32_t applied = ApplyPretranslation(project, *plan, options);
    // With nothing applied the project file is left as it was.
    if (applied > 0) {
        if (auto saved = project.SaveToFile(); !saved) {
            return context.Fail(saved.error());
        }
    }
    // Every unit the plan drew on is touched, one id per change, duplicates included.
    std::vector<std::int64_t> used;
    for (const FillChange& change : plan->Changes) {
        used.push_back(change.Unit);
    }
    if (auto touched = (**memory).Touch(used); !touched) {
        context.Err() << kProgram << ": warning: " << DescribeMemoryError(touched.error()) << '\n';
    }
    context.Out() << "Filled " << applied << " entries from " << (*memory)->File().string() << " ("
                  << options.TargetLanguage << "): exact " << plan->Exact
                  << (options.MarkExact ? " (marked)" : "") << ", adapted " << plan->Adapted << ", similar "
                  << plan->Similar << '\n'
                  << CountsText(project) << '\n';
    return kExitOk;
}

} // namespace verdanis
