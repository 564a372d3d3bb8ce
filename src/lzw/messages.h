#pragma once
// The LZW codec's own texts, word for word: what its file coders return and what its run log
// says (the window and `kav lzw` show them), and the few texts of our own (marked below) for the
// cases the original texts do not cover. The texts only the window shows are in
// gui/lzw/messages.h.

namespace kav::lzw::msg {

// Errors of the decoder and of the file coders.
inline constexpr const char* kUnresolvedReferences =
    "Fonction COMPILEDICOS : Les références linéaires ne sont pas résolues. Le fichier a "
    "peut-être été mal compressé.";
inline constexpr const char* kEmptyString = "Erreur : Variable S vide.";
inline constexpr const char* kNewEntryImpossible =
    "ERREUR - Décompression - Nouvelle entrée dans le dictionnaire impossible";
inline constexpr const char* kNotWkav = "Ceci n'est pas un fichier WKAV valide.";

// Lines of the run's log: a widening is kWidening + width + kWideningEnd.
inline constexpr const char* kWidening = "Passage à ";
inline constexpr const char* kWideningEnd = " bits";
inline constexpr const char* kReset = "Vidage du dictionnaire";
inline constexpr const char* kCompressPacket = "Compression Paquet ";
inline constexpr const char* kDecompressPacket = "Décompression Paquet ";

// Our own texts. Each is followed by a path or a number where the code says so.
inline constexpr const char* kCannotOpenInput = "Impossible d'ouvrir le fichier d'entrée : ";
inline constexpr const char* kCannotCreateOutput = "Impossible de créer le fichier de sortie : ";
inline constexpr const char* kReadFailed = "Erreur de lecture du fichier d'entrée : ";
inline constexpr const char* kWriteFailed = "Erreur d'écriture du fichier de sortie : ";
inline constexpr const char* kBadPacketSize =
    "La taille des paquets doit être comprise entre 1 et 8192 octets. Valeur donnée : ";
inline constexpr const char* kBadDictionarySize =
    "La taille du dictionnaire doit être 1024, 2048, 4096 ou 8192. Valeur donnée : ";
// A widening code met at the widest code width: only a damaged file holds one.
inline constexpr const char* kWidthTooLarge =
    "ERREUR - Décompression - Passage à plus de 14 bits impossible";
// Closing text of a damaged stream: heads the list of "« text » : N fois de plus" lines.
inline constexpr const char* kRepeatsHeading =
    "Fichier endommagé : ces messages se sont répétés sans être affichés de nouveau :";
inline constexpr const char* kRepeatsTimes = " fois de plus";

}  // namespace kav::lzw::msg
