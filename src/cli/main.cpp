/*
 * Entry point that runs RunCli on the arguments and the standard streams, telling it whether
 * stderr is a terminal. Any escaping standard exception becomes a message and exit code 1.
 */
#include "cli/Commands.h"
#include "platform/Console.h"

#include <cstdio>
#include <exception>
#include <iostream>

int main(int argc, char** argv)
{
    try {
        return verdanis::RunCli(verdanis::CommandLineArguments(argc, argv), std::cout, std::cerr,
                                verdanis::IsTerminal(stderr));
    } catch (const std::exception& error) {
        std::cerr << "verdanis-cli: " << error.what() << '\n';
        return 1;
    }
}
