#pragma once
// The PKAV codec's user-facing texts, word for word (the reader's error texts are the shared
// ones of image/messages.h).

namespace kav::pkav::msg {

inline constexpr const char* kFormatName = "Image PKAV (codage prédictif)";
inline constexpr const char* kRateLabel = "Taux comp.";
inline constexpr const char* kRateUnit = " %";
inline constexpr const char* kEmptyImage = "L'image est vide : aucun fichier PKAV n'a été écrit";

}  // namespace kav::pkav::msg
