#pragma once
// The JPEG workbenches' user-facing texts, word for word.

namespace kav::gui::wbmsg {

// "Essais JPEG 1": the step-by-step DCT workbench.
inline constexpr const char* kTestsCaption = "Essais JPEG 1";
inline constexpr const char* kOuvrir = "Ouvrir";
inline constexpr const char* kSuivant = "suivant";
inline constexpr const char* kArreter = "arrêter";
inline constexpr const char* kDCT = "DCT >";
inline constexpr const char* kQuant = "quantifier >";
inline constexpr const char* kQuAuto = "Auto";
inline constexpr const char* kQuFactor = "5";
inline constexpr const char* kDequant = "< déquantifier";
inline constexpr const char* kIDCT = "< IDCT";
inline constexpr const char* kPixelMatrix = "matrice de pixels (lum)";
inline constexpr const char* kDctMatrix = "matrice DCT";
inline constexpr const char* kQuantMatrix = "matrice de quantification";
inline constexpr const char* kQuantisedMatrix = "matrice DCT quantifiée";
inline constexpr const char* kColourGroup = "Luminance - chrominance ";
inline constexpr const char* kChargerCouleur = "Charger couleur";
inline constexpr const char* kTransformer = "transformer";
inline constexpr const char* kColourInitial = "10";
inline constexpr const char* kEQM = "EQM";
inline constexpr const char* kEqmResult = "EQM = ";
inline constexpr const char* kBitmapFilter = "Fichiers images Bitmap (*.bmp)|*.bmp";
inline constexpr const char* kCompareFilter =
    "Fichiers images Bitmap (*.bmp)|*.bmp|Fichiers JKAV (*.jkav)|*.jkav|Fichiers PKAV "
    "(*.pkav)|*.pkav";

// "Essais JPEG 2": the quantisation and subsampling workbench.
inline constexpr const char* kEssaisCaption = "Essais JPEG 2";
inline constexpr const char* kZoom = "Zoom";
inline constexpr const char* kZoomFactor = "4";
inline constexpr const char* kQuantGroup = "Quantification";
inline constexpr const char* kLuminance = "Luminance :";
inline constexpr const char* kChrominance = "Chrominance :";
inline constexpr const char* kFactorInitial = "0";
inline constexpr const char* kQualiteAuto = "Qualité auto";
inline constexpr const char* kQuantification = "Quantification";
inline constexpr const char* kLumChrom = "Lum + Chrom";
inline constexpr const char* kLum = "Lum";
inline constexpr const char* kChrom = "Chrom";
inline constexpr const char* kScale = "Echelle de sous-échantillonnage :";
inline constexpr const char* kScaleInitial = "1";
inline constexpr const char* kPictureFilter =
    "Tout (*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf)|*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf|Fichier "
    "image JPEG (*.jpg)|*.jpg|Fichier image JPEG (*.jpeg)|*.jpeg|Bitmaps (*.bmp)|*.bmp|Icônes "
    "(*.ico)|*.ico|MétaFichiers améliorés (*.emf)|*.emf|MetaFichiers (*.wmf)|*.wmf";

// Our own texts: the entry of the open dialogs for the general reader's formats, where the
// walk stands and how to pick a block.
inline constexpr const char* kGeneralPictures = "Autres images";
inline constexpr const char* kBlockPosition =
    "Bloc : colonne %1 sur %2, ligne %3 sur %4 (x %5, y %6)";
inline constexpr const char* kNoBlock = "Aucun bloc";
inline constexpr const char* kOverviewHint = "Cliquez sur l'image pour choisir un bloc";
inline constexpr const char* kStaleGrids =
    "En gris : les valeurs du bloc précédent, jusqu'à ce que « DCT > » et la suite traitent ce "
    "bloc";

// Our own texts for the steps that cannot go on: a text that is not a whole number (or one
// beyond 32 bits), a divisor or a scale of 0.
inline constexpr const char* kNotAnInteger = "'%1' n'est pas une valeur entière valide";
inline constexpr const char* kZeroDivisor =
    "Division par zéro : la matrice de quantification contient un diviseur nul";
inline constexpr const char* kZeroScale =
    "Division par zéro : l'échelle de sous-échantillonnage vaut 0";

}  // namespace kav::gui::wbmsg
