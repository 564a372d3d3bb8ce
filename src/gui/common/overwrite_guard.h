#pragma once
// No window writes over what it reads: an output that is one of the work's inputs is refused.
#include <initializer_list>
#include <string>

namespace kav::gui {

// True, after an error box naming output, when output is one of inputs (the same file however
// its path is spelt); nothing has been written then.
bool RefusesOutputOverInput(const std::string& output, std::initializer_list<std::string> inputs);

}  // namespace kav::gui
