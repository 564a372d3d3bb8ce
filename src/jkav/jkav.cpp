#include "jkav/jkav.h"

#include "platform/messages.h"

namespace kav {

// Placeholder until the codec lands.
bool SaveJKAV(const std::string&, const sImage&, std::uint8_t, const ProgressProc&) {
    ShowError("JKAV : codec non disponible");
    return false;
}
bool LoadJKAV(const std::string&, sImage&, const ProgressProc&, sFichier*) {
    ShowError("JKAV : codec non disponible");
    return false;
}

}  // namespace kav
