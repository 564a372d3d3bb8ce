#pragma once
// Small helpers shared by the `kav` commands: argument parsing and error reporting.
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "image/status.h"

namespace kav::cli {

// Exit statuses of the tool.
constexpr int kSuccess = 0;
constexpr int kFailure = 1;  // the operation failed; the message is on standard error
constexpr int kUsage = 2;    // the command line is wrong

// Positional arguments and --name value options of one command.
struct Arguments {
    std::vector<std::string> positional;
    std::vector<std::pair<std::string, std::string>> options;
    bool help = false;

    // The value of --name, if given.
    std::optional<std::string> Option(const std::string& name) const;
};

// Splits args; options must be among `known` (names without the dashes). On a malformed
// command line returns nullopt after printing the problem.
std::optional<Arguments> ParseArguments(std::span<const std::string> args,
                                        std::span<const char* const> known);

// Parses a whole decimal integer; nullopt when the text is not one.
std::optional<long long> ParseInteger(const std::string& text);

// Prints "kav: text" on standard error and returns the status.
int Fail(const std::string& text, int status = kFailure);

// Prints what a refused operation says (Status::Message(), or fallback when it says nothing)
// as "kav: ..." and returns kFailure.
int Fail(const Status& refusal, const std::string& fallback);

}  // namespace kav::cli
