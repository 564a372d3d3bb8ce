#pragma once
// The texts of a technique's row when it could not run.
namespace kav::techniques::msg {

// The names of rows that speak French: the lossless families, and a technique at its default
// quality ("%1" the family's name, "%2" the quality the default stands for).
inline constexpr const char* kWebpLosslessName = "WebP sans perte";
inline constexpr const char* kJxlLosslessName = "JPEG XL sans perte";
inline constexpr const char* kDefaultQualityName = "%1 défaut (q%2)";
inline constexpr const char* kDefaultName = "%1 défaut";

inline constexpr const char* kNoWorkFolder = "impossible de créer le dossier de travail temporaire";
inline constexpr const char* kEncodeFailed = "le codage a échoué";
inline constexpr const char* kDecodeFailed = "le décodage a échoué";
inline constexpr const char* kCannotRead = "impossible de lire le fichier compressé";
inline constexpr const char* kCannotWrite = "impossible d'écrire le fichier compressé";
inline constexpr const char* kWrongDecodedSize = "l'image décodée n'a pas la taille de l'original";
inline constexpr const char* kTooLargeForJpeg =
    "image trop grande pour le codeur JPEG (plus de 65535 pixels de côté)";
// The RKAV writer refuses a picture its header cannot describe; the row says which limit.
inline constexpr const char* kRkavTooWide =
    "Erreur dans la sauvegarde du fichier RKAV : une image RKAV a au plus 65535 pixels de côté";
inline constexpr const char* kRkavTooMuchData =
    "Erreur dans la sauvegarde du fichier RKAV : les données codées dépassent 16777215 octets, "
    "le plus qu'un fichier RKAV peut décrire";
inline constexpr const char* kInvalidQuality = "qualité invalide (1 à 100, ou 0 pour défaut)";
inline constexpr const char* kInvalidThreshold = "seuil invalide (1 à 9)";
inline constexpr const char* kOutOfMemory = "mémoire insuffisante";
inline constexpr const char* kUnexpected = "erreur inattendue : ";
inline constexpr const char* kJpegPrefix = "JPEG : ";
inline constexpr const char* kPngPrefix = "PNG : ";
inline constexpr const char* kDeflatePrefix = "deflate : ";
inline constexpr const char* kJpeg2000Prefix = "JPEG 2000 : ";
inline constexpr const char* kWebpPrefix = "WebP : ";
inline constexpr const char* kAvifPrefix = "AVIF : ";
inline constexpr const char* kJxlPrefix = "JPEG XL : ";
inline constexpr const char* kTooLargeForAvif =
    "image trop grande pour AVIF (plus de 65535 pixels de côté)";
inline constexpr const char* kNoAv1Encoder = "AVIF : libavif n'a pas de codeur libaom";
// The module of the JPEG 2000, AVIF and JPEG XL coders could not be loaded; the reason follows.
inline constexpr const char* kNoModernModule = "module des formats récents introuvable : ";
inline constexpr const char* kLibraryFailed = "la bibliothèque a refusé l'image";

}  // namespace kav::techniques::msg
