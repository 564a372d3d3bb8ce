#pragma once
// What the general picture reader and writer say, each naming the file ("%1"; then the width
// and height, the format, or the kind of picture that is not read), and how they are put
// together.
#include <initializer_list>
#include <string>

namespace kav::imageio {

namespace msg {
inline constexpr const char* kEmptyFile = "Le fichier « %1 » est vide";
inline constexpr const char* kUnknownFormat =
    "Le fichier « %1 » n'est pas une image d'un format connu";
inline constexpr const char* kDamaged = "L'image « %1 » est endommagée ou incomplète";
inline constexpr const char* kTooLarge = "L'image « %1 » est trop grande (%2 x %3 pixels)";
inline constexpr const char* kFileTooLarge = "Le fichier « %1 » est trop grand pour être lu";
inline constexpr const char* kNoMemory =
    "Pas assez de mémoire pour l'image « %1 » (%2 x %3 pixels)";
inline constexpr const char* kUnsupportedKind = "L'image « %1 » n'est pas lue : %2";
inline constexpr const char* kCannotEncode = "Impossible d'écrire l'image « %1 » au format %2";
inline constexpr const char* kUnknownOutput = "Format d'image inconnu : « %1 »";
}  // namespace msg

// A message with name in place of %1 and further arguments in place of %2, %3.
std::string Message(const char* pattern, const std::string& name,
                    std::initializer_list<std::string> more = {});

}  // namespace kav::imageio
