#pragma once
// The names the save dialogs propose and complete.
#include <string>

namespace kav::gui {

// The name a save proposes: the file name without its folder and without the text from its
// last dot.
std::string ProposedSaveName(const std::string& lastOpened);
// name with extension appended unless it already ends in it, in any letter case.
std::string WithExtension(const std::string& name, const std::string& extension);

}  // namespace kav::gui
