#pragma once
// The application shell's user-facing texts, word for word.
#include "image/messages.h"

namespace kav::gui::msg {

inline constexpr const char* kAppTitle = "KAV Compression graphique";

// Main window menu.
inline constexpr const char* kMenuAllerA = "Aller à";
inline constexpr const char* kMenuEssais1 = "Essais JPEG 1";
inline constexpr const char* kMenuEssais2 = "Essais JPEG 2";
inline constexpr const char* kMenuRLE = "RLE";
inline constexpr const char* kMenuLZW = "LZW";
inline constexpr const char* kMenuFichiers = "Fichiers";
inline constexpr const char* kMenuAPropos = "A propos";

// Converter.
inline constexpr const char* kFichiersCaption = "Fichiers";
inline constexpr const char* kMenuFichier = "&Fichier";
inline constexpr const char* kMenuOuvrir = "&Ouvrir";
inline constexpr const char* kMenuEnregistrer = "&Enregistrer";
inline constexpr const char* kMenuInformations = "Informations";
inline constexpr const char* kOpenFilter =
    "Fichiers images Bitmap (*.bmp)|*.bmp|Fichiers JKAV (*.jkav)|*.jkav|Fichiers PKAV "
    "(*.pkav)|*.pkav|Fichiers RKAV (*.rkav)|*.rkav|Fichiers WKAV (*.wkav)|*.wkav";
inline constexpr const char* kSaveFilter =
    "Fichier image Bitmap (*.bmp)|*.bmp|Fichiers JKAV (*.jkav)|*.jkav|Fichiers PKAV "
    "(*.pkav)|*.pkav|Fichiers RKAV (*.rkav)|*.rkav|Fichiers WKAV (*.wkav)|*.wkav";
inline constexpr const char* kLzwReady = "Vous pouvez à présent COMPRESSER ou changer des options";
// Our own additions: a failed bitmap write, a name that the appended extension would
// overwrite, a quality that is not a whole number.
inline constexpr const char* kCannotWrite = "Impossible d'écrire le fichier %1";
inline constexpr const char* kReplaceFile =
    "Le fichier %1 existe déjà.\nVoulez-vous le remplacer ?";
inline constexpr const char* kNotAnInteger = "'%1' n'est pas une valeur entière valide";
// Desktop habits around the converter: keys, recent files, import and export, reports.
inline constexpr const char* kMenuImporter = "Importer une image…";
inline constexpr const char* kMenuExporterPng = "Exporter en PNG…";
inline constexpr const char* kMenuRecents = "Fichiers récents";
inline constexpr const char* kMenuQuitter = "Quitter";
inline constexpr const char* kStartHint = "Ouvrez une image (Ctrl+O) ou déposez-la ici";
inline constexpr const char* kAskImport = "Importer ce fichier avec le lecteur d'images général ?";
inline constexpr const char* kEndedEarly = kav::msg::kEndedEarly;  // as `kav convert` says it
inline constexpr const char* kRecentMissing =
    "Le fichier %1 n'existe plus : il est retiré des fichiers récents.";
inline constexpr const char* kSavedStatus =
    "Fichier écrit : %1 (%2 octets, taux de compression %3 %)";
inline constexpr const char* kImportTitle = "Importer une image";
inline constexpr const char* kOtherPictures = "Autres images";
inline constexpr const char* kExportTitle = "Exporter en PNG";
inline constexpr const char* kExportFilter = "Image PNG (*.png)|*.png";

// Start-up.
inline constexpr const char* kCannotWriteIcon = "Impossible de créer le fichier %1";

// Small dialogs.
inline constexpr const char* kInfosCaption = "Informations sur l'image";
inline constexpr const char* kOk = "OK";
inline constexpr const char* kAnnuler = "Annuler";
inline constexpr const char* kJpegOptionsCaption = "Qualité JPEG";
inline constexpr const char* kQualiteGroup = " Qualité ";
inline constexpr const char* kQualiteRange = "(1 - 100)";
inline constexpr const char* kQualiteDefaut = "Défaut";
inline constexpr const char* kQualiteInitial = "80";
inline constexpr const char* kProgressCaption = "Progression";
inline constexpr const char* kZoomCaption = "fmZoom";
inline constexpr const char* kAboutCaption = "A propos";

}  // namespace kav::gui::msg
