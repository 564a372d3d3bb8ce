#include "pkav/pkav.h"

#include "platform/messages.h"

namespace kav {

// Placeholder until the codec lands.
std::array<std::int32_t, 3> PredictPixel(const sImage&, std::int32_t, std::int32_t) { return {}; }
bool SavePKAV(const std::string&, const sImage&, const ProgressProc&) {
    ShowError("PKAV : codec non disponible");
    return false;
}
bool LoadPKAV(const std::string&, sImage&, const ProgressProc&, sFichier*) {
    ShowError("PKAV : codec non disponible");
    return false;
}

}  // namespace kav
