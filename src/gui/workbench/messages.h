#pragma once
// The JPEG workbenches' user-facing texts, word for word.
// Each is marked QT_TRANSLATE_NOOP("kav", ...) and shown as Tr(kX) (gui/common/translation.h):
// French is the source text, English comes from translations/kav-studio_en.ts.
#include <QtGlobal>

namespace kav::gui::workbench_msg {

// "Essais JPEG 1": the step-by-step DCT workbench.
inline constexpr const char* kTestsCaption = QT_TRANSLATE_NOOP("kav", "Essais JPEG 1");
inline constexpr const char* kOuvrir = QT_TRANSLATE_NOOP("kav", "Ouvrir");
inline constexpr const char* kSuivant = QT_TRANSLATE_NOOP("kav", "suivant");
inline constexpr const char* kArreter = QT_TRANSLATE_NOOP("kav", "arrêter");
inline constexpr const char* kDCT = QT_TRANSLATE_NOOP("kav", "DCT >");
inline constexpr const char* kQuant = QT_TRANSLATE_NOOP("kav", "quantifier >");
inline constexpr const char* kQuAuto = QT_TRANSLATE_NOOP("kav", "Auto");
inline constexpr const char* kQuFactor = "5";
inline constexpr const char* kDequant = QT_TRANSLATE_NOOP("kav", "< déquantifier");
inline constexpr const char* kIDCT = QT_TRANSLATE_NOOP("kav", "< IDCT");
inline constexpr const char* kPixelMatrix = QT_TRANSLATE_NOOP("kav", "matrice de pixels (lum)");
inline constexpr const char* kDctMatrix = QT_TRANSLATE_NOOP("kav", "matrice DCT");
inline constexpr const char* kQuantMatrix = QT_TRANSLATE_NOOP("kav", "matrice de quantification");
inline constexpr const char* kQuantisedMatrix = QT_TRANSLATE_NOOP("kav", "matrice DCT quantifiée");
inline constexpr const char* kColourGroup = QT_TRANSLATE_NOOP("kav", "Luminance - chrominance ");
inline constexpr const char* kChargerCouleur = QT_TRANSLATE_NOOP("kav", "Charger couleur");
inline constexpr const char* kTransformer = QT_TRANSLATE_NOOP("kav", "transformer");
inline constexpr const char* kColourInitial = "10";
inline constexpr const char* kEQM = QT_TRANSLATE_NOOP("kav", "EQM");
inline constexpr const char* kEqmResult = QT_TRANSLATE_NOOP("kav", "EQM = ");
inline constexpr const char* kBitmapFilter =
    QT_TRANSLATE_NOOP("kav", "Fichiers images Bitmap (*.bmp)|*.bmp");
inline constexpr const char* kCompareFilter = QT_TRANSLATE_NOOP(
    "kav",
    "Fichiers images Bitmap (*.bmp)|*.bmp|Fichiers JKAV (*.jkav)|*.jkav|Fichiers PKAV "
    "(*.pkav)|*.pkav");

// "Essais JPEG 2": the quantisation and subsampling workbench.
inline constexpr const char* kEssaisCaption = QT_TRANSLATE_NOOP("kav", "Essais JPEG 2");
inline constexpr const char* kZoom = QT_TRANSLATE_NOOP("kav", "Zoom");
inline constexpr const char* kZoomFactor = "4";
inline constexpr const char* kQuantGroup = QT_TRANSLATE_NOOP("kav", "Quantification");
inline constexpr const char* kLuminance = QT_TRANSLATE_NOOP("kav", "Luminance :");
inline constexpr const char* kChrominance = QT_TRANSLATE_NOOP("kav", "Chrominance :");
inline constexpr const char* kFactorInitial = "0";
inline constexpr const char* kQualiteAuto = QT_TRANSLATE_NOOP("kav", "Qualité auto");
inline constexpr const char* kQuantification = QT_TRANSLATE_NOOP("kav", "Quantification");
inline constexpr const char* kLumChrom = QT_TRANSLATE_NOOP("kav", "Lum + Chrom");
inline constexpr const char* kLum = QT_TRANSLATE_NOOP("kav", "Lum");
inline constexpr const char* kChrom = QT_TRANSLATE_NOOP("kav", "Chrom");
inline constexpr const char* kScale = QT_TRANSLATE_NOOP("kav", "Echelle de sous-échantillonnage :");
inline constexpr const char* kScaleInitial = "1";
inline constexpr const char* kPictureFilter = QT_TRANSLATE_NOOP(
    "kav",
    "Tout (*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf)|*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf|Fichier "
    "image JPEG (*.jpg)|*.jpg|Fichier image JPEG (*.jpeg)|*.jpeg|Bitmaps (*.bmp)|*.bmp|Icônes "
    "(*.ico)|*.ico|MétaFichiers améliorés (*.emf)|*.emf|MetaFichiers (*.wmf)|*.wmf");

// Our own texts: the entry of the open dialogs for the general reader's formats, where the
// walk stands and how to pick a block.
inline constexpr const char* kGeneralPictures = QT_TRANSLATE_NOOP("kav", "Autres images");
inline constexpr const char* kBlockPosition =
    QT_TRANSLATE_NOOP("kav", "Bloc : colonne %1 sur %2, ligne %3 sur %4 (x %5, y %6)");
inline constexpr const char* kNoBlock = QT_TRANSLATE_NOOP("kav", "Aucun bloc");
inline constexpr const char* kOverviewHint =
    QT_TRANSLATE_NOOP("kav", "Cliquez sur l'image pour choisir un bloc");
inline constexpr const char* kStaleGrids = QT_TRANSLATE_NOOP(
    "kav",
    "En gris : les valeurs du bloc précédent, jusqu'à ce que « DCT > » et la suite traitent ce "
    "bloc");

// Our own texts for the steps that cannot go on: a text that is not a whole number (or one
// beyond 32 bits), a divisor or a scale of 0.
inline constexpr const char* kNotAnInteger =
    QT_TRANSLATE_NOOP("kav", "'%1' n'est pas une valeur entière valide");
inline constexpr const char* kZeroDivisor = QT_TRANSLATE_NOOP(
    "kav", "Division par zéro : la matrice de quantification contient un diviseur nul");
inline constexpr const char* kZeroScale =
    QT_TRANSLATE_NOOP("kav", "Division par zéro : l'échelle de sous-échantillonnage vaut 0");

}  // namespace kav::gui::workbench_msg
