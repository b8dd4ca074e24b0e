/*
 * Dispatches one command line. RunCli takes the command name, joining "memory" with its second
 * word, and finds it in a static table that pairs each name with its syntax, help text and run
 * function. It then parses the remaining arguments with ParseCommandLine, answers --help, applies
 * --codepage for the length of the call and runs the command. Every refusal before the run goes
 * through the context's Usage, so it carries the --help hint.
 */
#include "cli/Commands.h"

#include "cli/CliMessages.h"
#include "cli/CommandFunctions.h"
#include "cli/CommandHelp.h"
#include "project/text/CodePage.h"

#include "Version.h"

#include <algorithm>
#include <array>
#include <ostream>

namespace verdanis {

namespace {

// One table row: Run receives the context and the parsed call and returns the exit code.
struct CommandDefinition
{
    const char* Name;
    CommandSyntax Syntax;
    const char* Help;
    int (*Run)(CommandContext&, const Invocation&);
};

// Every command the tool knows; a name not in this table is refused, never run as another command.
const std::vector<CommandDefinition>& CommandTable()
{
    // Built once, on first use. Each syntax is listed in the order Positionals, Flags,
    // ValueOptions, ListOptions. The memory entries' names contain a space, to match the name that
    // RunCli builds from two words.
    static const std::vector<CommandDefinition> commands{
        {"create",
         {{"PROJECT", "MAP"}, {"--force"}, {"--codepage", "--from-locale"}, {}},
         help::kCreate,
         &RunCreate},
        {"info", {{"PROJECT"}, {}, {}, {}}, help::kInfo, &RunInfo},
        {"export",
         {{"PROJECT", "FILE"},
          {"--skip-code"},
          {"--codepage", "--language", "--source-language", "--only"},
          {}},
         help::kExport,
         &RunExport},
        {"import",
         {{"PROJECT", "FILE"}, {"--partial"}, {"--codepage", "--memory"}, {}},
         help::kImport,
         &RunImport},
        {"build",
         {{"PROJECT"},
          {"--protect", "--classic-locales"},
          {"--output", "--codepage", "--memory"},
          {"--add-language"}},
         help::kBuild,
         &RunBuild},
        {"update",
         {{"OLD", "MAP", "NEW"}, {"--force"}, {"--report", "--codepage"}, {}},
         help::kUpdate,
         &RunUpdate},
        {"check", {{"PROJECT"}, {"--strict"}, {"--codepage"}, {"--add-language"}}, help::kCheck, &RunCheck},
        {"ls", {{"MAP"}, {}, {}, {}}, help::kList, &RunList},
        {"pretranslate",
         {{"PROJECT"},
          {"--mark-exact"},
          {"--language", "--source-language", "--min-score", "--memory", "--codepage"},
          {}},
         help::kPretranslate,
         &RunPretranslate},
        {"memory add",
         {{"PROJECT"}, {}, {"--language", "--source-language", "--memory", "--codepage"}, {}},
         help::kMemory,
         &RunMemoryAdd},
        {"memory import", {{"FILE"}, {}, {"--memory"}, {}}, help::kMemory, &RunMemoryImport},
        {"memory export", {{"FILE"}, {}, {"--memory"}, {}}, help::kMemory, &RunMemoryExport},
        {"memory stats", {{}, {}, {"--memory"}, {}}, help::kMemory, &RunMemoryStats},
        {"export-member",
         {{"PROJECT", "MEMBER", "MEMBER_PROJECT"}, {"--force"}, {"--map", "--codepage"}, {}},
         help::kExportMember,
         &RunExportMember},
    };
    return commands;
}

} // namespace

int RunCli(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err, bool showProgress)
{
    CommandContext context(out, err, showProgress);
    if (arguments.empty()) {
        // Called with no command, so the hint points to the tool's own --help.
        return context.Usage("no command given");
    }
    std::string name = arguments.front();
    std::size_t first = 1;
    // "memory" is a family of commands: its second word names which.
    if (name == "memory") {
        // "memory" alone is a usage error, while "memory --help" prints kMemory and succeeds. Any
        // other second word, even "-x", becomes part of the name and is refused later as an
        // unknown command.
        if (arguments.size() < 2 || arguments[1] == "--help" || arguments[1] == "-h") {
            if (arguments.size() >= 2) {
                out << help::kMemory;
                return kExitOk;
            }
            return context.Usage("memory needs one of add, import, export, stats", "memory");
        }
        // From here "memory add" is the name; first = 2 makes the parser skip both words.
        name += " " + arguments[1];
        first = 2;
    }
    // Checked only on the first word. A --help after a command's name goes to that command's own
    // help instead.
    if (name == "--help" || name == "-h" || name == "help") {
        out << help::kMain;
        return kExitOk;
    }
    if (name == "--version") {
        out << kProgram << ' ' << kVersion << '\n';
        return kExitOk;
    }
    const auto& commands = CommandTable();
    auto command = std::ranges::find_if(
        commands, [&](const CommandDefinition& definition) { return name == definition.Name; });
    if (command == commands.end()) {
        return context.Usage("unknown command \"" + name + "\"");
    }

    auto call = ParseCommandLine(name, command->Syntax,
                                 {arguments.begin() + static_cast<std::ptrdiff_t>(first), arguments.end()});
    if (!call) {
        return context.Usage(call.error(), name);
    }
    // Help is answered before --codepage is examined, so a bad code page does not block it.
    if (call->HelpRequested) {
        out << command->Help;
        return kExitOk;
    }

    // The code page is process-wide; put it back so that in-process callers see no change.
    struct CodePageScope
    {
        // Captured before --codepage is applied, and restored by the destructor on every return
        // below, including the usage error and after Run.
        CodePage Previous = AnsiCodePage();
        ~CodePageScope() { SetAnsiCodePage(Previous); }
    } codePageScope;
    if (auto codePageName = call->Value("--codepage")) {
        auto codePage = ParseCodePage(*codePageName);
        if (!codePage) {
            return context.Usage("unknown code page \"" + *codePageName + "\"", command->Name);
        }
        SetAnsiCodePage(*codePage);
    }
    // The command runs with the code page set; its exit code goes back unchanged.
    return command->Run(context, *call);
}

} // namespace verdanis
