// kav lzw: placeholder until the LZW codec lands.
#include "cli/command_line.h"
#include "cli/commands.h"

namespace kav::cli {

int RunLzw(std::span<const std::string>) { return Fail("lzw : pas encore disponible"); }

}  // namespace kav::cli
