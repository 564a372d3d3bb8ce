#pragma once
// The `kav` commands. Each takes the arguments after its name and returns the exit status.
#include <span>
#include <string>

namespace kav::cli {

int RunConvert(std::span<const std::string> args);
int RunInfo(std::span<const std::string> args);
int RunCompare(std::span<const std::string> args);
int RunLzw(std::span<const std::string> args);
int RunBench(std::span<const std::string> args);
int RunExplain(std::span<const std::string> args);

}  // namespace kav::cli
