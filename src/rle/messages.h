#pragma once
// The RLE codec's user-facing texts, word for word (typos included). Line breaks inside a
// message are a line feed followed by a carriage return, in that order.
#include <cstddef>
#include <string>

namespace kav::rle::msg {

inline constexpr const char* kLineBreak = "\n\r";

// Writer.
inline constexpr const char* kSaveError = "Erreur dans la sauvegardedu fichier RKAV";

// Reader.
inline constexpr const char* kUnreadable = "#MakeTRLE : Le fichier est illisible";
inline constexpr const char* kNotRkav =
    "#MakeTRLE : Le fichier n'est pas un fichier KAV.RLE correct";
inline constexpr const char* kEndsEarly =
    "#MakeTRLE : Le fichier se termine prématurément.\n\rIl ne sera donc pas ouvert";

// Encoders.
inline constexpr const char* kHorzCreateError =
    "RLE Horizontale : Création du fichier de sortie teomporaire impossible";
inline constexpr const char* kVertCreateError =
    "#RLEVert : Création du fichier de sortie temporaire impossible";
inline constexpr const char* kHorzWriteError = "#RLEHorz : Erreur d'écriture dans ";
inline constexpr const char* kVertWriteError = "#RLEVert : Erreur d'écriture dans ";

// "<routine> : Erreur d'écriture dans <path>." then the sent and returned byte counts.
inline constexpr const char* kSentValue = "Valeur envoyée : ";
inline constexpr const char* kReturnedValue = "Valeur retournée : ";
inline std::string WriteError(const char* head, const std::string& path, std::size_t sent,
                              std::size_t returned) {
    return std::string(head) + path + "." + kLineBreak + kSentValue + std::to_string(sent) + "." +
           kLineBreak + kReturnedValue + std::to_string(returned) + ".";
}

// Decoders: a record whose size cannot justify its dimensions is not decoded (this guards the
// allocation of the grid against a hostile header).
inline constexpr const char* kHorzTooLarge =
    "#ELRHorz : Les dimensions de l'image ne correspondent pas à la taille des données";
inline constexpr const char* kVertTooLarge =
    "#ELRVert : Les dimensions de l'image ne correspondent pas à la taille des données";

// The description of a read RKAV file: its format, and its direction in an extra row.
inline constexpr const char* kFormat = "Image RKAV (compressée RLE)";
inline constexpr const char* kDirectionLabel = "Direction";
inline constexpr const char* kHorizontal = "Horizontale";
inline constexpr const char* kVertical = "Verticale";

// Decompression window (also used by the `kav` reader of .rkav files).
inline constexpr const char* kNotCompressedCorrectly =
    "Le fichier n'a pas été compressé correctement";
inline constexpr const char* kCompressionError = "Erreur dans la compression du fichier";

}  // namespace kav::rle::msg
