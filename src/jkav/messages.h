#pragma once
// The JKAV codec's user-facing texts, word for word. The reader's failures use the shared
// texts of image/messages.h ("Ce n'est pas le bon type de fichier", "Il s'est produit une
// erreur").
#include "image/messages.h"

namespace kav::jkav::msg {

// The description rows filled by LoadJKAV.
inline constexpr const char* kFormat = "Image JKAV (compressée JPEG)";
inline constexpr const char* kQualityLabel = "Qualité (1-100)";
inline constexpr const char* kDefaultQuality = "Défaut";
inline constexpr const char* kRateLabel = "Taux comp.";
inline constexpr const char* kPercentSuffix = " %";

// SaveJKAV refusals of our own.
inline constexpr const char* kEmptyImage =
    "L'image est vide (largeur ou hauteur nulle) : aucun fichier JKAV n'a été écrit";
inline constexpr const char* kTooLarge =
    "L'image compressée dépasserait 2 Go : aucun fichier JKAV n'a été écrit";

}  // namespace kav::jkav::msg
