#pragma once
// The LZW window's captions and texts, word for word. The codec's own texts (its refusals, the
// lines of its run log, the decoder's errors) are in lzw/messages.h.

namespace kav::gui::lzw_msg {

inline constexpr const char* kCaption = "Compression LZW";

// Mode.
inline constexpr const char* kAction = " Action ";
inline constexpr const char* kCompression = "COMPRESSION";
inline constexpr const char* kDecompression = "DÉCOMPRESSION";

// Options.
inline constexpr const char* kDictionarySize = "Taille du dictionnaire :";
inline constexpr const char* kPackets = "Paquets d'entrée :";
inline constexpr const char* kSizes[] = {"1024", "2048", "4096", "8192"};
inline constexpr int kDefaultSizeItem = 2;  // "4096"
inline constexpr const char* kShowProgress = "Afficher ProgressBar (+ lent)";
inline constexpr const char* kShowMessages = "Afficher Messages (+ lent)";

// Information on the input.
inline constexpr const char* kInformations = " Informations ";
inline constexpr const char* kFileSize = "Taille du fichier :";
inline constexpr const char* kFileType = "Type de fichier :";
inline constexpr const char* kUnknown = "_____";
inline constexpr const char* kListHeading = "Informations :";

// Files. The design-time captions, then those of each mode.
inline constexpr const char* kInputStart = "Fichier à coder :";
inline constexpr const char* kOutputStart = "Sauvegarder le fichier compressé sous :";
inline constexpr const char* kInputCompress = "Fichier à compresser :";
inline constexpr const char* kOutputCompress = "Enregistré le fichier WKAV sous :";
inline constexpr const char* kInputDecompress = "Fichier à décompresser :";
inline constexpr const char* kOutputDecompress = "Enregistré le fichier restauré sous :";
inline constexpr const char* kBrowse = "Parcourir";
inline constexpr const char* kCompressButton = "Compresser le fichier";
inline constexpr const char* kDecompressButton = "Décompresser le fichier";

// The window's boxes.
inline constexpr const char* kNoOutputName = "Vous n'avez pas spécifié de fichier de sortie";
inline constexpr const char* kInputNotWkav = "Le fichier d'entrée n'est pas un fichier WKAV";
inline constexpr const char* kOutputExists = "Attention ! Ce fichier existe déja !";

// The kinds of input the window names, by upper-cased extension.
inline constexpr const char* kKindText = "Document Texte";
inline constexpr const char* kKindImage = "Image";
inline constexpr const char* kKindExecutable = "Fichier exécutable";
inline constexpr const char* kKindCompressed = "Fichier compressé";
inline constexpr const char* kKindUnknown = "Extension inconnue";

// Results.
inline constexpr const char* kResults = " Résultats ";
inline constexpr const char* kTime = "Temps de calcul : ";
inline constexpr const char* kGain = "Gain de compression :";
inline constexpr const char* kNoResult = "???";
inline constexpr const char* kMilliseconds = " ms.";
inline constexpr const char* kPercent = "%";
inline constexpr const char* kNote =
    "Pour observer les résultats de l'algorithme LZW, nous avons créé un dictionnaire à taille "
    "variable. Retrouvez tous les détails sur le CD";

// Our own texts. The line of the message list that says the compression's output name was
// completed is followed by the name of the file written.
inline constexpr const char* kWkavExtension = ".wkav";
inline constexpr const char* kWkavAppended = "Extension .wkav ajoutée au nom de sortie : ";

}  // namespace kav::gui::lzw_msg
