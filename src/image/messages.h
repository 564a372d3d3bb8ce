#pragma once
// The image readers' user-facing texts, word for word, and the codecs' shared texts about
// files that cannot be opened or written.

namespace kav::msg {

inline constexpr const char* kFormatNotSupported = "Ce format n'est pas supporté";
inline constexpr const char* kGeneralError = "Il s'est produit une erreur";
inline constexpr const char* kWrongFileType = "Ce n'est pas le bon type de fichier";
inline constexpr const char* kNoInformation = "Il n'y a aucune information à afficher";
// A picture read although its file ended early (Status::Truncated); %1 names the file.
inline constexpr const char* kEndedEarly =
    "Le fichier %1 se termine avant la fin de l'image : la partie manquante n'a pas pu être lue.";

// The rows of the image information table, and the bitmap reader's format.
inline constexpr const char* kInfoName = "  Nom";
inline constexpr const char* kInfoFormat = "  Format";
inline constexpr const char* kInfoWidth = "  Largeur (pix)";
inline constexpr const char* kInfoHeight = "  Hauteur (pix)";
inline constexpr const char* kInfoSize = "  Taille (octets)";
inline constexpr const char* kInfoColours = "  Couleurs";
inline constexpr const char* kBitmapFormat = "Image BMP Windows";

// An output that is one of the command's or window's inputs (the same file, however its path is
// spelt) is refused before anything is written; %1 is the output as the user named it.
inline constexpr const char* kOutputIsInput =
    "Le fichier « %1 » est à la fois l'entrée et la sortie : rien n'a été écrit.";

// Followed by " « path » : " and the system's reason (Status::FileProblem).
inline constexpr const char* kCannotOpenFile = "Impossible d'ouvrir le fichier";
inline constexpr const char* kCannotWriteFile = "Impossible d'écrire le fichier";

}  // namespace kav::msg
