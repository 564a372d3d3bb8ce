/*
 * Collects the user-visible texts of the shell as constant char pointers, each marked with
 * QT_TRANSLATE_NOOP in the context "kav" so that the Qt translation tools find it while the
 * pointer itself stays the French source text. A text is translated only where it is shown, and
 * the source text is the lookup key, so any edit here must be matched in the translation file.
 */
#pragma once
// The application shell's user-facing texts, word for word.
// Each is marked QT_TRANSLATE_NOOP("kav", ...) and shown as Tr(kX) (gui/common/translation.h):
// French is the source text, English comes from translations/kav-studio_en.ts.
#include <QtGlobal>

#include "image/messages.h"

namespace kav::gui::msg {

inline constexpr const char* kAppTitle = QT_TRANSLATE_NOOP("kav", "KAV Compression graphique");

// Main window menu.
inline constexpr const char* kMenuAllerA = QT_TRANSLATE_NOOP("kav", "Aller à");
// Tr looks each menu title up by this exact string, so changing even an accent leaves it
// untranslated until the translation follows.
inline constexpr const char* kMenuEssais1 = QT_TRANSLATE_NOOP("kav", "Essais JPEG 1");
inline constexpr const char* kMenuEssais2 = QT_TRANSLATE_NOOP("kav", "Essais JPEG 2");
inline constexpr const char* kMenuRLE = QT_TRANSLATE_NOOP("kav", "RLE");
inline constexpr const char* kMenuLZW = QT_TRANSLATE_NOOP("kav", "LZW");
inline constexpr const char* kMenuFichiers = QT_TRANSLATE_NOOP("kav", "Fichiers");
inline constexpr const char* kMenuAPropos = QT_TRANSLATE_NOOP("kav", "A propos");

// Converter.
inline constexpr const char* kFichiersCaption = QT_TRANSLATE_NOOP("kav", "Fichiers");
inline constexpr const char* kMenuFichier = QT_TRANSLATE_NOOP("kav", "&Fichier");
inline constexpr const char* kMenuOuvrir = QT_TRANSLATE_NOOP("kav", "&Ouvrir");
inline constexpr const char* kMenuEnregistrer = QT_TRANSLATE_NOOP("kav", "&Enregistrer");
inline constexpr const char* kMenuInformations = QT_TRANSLATE_NOOP("kav", "Informations");
// A "Desc|*.ext|..." filter with five entries, so the 1-based filter index runs from bitmap (1)
// through JKAV, PKAV and RKAV to WKAV (5); a translation must keep the '|' separators and the
// order, or an index no longer names the same format.
inline constexpr const char* kOpenFilter = QT_TRANSLATE_NOOP(
    "kav",
    "Fichiers images Bitmap (*.bmp)|*.bmp|Fichiers JKAV (*.jkav)|*.jkav|Fichiers PKAV "
    "(*.pkav)|*.pkav|Fichiers RKAV (*.rkav)|*.rkav|Fichiers WKAV (*.wkav)|*.wkav");
// Same entries in the same order as kOpenFilter, with only the first description in the singular,
// so a filter index names the same format in both dialogs.
inline constexpr const char* kSaveFilter = QT_TRANSLATE_NOOP(
    "kav",
    "Fichier image Bitmap (*.bmp)|*.bmp|Fichiers JKAV (*.jkav)|*.jkav|Fichiers PKAV "
    "(*.pkav)|*.pkav|Fichiers RKAV (*.rkav)|*.rkav|Fichiers WKAV (*.wkav)|*.wkav");
inline constexpr const char* kLzwReady =
    QT_TRANSLATE_NOOP("kav", "Vous pouvez à présent COMPRESSER ou changer des options");
// Our own additions: a failed bitmap write, a name that the appended extension would
// overwrite, a quality that is not a whole number.
inline constexpr const char* kCannotWrite =
    QT_TRANSLATE_NOOP("kav", "Impossible d'écrire le fichier %1");
// %1 is a QString::arg placeholder for the file name, and "\n" puts the question on a line of its
// own.
inline constexpr const char* kReplaceFile =
    QT_TRANSLATE_NOOP("kav", "Le fichier %1 existe déjà.\nVoulez-vous le remplacer ?");
// %1 takes the text that was rejected.
inline constexpr const char* kNotAnInteger =
    QT_TRANSLATE_NOOP("kav", "'%1' n'est pas une valeur entière valide");
// Desktop habits around the converter: keys, recent files, import and export, reports.
inline constexpr const char* kMenuImporter = QT_TRANSLATE_NOOP("kav", "Importer une image…");
// The ellipsis is one UTF-8 character, and the translation key must contain the same character.
inline constexpr const char* kMenuExporterPng = QT_TRANSLATE_NOOP("kav", "Exporter en PNG…");
inline constexpr const char* kMenuRecents = QT_TRANSLATE_NOOP("kav", "Fichiers récents");
inline constexpr const char* kMenuQuitter = QT_TRANSLATE_NOOP("kav", "Quitter");
inline constexpr const char* kStartHint =
    QT_TRANSLATE_NOOP("kav", "Ouvrez une image (Ctrl+O) ou déposez-la ici");
inline constexpr const char* kAskImport =
    QT_TRANSLATE_NOOP("kav", "Importer ce fichier avec le lecteur d'images général ?");
// Reuses the image library's pointer instead of copying its text, so the window and the command
// line share one translation entry.
inline constexpr const char* kEndedEarly = kav::msg::kEndedEarly;  // as `kav convert` says it
inline constexpr const char* kRecentMissing =
    QT_TRANSLATE_NOOP("kav", "Le fichier %1 n'existe plus : il est retiré des fichiers récents.");
// Three placeholders: the path, the size in bytes and the compression rate, with a literal "%"
// after %3.
inline constexpr const char* kSavedStatus =
    QT_TRANSLATE_NOOP("kav", "Fichier écrit : %1 (%2 octets, taux de compression %3 %)");
inline constexpr const char* kImportTitle = QT_TRANSLATE_NOOP("kav", "Importer une image");
inline constexpr const char* kOtherPictures = QT_TRANSLATE_NOOP("kav", "Autres images");
inline constexpr const char* kExportTitle = QT_TRANSLATE_NOOP("kav", "Exporter en PNG");
// A single-entry filter, so its only index is 1.
inline constexpr const char* kExportFilter = QT_TRANSLATE_NOOP("kav", "Image PNG (*.png)|*.png");

// Start-up.
inline constexpr const char* kCannotWriteIcon =
    QT_TRANSLATE_NOOP("kav", "Impossible de créer le fichier %1");

// Small dialogs.
inline constexpr const char* kInfosCaption = QT_TRANSLATE_NOOP("kav", "Informations sur l'image");
inline constexpr const char* kOk = QT_TRANSLATE_NOOP("kav", "OK");
inline constexpr const char* kAnnuler = QT_TRANSLATE_NOOP("kav", "Annuler");
inline constexpr const char* kJpegOptionsCaption = QT_TRANSLATE_NOOP("kav", "Qualité JPEG");
inline constexpr const char* kQualiteGroup = QT_TRANSLATE_NOOP("kav", " Qualité ");
// Not marked for translation, since the range reads the same in every language.
inline constexpr const char* kQualiteRange = "(1 - 100)";
inline constexpr const char* kQualiteDefaut = QT_TRANSLATE_NOOP("kav", "Défaut");
// The initial quality text, also untranslated; it lies within the 1 to 100 range shown beside it.
inline constexpr const char* kQualiteInitial = "80";
inline constexpr const char* kProgressCaption = QT_TRANSLATE_NOOP("kav", "Progression");
inline constexpr const char* kZoomCaption = QT_TRANSLATE_NOOP("kav", "fmZoom");
inline constexpr const char* kAboutCaption = QT_TRANSLATE_NOOP("kav", "A propos");
// The about box.
inline constexpr const char* kAboutTeam = QT_TRANSLATE_NOOP("kav", "L'équipe KAV");
inline constexpr const char* kAboutProject =
    QT_TRANSLATE_NOOP("kav",
                      "Projet d'étude de la compression d'images.\n"
                      "Algorithmes, formats et interface réalisés par l'équipe KAV.");
inline constexpr const char* kAboutAlgorithms = QT_TRANSLATE_NOOP("kav", "Algorithmes");
inline constexpr const char* kAboutPredictive = QT_TRANSLATE_NOOP("kav", "Prédictif");
inline constexpr const char* kAboutFormats = QT_TRANSLATE_NOOP("kav", "Formats");
inline constexpr const char* kAboutImproved =
    QT_TRANSLATE_NOOP("kav",
                      "Ce programme est amélioré régulièrement : chaque version corrige des "
                      "défauts et ajoute de nouvelles techniques de compression.");
inline constexpr const char* kAboutRights = QT_TRANSLATE_NOOP("kav", "Tous droits réservés - KAV");
inline constexpr const char* kAboutLatest = QT_TRANSLATE_NOOP(
    "kav", "Pour bénéficier de la version la plus récente, veuillez vous rendre à :");
inline constexpr const char* kAboutWebHint = QT_TRANSLATE_NOOP("kav", "Ouvrir la page du projet");
inline constexpr const char* kAboutContact = QT_TRANSLATE_NOOP("kav", "Contact :");
inline constexpr const char* kAboutMailHint = QT_TRANSLATE_NOOP("kav", "Écrire un courriel");
// %1 takes the version text.
inline constexpr const char* kAboutVersion = QT_TRANSLATE_NOOP("kav", "Version %1");

}  // namespace kav::gui::msg
