#pragma once
// kav bench run in the test's process, and its output cut into lines.
#include <sstream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "support/test_support.h"

namespace kav::cli {

inline test::CommandOutcome Bench(const std::vector<std::string>& args) {
    return test::RunCommand(RunBench, args);
}

inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

}  // namespace kav::cli
