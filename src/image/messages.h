#pragma once
// The image readers' user-facing texts, word for word.

namespace kav::msg {

inline constexpr const char* kFormatNotSupported = "Ce format n'est pas supporté";
inline constexpr const char* kGeneralError = "Il s'est produit une erreur";
inline constexpr const char* kWrongFileType = "Ce n'est pas le bon type de fichier";
inline constexpr const char* kNoInformation = "Il n'y a aucune information à afficher";

}  // namespace kav::msg
