#pragma once
// The LZW window's captions and texts, word for word. The codec's own texts (its refusals, the
// lines of its run log, the decoder's errors) are in lzw/messages.h.
// Each is marked QT_TRANSLATE_NOOP("kav", ...) and shown as Tr(kX) (gui/common/translation.h):
// French is the source text, English comes from translations/kav-studio_en.ts.
#include <QtGlobal>

namespace kav::gui::lzw_msg {

inline constexpr const char* kCaption = QT_TRANSLATE_NOOP("kav", "Compression LZW");

// Mode.
inline constexpr const char* kAction = QT_TRANSLATE_NOOP("kav", " Action ");
inline constexpr const char* kCompression = QT_TRANSLATE_NOOP("kav", "COMPRESSION");
inline constexpr const char* kDecompression = QT_TRANSLATE_NOOP("kav", "DÉCOMPRESSION");

// Options.
inline constexpr const char* kDictionarySize = QT_TRANSLATE_NOOP("kav", "Taille du dictionnaire :");
inline constexpr const char* kPackets = QT_TRANSLATE_NOOP("kav", "Paquets d'entrée :");
inline constexpr const char* kSizes[] = {"1024", "2048", "4096", "8192"};
inline constexpr int kDefaultSizeItem = 2;  // "4096"
inline constexpr const char* kShowProgress =
    QT_TRANSLATE_NOOP("kav", "Afficher ProgressBar (+ lent)");
inline constexpr const char* kShowMessages = QT_TRANSLATE_NOOP("kav", "Afficher Messages (+ lent)");

// Information on the input.
inline constexpr const char* kInformations = QT_TRANSLATE_NOOP("kav", " Informations ");
inline constexpr const char* kFileSize = QT_TRANSLATE_NOOP("kav", "Taille du fichier :");
inline constexpr const char* kFileType = QT_TRANSLATE_NOOP("kav", "Type de fichier :");
inline constexpr const char* kUnknown = "_____";
inline constexpr const char* kListHeading = QT_TRANSLATE_NOOP("kav", "Informations :");

// Files. The design-time captions, then those of each mode.
inline constexpr const char* kInputStart = QT_TRANSLATE_NOOP("kav", "Fichier à coder :");
inline constexpr const char* kOutputStart =
    QT_TRANSLATE_NOOP("kav", "Sauvegarder le fichier compressé sous :");
inline constexpr const char* kInputCompress = QT_TRANSLATE_NOOP("kav", "Fichier à compresser :");
inline constexpr const char* kOutputCompress =
    QT_TRANSLATE_NOOP("kav", "Enregistré le fichier WKAV sous :");
inline constexpr const char* kInputDecompress =
    QT_TRANSLATE_NOOP("kav", "Fichier à décompresser :");
inline constexpr const char* kOutputDecompress =
    QT_TRANSLATE_NOOP("kav", "Enregistré le fichier restauré sous :");
inline constexpr const char* kBrowse = QT_TRANSLATE_NOOP("kav", "Parcourir");
inline constexpr const char* kCompressButton = QT_TRANSLATE_NOOP("kav", "Compresser le fichier");
inline constexpr const char* kDecompressButton =
    QT_TRANSLATE_NOOP("kav", "Décompresser le fichier");

// The window's boxes.
inline constexpr const char* kNoOutputName =
    QT_TRANSLATE_NOOP("kav", "Vous n'avez pas spécifié de fichier de sortie");
inline constexpr const char* kInputNotWkav =
    QT_TRANSLATE_NOOP("kav", "Le fichier d'entrée n'est pas un fichier WKAV");
inline constexpr const char* kOutputExists =
    QT_TRANSLATE_NOOP("kav", "Attention ! Ce fichier existe déja !");

// The kinds of input the window names, by upper-cased extension.
inline constexpr const char* kKindText = QT_TRANSLATE_NOOP("kav", "Document Texte");
inline constexpr const char* kKindImage = QT_TRANSLATE_NOOP("kav", "Image");
inline constexpr const char* kKindExecutable = QT_TRANSLATE_NOOP("kav", "Fichier exécutable");
inline constexpr const char* kKindCompressed = QT_TRANSLATE_NOOP("kav", "Fichier compressé");
inline constexpr const char* kKindUnknown = QT_TRANSLATE_NOOP("kav", "Extension inconnue");

// Results.
inline constexpr const char* kResults = QT_TRANSLATE_NOOP("kav", " Résultats ");
inline constexpr const char* kTime = QT_TRANSLATE_NOOP("kav", "Temps de calcul : ");
inline constexpr const char* kGain = QT_TRANSLATE_NOOP("kav", "Gain de compression :");
inline constexpr const char* kNoResult = QT_TRANSLATE_NOOP("kav", "???");
inline constexpr const char* kMilliseconds = QT_TRANSLATE_NOOP("kav", " ms.");
inline constexpr const char* kPercent = QT_TRANSLATE_NOOP("kav", "%");
inline constexpr const char* kNote = QT_TRANSLATE_NOOP(
    "kav",
    "Pour observer les résultats de l'algorithme LZW, nous avons créé un dictionnaire à taille "
    "variable. Retrouvez tous les détails sur le CD");

// Our own texts. The line of the message list that says the compression's output name was
// completed is followed by the name of the file written.
inline constexpr const char* kWkavExtension = QT_TRANSLATE_NOOP("kav", ".wkav");
inline constexpr const char* kWkavAppended =
    QT_TRANSLATE_NOOP("kav", "Extension .wkav ajoutée au nom de sortie : ");

}  // namespace kav::gui::lzw_msg
