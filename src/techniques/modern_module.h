#pragma once
// The newer formats' coders, from their module (modern_module_abi.h): found beside the program
// in a build, under the library folder once installed, or linked in (the tests).
#include <string>

#include "techniques/modern_module_abi.h"

namespace kav::techniques {

// The module's coders, loaded at the first call; null when it cannot be loaded, with the reason
// in problem.
const KavModernCoders* ModernCoders(std::string& problem);

}  // namespace kav::techniques
