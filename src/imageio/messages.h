#pragma once
// What the general picture reader and writer say, each naming the file ("%1"; then the width
// and height, or the module's own explanation).
namespace kav::imageio::msg {

inline constexpr const char* kEmptyFile = "Le fichier « %1 » est vide";
inline constexpr const char* kUnknownFormat =
    "Le fichier « %1 » n'est pas une image d'un format connu";
inline constexpr const char* kDamaged = "L'image « %1 » est endommagée ou incomplète";
inline constexpr const char* kTooLarge = "L'image « %1 » est trop grande (%2 x %3 pixels)";
inline constexpr const char* kFileTooLarge = "Le fichier « %1 » est trop grand pour être lu";
inline constexpr const char* kNoMemory =
    "Pas assez de mémoire pour l'image « %1 » (%2 x %3 pixels)";
inline constexpr const char* kCannotEncode = "Impossible d'écrire l'image « %1 » au format %2";
inline constexpr const char* kUnknownOutput = "Format d'image inconnu : « %1 »";
inline constexpr const char* kUnavailable = "Le lecteur d'images général n'est pas disponible (%1)";

}  // namespace kav::imageio::msg
