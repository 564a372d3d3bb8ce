#pragma once
// The comparison window's user-facing texts.

namespace kav::gui::compare_msg {

inline constexpr const char* kCaption = "Comparaison des techniques";
inline constexpr const char* kMenuEntry = "Comparaison";
inline constexpr const char* kNoPicture = "Ouvrez une image dans « Fichiers » ou ici";

// Tool bar.
inline constexpr const char* kOpen = "Ouvrir…";
inline constexpr const char* kOpenTitle = "Ouvrir une image à comparer";
inline constexpr const char* kAllPictures = "Images (%1)";
inline constexpr const char* kOwnKindsFilter =
    "Fichiers images Bitmap (*.bmp)|*.bmp|Fichiers JKAV (*.jkav)|*.jkav|Fichiers PKAV "
    "(*.pkav)|*.pkav|Fichiers RKAV (*.rkav)|*.rkav";
inline constexpr const char* kOtherPictures = "Autres images (%1)";
inline constexpr const char* kUnknownKind = "Ce type de fichier n'est pas reconnu : %1";
inline constexpr const char* kQuality = "Qualité :";
inline constexpr const char* kQualityDefault = "Défaut";
inline constexpr const char* kThreshold = "Seuil RKAV :";
inline constexpr const char* kStop = "Arrêter";
inline constexpr const char* kProgress = "%v / %m techniques";
inline constexpr const char* kStopping = "Arrêt en cours…";
inline constexpr const char* kPartialTable =
    "Comparaison arrêtée : tableau partiel (%1 lignes sur %2), courbes incomplètes";
inline constexpr const char* kPartialCurves = "Comparaison arrêtée : courbes incomplètes";
inline constexpr const char* kExportCsv = "Exporter en CSV…";
inline constexpr const char* kExportCsvTitle = "Exporter le tableau en CSV";
inline constexpr const char* kCsvFilter = "Fichiers CSV (*.csv)|*.csv";
inline constexpr const char* kExportChart = "Exporter le graphique…";
inline constexpr const char* kExportChartTitle = "Exporter le graphique";
inline constexpr const char* kChartFilter = "Image PNG (*.png)|*.png|Image SVG (*.svg)|*.svg";
inline constexpr const char* kWritten = "Fichier écrit : %1 (%2 octets)";
inline constexpr const char* kFolder = "Dossier…";
inline constexpr const char* kFolderTitle = "Comparer toutes les images d'un dossier";
inline constexpr const char* kFolderProgress = "%v / %m techniques (dossier)";
inline constexpr const char* kPictureLabel = "%1 — %2 × %3 pixels";
inline constexpr const char* kConverterPicture = "image de « Fichiers »";

// Table: short headings, as `kav bench` prints them, and what each column holds.
struct Column {
    const char* heading;
    const char* meaning;
};
inline constexpr Column kColumns[] = {
    {"Technique", "Technique et réglage"},
    {"Type", "KAV : technique de l'atelier ; standard : codec de référence"},
    {"Octets", "Taille compressée (octets)"},
    {"Bits/px", "Bits par pixel"},
    {"Rapport", "Rapport de compression : taille en bitmap 24 bits / taille compressée"},
    {"Codage (ms)", "Temps de codage (médiane de 3 passages après un premier)"},
    {"Décodage (ms)", "Temps de décodage (médiane de 3 passages après un premier)"},
    {"EQM", "Erreur quadratique moyenne, arrondie"},
    {"PSNR (dB)", "Rapport signal sur bruit de crête (infini : aller-retour exact)"},
    {"SSIM", "Similarité structurelle (1 : identique)"},
    {"Exact", "L'image décodée est-elle l'original ?"},
    {"Remarque", "Pourquoi la technique n'a pas pu s'appliquer"},
};
inline constexpr const char* kOwnKind = "KAV";
inline constexpr const char* kStandardKind = "standard";
inline constexpr const char* kInfinite = "infini";
inline constexpr const char* kYes = "oui";
inline constexpr const char* kNo = "non";
inline constexpr const char* kRatio = "%1:1";
inline constexpr const char* kCopy = "Copier";

// Chart.
inline constexpr const char* kChartTitle = "Débit et distorsion";
inline constexpr const char* kChartTitleOf = "Débit et distorsion : %1";
inline constexpr const char* kMeasure = "Mesure :";
inline constexpr const char* kPsnr = "PSNR";
inline constexpr const char* kSsim = "SSIM";
inline constexpr const char* kAxisBits = "bits par pixel";
inline constexpr const char* kAxisPsnr = "PSNR (dB)";
inline constexpr const char* kAxisSsim = "SSIM";
inline constexpr const char* kLossless = "Sans perte";
inline constexpr const char* kDefaultPoint = "%1 défaut";
inline constexpr const char* kLosslessStrip = "sans perte";
inline constexpr const char* kLegendDefault = "Défaut";
inline constexpr const char* kLegendCurrent = "Tableau : %1";
inline constexpr const char* kLegendChosen = "Affichée";
inline constexpr const char* kTipQuality = "qualité %1";
inline constexpr const char* kTipDefaultQuality = "qualité par défaut";
inline constexpr const char* kTipBits = "%1 bits par pixel";
inline constexpr const char* kTipPsnr = "PSNR %1 dB";
inline constexpr const char* kTipSsim = "SSIM %1";
inline constexpr const char* kTipLossless = "sans perte (PSNR infini)";
inline constexpr const char* kTipClick = "Cliquez pour l'afficher ci-dessous";

// Views.
inline constexpr const char* kOriginal = "Original";
inline constexpr const char* kDecoded = "Décodée";
inline constexpr const char* kDecodedOf = "Décodée : %1";
inline constexpr const char* kDifference = "Différence";
inline constexpr const char* kChooseTechnique =
    "Choisissez une technique dans le tableau ou le graphique";
inline constexpr const char* kDecoding = "Décodage…";
inline constexpr const char* kGain = "Gain ×%1";
inline constexpr const char* kHeatMap = "Carte de chaleur";
inline constexpr const char* kFit = "Ajuster";
inline constexpr const char* kActualSize = "100 %";
inline constexpr const char* kZoomLevel = "%1 %";
inline constexpr const char* kStatusPixel = "x = %1, y = %2";
inline constexpr const char* kStatusOriginal = "original %1";
inline constexpr const char* kStatusDecoded = "décodée %1";
inline constexpr const char* kStatusDifference = "image de différence %1";
inline constexpr const char* kStatusGap = "écart %1";
inline constexpr const char* kStatusHint =
    "Ctrl + molette : zoom ; glisser : déplacer ; les trois vues bougent ensemble";

// "Où vont les bits": the account of the technique's file over the picture.
inline constexpr const char* kPicturesTab = "Images";
inline constexpr const char* kBitsTab = "Où vont les bits";
inline constexpr const char* kBitsOf = "Où vont les bits : %1";
inline constexpr const char* kBitsCounting = "Compte des bits…";
inline constexpr const char* kBitsNotOurs =
    "Le compte des bits ne se fait que pour les techniques de l'atelier (JKAV, PKAV, RKAV, "
    "WKAV)";
inline constexpr const char* kBitsSummary =
    "%1 octets, %2 bits par pixel ; en-tête, bourrage et hors pixels : %3 bits ; échelle : 0 à "
    "%4 bits par pixel";
inline constexpr const char* kBitsZeros =
    "Coefficients nuls par bloc (violet : aucun, jaune : tous)";
inline constexpr const char* kBitsResiduals = "Résidus : 128 + erreur de prédiction, par canal";
inline constexpr const char* kBitsRuns =
    "Répétitions colorées selon leur longueur (gris : pixels littéraux)";
inline constexpr const char* kBitsJkavChart =
    "Bits par sorte de symbole (val. : valeurs, 0 : zéros isolés, 0…0 : suites de zéros, "
    "éch. : échappements) ; coefficients nuls : Y %1 %, Cb %2 %, Cr %3 %";
inline constexpr const char* kBitsShortValues = "val.";
inline constexpr const char* kBitsShortZeros = "0";
inline constexpr const char* kBitsShortRuns = "0…0";
inline constexpr const char* kBitsShortEscapes = "éch.";
inline constexpr const char* kBitsNoInside =
    "WKAV code les octets du bitmap, non les blocs : son flux de codes est à droite";
inline constexpr const char* kBitsPkavChart = "Résidus de −64 à +64 ; entropie d'ordre 0 : %1 bits";
inline constexpr const char* kRedChannel = "rouge";
inline constexpr const char* kGreenChannel = "vert";
inline constexpr const char* kBlueChannel = "bleu";
inline constexpr const char* kBitsResidualAxis = "résidu";
inline constexpr const char* kBitsRkavChart =
    "Répétitions par longueur ; %1 paquets littéraux (%2 pixels)";
inline constexpr const char* kBitsDictionaryFill = "entrées du dictionnaire";
inline constexpr const char* kBitsCodeWidth = "largeur des codes (jusqu'à 14 bits)";
inline constexpr const char* kBitsWkavChart =
    "Flux des codes ; largeur moyenne %1 bits ; %2 vidages (en rouge)";
inline constexpr const char* kBitsCodeAxis = "codes, dans l'ordre du flux";
inline constexpr const char* kBitsStatusBlock = "Bloc (%1, %2) : %3 bits, %4 bits par pixel";
inline constexpr const char* kBitsStatusPart = "%1 (%2)";

// "Dossier": the means over a folder's pictures, as `kav bench --summary` gives them.
inline constexpr const char* kFolderTab = "Dossier";
inline constexpr const char* kFolderNone =
    "« Dossier… » passe chaque image d'un dossier (sous-dossiers compris) par chaque technique "
    "et donne ici les moyennes";
inline constexpr const char* kFolderRunning = "%1 : calcul en cours…";
inline constexpr const char* kFolderDone = "%1 : moyennes sur %2 image(s)";
inline constexpr const char* kFolderStopped = "%1 : arrêté ; moyennes sur les %2 image(s) finies";
inline constexpr const char* kFolderSkipped = "Fichiers ignorés :";
inline constexpr const char* kSummaryHeadings[] = {"Technique", "Mesure", "Moyenne", "Images"};
inline constexpr const char* kSummaryBdRate = "BD-rate %1 contre %2";
inline constexpr const char* kSummaryBits = "bits par pixel (sans perte)";
inline constexpr const char* kExportSummary = "Exporter le résumé en CSV…";
inline constexpr const char* kExportSummaryTitle = "Exporter le résumé du dossier en CSV";

}  // namespace kav::gui::compare_msg
