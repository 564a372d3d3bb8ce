#pragma once
// Small helpers shared by the `kav` commands: argument parsing and error reporting.
#include <initializer_list>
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

// Positional arguments, --name value options and --name flags of one command.
struct Arguments {
    std::vector<std::string> positional;
    std::vector<std::pair<std::string, std::string>> options;
    std::vector<std::string> flags;
    bool help = false;

    // The value of --name, if given.
    std::optional<std::string> Option(const std::string& name) const;
    // Whether the flag --name was given.
    bool Flag(const std::string& name) const;
};

// Splits args; options must be among `known` and flags (which take no value) among `flags`
// (names without the dashes). On a malformed command line returns nullopt after printing the
// problem.
std::optional<Arguments> ParseArguments(std::span<const std::string> args,
                                        std::span<const char* const> known,
                                        std::span<const char* const> flags = {});

// Parses a whole decimal integer; nullopt when the text is not one.
std::optional<long long> ParseInteger(const std::string& text);

// Parses a whole decimal integer from low to high; otherwise prints "<what> invalide : text
// (low à high)" and returns nullopt.
std::optional<long long> ParseInteger(const std::string& text, long long low, long long high,
                                      const std::string& what);

// Prints "kav: text" on standard error and returns the status.
int Fail(const std::string& text, int status = kFailure);

// Prints "kav: text" on standard error, for something the user should know about an
// operation that went through.
void Warn(const std::string& text);

// Prints what a refused operation says (Status::Message(), or fallback when it says nothing)
// as "kav: ..." and returns kFailure.
int Fail(const Status& refusal, const std::string& fallback);

// True, after the refusal naming output on standard error, when output is one of inputs (the
// same file however its path is spelt): a command never writes over what it reads.
bool RefusesOutputOverInput(const std::string& output, std::initializer_list<std::string> inputs);

// Says why path cannot be read as a picture whose kind is not known by its name: it does not
// exist, it is a folder, or its kind is not one kav reads; returns status.
int FailUnknownInput(const std::string& path, int status);

// The flag of the commands that read pictures: every input through the general reader.
inline constexpr const char* kImportFlag[] = {"import"};

// What a refusal without a message of its own says, followed by the file's path.
inline constexpr const char* kCannotRead = "impossible de lire le fichier ";
inline constexpr const char* kCannotWrite = "impossible d'écrire le fichier ";

}  // namespace kav::cli
