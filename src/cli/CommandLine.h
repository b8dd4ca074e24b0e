#pragma once

#include <expected>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace verdanis {

// What one command accepts after its name.
struct CommandSyntax
{
    std::vector<std::string> Positionals; // names shown in "COMMAND takes ..."
    std::set<std::string> Flags;          // options without a value
    std::set<std::string> ValueOptions;   // options followed by a value ("--x V" or "--x=V")
    std::set<std::string> ListOptions;    // the same, given any number of times, each value kept
};

// The arguments of one command, checked against its syntax.
struct Invocation
{
    std::vector<std::string> Positionals;
    std::set<std::string> Flags;
    std::map<std::string, std::string> Values;
    std::map<std::string, std::vector<std::string>> Lists; // of ListOptions, in the order given
    bool HelpRequested = false;                            // "--help" or "-h" came before anything wrong

    bool Has(const std::string& flag) const { return Flags.contains(flag); }
    std::optional<std::string> Value(const std::string& option) const
    {
        auto found = Values.find(option);
        return found == Values.end() ? std::nullopt : std::optional(found->second);
    }
    std::vector<std::string> All(const std::string& option) const
    {
        auto found = Lists.find(option);
        return found == Lists.end() ? std::vector<std::string>{} : found->second;
    }
};

// Reads the arguments after the command's name. "--" ends the options; a lone "-" is a positional.
// The error is the usage message without the hint to "--help".
std::expected<Invocation, std::string> ParseCommandLine(const std::string& command,
                                                        const CommandSyntax& syntax,
                                                        const std::vector<std::string>& arguments);

} // namespace verdanis
