/*
 * Splits one command's arguments into positionals, flags, single values and repeated list values,
 * using the command's CommandSyntax. It reads left to right in one pass. It stops at the first
 * unknown option, a missing value or --help, and checks the number of positionals last.
 */
#include "cli/CommandLine.h"

namespace verdanis {

std::expected<Invocation, std::string> ParseCommandLine(const std::string& command,
                                                        const CommandSyntax& syntax,
                                                        const std::vector<std::string>& arguments)
{
    Invocation call;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string argument = arguments[i];
        // A lone "-", and anything that does not start with '-', is a positional; after "--" every
        // argument is one.
        if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
            call.Positionals.push_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        // Returns at once, so later unknown options and a wrong positional count go unreported; an
        // error earlier in the list still wins.
        if (argument == "--help" || argument == "-h") {
            call.HelpRequested = true;
            return call;
        }
        std::optional<std::string> inlineValue;
        // Splits at the first '=': "--only=a=b" gives "--only" with value "a=b".
        if (const auto equals = argument.find('='); equals != std::string::npos) {
            inlineValue = argument.substr(equals + 1);
            argument.resize(equals);
        }
        if (syntax.ValueOptions.contains(argument) || syntax.ListOptions.contains(argument)) {
            if (!inlineValue && i + 1 >= arguments.size()) {
                return std::unexpected(argument + " needs a value");
            }
            // The next argument is taken whatever it looks like, so "--language -x" gives the
            // value "-x".
            std::string value = inlineValue ? *inlineValue : arguments[++i];
            if (syntax.ListOptions.contains(argument)) {
                call.Lists[argument].push_back(std::move(value));
            } else {
                call.Values[argument] = std::move(value);
            }
        } else if (syntax.Flags.contains(argument) && !inlineValue) {
            call.Flags.insert(argument);
        } else {
            return std::unexpected("unknown option " + argument + " for " + command);
        }
    }
    // The count must match exactly; for export the error reads "export takes PROJECT FILE".
    if (call.Positionals.size() != syntax.Positionals.size()) {
        std::string expected;
        for (const auto& positional : syntax.Positionals) {
            expected += " " + positional;
        }
        return std::unexpected(command + " takes" + expected);
    }
    return call;
}

} // namespace verdanis
