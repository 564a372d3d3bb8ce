#pragma once
// The image readers' user-facing texts, word for word, and the codecs' shared texts about
// files that cannot be opened or written.

namespace kav::msg {

inline constexpr const char* kFormatNotSupported = "Ce format n'est pas supporté";
inline constexpr const char* kGeneralError = "Il s'est produit une erreur";
inline constexpr const char* kWrongFileType = "Ce n'est pas le bon type de fichier";
inline constexpr const char* kNoInformation = "Il n'y a aucune information à afficher";

// Followed by " « path » : " and the system's reason (Status::FileProblem).
inline constexpr const char* kCannotOpenFile = "Impossible d'ouvrir le fichier";
inline constexpr const char* kCannotWriteFile = "Impossible d'écrire le fichier";

}  // namespace kav::msg
