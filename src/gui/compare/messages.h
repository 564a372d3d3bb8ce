/*
 * Holds the comparison window's texts as constexpr C strings, grouped by the part of the window
 * that shows them. QT_TRANSLATE_NOOP only marks a literal for extraction under the "kav" context
 * and yields the literal unchanged, which is why each constant can be constexpr; the lookup
 * happens later through Tr. The placeholders %1, %2… are filled by successive QString::arg calls,
 * lowest number first, so a translation may move them but must keep their numbers.
 */
#pragma once
// The comparison window's user-facing texts.
// Each is marked QT_TRANSLATE_NOOP("kav", ...) and shown as Tr(kX) (gui/common/translation.h):
// French is the source text, English comes from translations/kav-studio_en.ts.
#include <QtGlobal>

namespace kav::gui::compare_msg {

inline constexpr const char* kCaption = QT_TRANSLATE_NOOP("kav", "Comparaison des techniques");
inline constexpr const char* kMenuEntry = QT_TRANSLATE_NOOP("kav", "Comparaison");
inline constexpr const char* kNoPicture =
    QT_TRANSLATE_NOOP("kav", "Ouvrez une image dans « Fichiers » ou ici");

// Tool bar.
inline constexpr const char* kOpen = QT_TRANSLATE_NOOP("kav", "Ouvrir…");
inline constexpr const char* kOpenTitle = QT_TRANSLATE_NOOP("kav", "Ouvrir une image à comparer");
inline constexpr const char* kAllPictures = QT_TRANSLATE_NOOP("kav", "Images (%1)");
// Alternates a label and its pattern, separated by bars; a translation must keep the bars and
// patterns and change only the labels, as in kCsvFilter and kChartFilter.
inline constexpr const char* kOwnKindsFilter = QT_TRANSLATE_NOOP(
    "kav",
    "Fichiers images Bitmap (*.bmp)|*.bmp|Fichiers JKAV (*.jkav)|*.jkav|Fichiers PKAV "
    "(*.pkav)|*.pkav|Fichiers RKAV (*.rkav)|*.rkav");
inline constexpr const char* kOtherPictures = QT_TRANSLATE_NOOP("kav", "Autres images (%1)");
inline constexpr const char* kUnknownKind =
    QT_TRANSLATE_NOOP("kav", "Ce type de fichier n'est pas reconnu : %1");
inline constexpr const char* kQuality = QT_TRANSLATE_NOOP("kav", "Qualité :");
inline constexpr const char* kQualityDefault = QT_TRANSLATE_NOOP("kav", "Défaut");
inline constexpr const char* kThreshold = QT_TRANSLATE_NOOP("kav", "Seuil RKAV :");
inline constexpr const char* kStop = QT_TRANSLATE_NOOP("kav", "Arrêter");
// %v and %m are QProgressBar format markers for the value and the maximum, not QString::arg
// placeholders.
inline constexpr const char* kProgress = QT_TRANSLATE_NOOP("kav", "%v / %m techniques");
inline constexpr const char* kStopping = QT_TRANSLATE_NOOP("kav", "Arrêt en cours…");
// %1 is the number of rows obtained and %2 the number planned.
inline constexpr const char* kPartialTable = QT_TRANSLATE_NOOP(
    "kav", "Comparaison arrêtée : tableau partiel (%1 lignes sur %2), courbes incomplètes");
inline constexpr const char* kPartialCurves =
    QT_TRANSLATE_NOOP("kav", "Comparaison arrêtée : courbes incomplètes");
inline constexpr const char* kExportCsv = QT_TRANSLATE_NOOP("kav", "Exporter en CSV…");
inline constexpr const char* kExportCsvTitle =
    QT_TRANSLATE_NOOP("kav", "Exporter le tableau en CSV");
inline constexpr const char* kCsvFilter = QT_TRANSLATE_NOOP("kav", "Fichiers CSV (*.csv)|*.csv");
inline constexpr const char* kExportChart = QT_TRANSLATE_NOOP("kav", "Exporter le graphique…");
inline constexpr const char* kExportChartTitle = QT_TRANSLATE_NOOP("kav", "Exporter le graphique");
inline constexpr const char* kChartFilter =
    QT_TRANSLATE_NOOP("kav", "Image PNG (*.png)|*.png|Image SVG (*.svg)|*.svg");
// %1 is the file written and %2 its size in bytes.
inline constexpr const char* kWritten = QT_TRANSLATE_NOOP("kav", "Fichier écrit : %1 (%2 octets)");
inline constexpr const char* kFolder = QT_TRANSLATE_NOOP("kav", "Dossier…");
inline constexpr const char* kFolderTitle =
    QT_TRANSLATE_NOOP("kav", "Comparer toutes les images d'un dossier");
// Same markers as kProgress, counted over the whole folder: runFolder's total is files times
// techniques per picture, so 10 files and 6 techniques start at 0 / 60, and an unreadable file
// advances the count by all 6 at once.
inline constexpr const char* kFolderProgress =
    QT_TRANSLATE_NOOP("kav", "%v / %m techniques (dossier)");
inline constexpr const char* kPictureLabel = QT_TRANSLATE_NOOP("kav", "%1 — %2 × %3 pixels");
inline constexpr const char* kConverterPicture = QT_TRANSLATE_NOOP("kav", "image de « Fichiers »");

// Table: short headings, as `kav bench` prints them, and what each column holds.
struct Column {
    // The short heading shown above the column.
    const char* heading;
    // What the column holds, in a full sentence.
    const char* meaning;
};
// Twelve entries in the table's column order; inserting or moving one shifts the heading of every
// column after it.
inline constexpr Column kColumns[] = {
    {QT_TRANSLATE_NOOP("kav", "Technique"), QT_TRANSLATE_NOOP("kav", "Technique et réglage")},
    {QT_TRANSLATE_NOOP("kav", "Type"),
     QT_TRANSLATE_NOOP("kav", "KAV : technique de l'atelier ; standard : codec de référence")},
    {QT_TRANSLATE_NOOP("kav", "Octets"), QT_TRANSLATE_NOOP("kav", "Taille compressée (octets)")},
    {QT_TRANSLATE_NOOP("kav", "Bits/px"), QT_TRANSLATE_NOOP("kav", "Bits par pixel")},
    {QT_TRANSLATE_NOOP("kav", "Rapport"),
     QT_TRANSLATE_NOOP("kav",
                       "Rapport de compression : taille en bitmap 24 bits / taille compressée")},
    {QT_TRANSLATE_NOOP("kav", "Codage (ms)"),
     QT_TRANSLATE_NOOP("kav", "Temps de codage (médiane de 3 passages après un premier)")},
    {QT_TRANSLATE_NOOP("kav", "Décodage (ms)"),
     QT_TRANSLATE_NOOP("kav", "Temps de décodage (médiane de 3 passages après un premier)")},
    {QT_TRANSLATE_NOOP("kav", "EQM"),
     QT_TRANSLATE_NOOP("kav", "Erreur quadratique moyenne, arrondie")},
    {QT_TRANSLATE_NOOP("kav", "PSNR (dB)"),
     QT_TRANSLATE_NOOP("kav", "Rapport signal sur bruit de crête (infini : aller-retour exact)")},
    {QT_TRANSLATE_NOOP("kav", "SSIM"),
     QT_TRANSLATE_NOOP("kav", "Similarité structurelle (1 : identique)")},
    {QT_TRANSLATE_NOOP("kav", "Exact"),
     QT_TRANSLATE_NOOP("kav", "L'image décodée est-elle l'original ?")},
    {QT_TRANSLATE_NOOP("kav", "Remarque"),
     QT_TRANSLATE_NOOP("kav", "Pourquoi la technique n'a pas pu s'appliquer")},
};
// The two values of the Type column, as its meaning describes: the workshop's techniques and the
// reference codecs.
inline constexpr const char* kOwnKind = QT_TRANSLATE_NOOP("kav", "KAV");
inline constexpr const char* kStandardKind = QT_TRANSLATE_NOOP("kav", "standard");
// Written for PSNR when the decoded picture is exact, as the PSNR column's meaning states.
inline constexpr const char* kInfinite = QT_TRANSLATE_NOOP("kav", "infini");
// The two values of the Exact column.
inline constexpr const char* kYes = QT_TRANSLATE_NOOP("kav", "oui");
inline constexpr const char* kNo = QT_TRANSLATE_NOOP("kav", "non");
// Not marked, so it is not extracted and reads the same in every language; e.g. a 24-bit bitmap of
// 300000 bytes compressed to 50000 gives "6:1".
inline constexpr const char* kRatio = "%1:1";
inline constexpr const char* kCopy = QT_TRANSLATE_NOOP("kav", "Copier");

// Chart.
inline constexpr const char* kChartTitle = QT_TRANSLATE_NOOP("kav", "Débit et distorsion");
inline constexpr const char* kChartTitleOf = QT_TRANSLATE_NOOP("kav", "Débit et distorsion : %1");
inline constexpr const char* kMeasure = QT_TRANSLATE_NOOP("kav", "Mesure :");
inline constexpr const char* kPsnr = QT_TRANSLATE_NOOP("kav", "PSNR");
inline constexpr const char* kSsim = QT_TRANSLATE_NOOP("kav", "SSIM");
inline constexpr const char* kAxisBits = QT_TRANSLATE_NOOP("kav", "bits par pixel");
inline constexpr const char* kAxisPsnr = QT_TRANSLATE_NOOP("kav", "PSNR (dB)");
inline constexpr const char* kAxisSsim = QT_TRANSLATE_NOOP("kav", "SSIM");
inline constexpr const char* kLossless = QT_TRANSLATE_NOOP("kav", "Sans perte");
inline constexpr const char* kDefaultPoint = QT_TRANSLATE_NOOP("kav", "%1 défaut");
inline constexpr const char* kLosslessStrip = QT_TRANSLATE_NOOP("kav", "sans perte");
inline constexpr const char* kLegendDefault = QT_TRANSLATE_NOOP("kav", "Défaut");
inline constexpr const char* kLegendCurrent = QT_TRANSLATE_NOOP("kav", "Tableau : %1");
inline constexpr const char* kLegendChosen = QT_TRANSLATE_NOOP("kav", "Affichée");
inline constexpr const char* kTipQuality = QT_TRANSLATE_NOOP("kav", "qualité %1");
inline constexpr const char* kTipDefaultQuality = QT_TRANSLATE_NOOP("kav", "qualité par défaut");
inline constexpr const char* kTipBits = QT_TRANSLATE_NOOP("kav", "%1 bits par pixel");
inline constexpr const char* kTipPsnr = QT_TRANSLATE_NOOP("kav", "PSNR %1 dB");
inline constexpr const char* kTipSsim = QT_TRANSLATE_NOOP("kav", "SSIM %1");
inline constexpr const char* kTipLossless = QT_TRANSLATE_NOOP("kav", "sans perte (PSNR infini)");
inline constexpr const char* kTipClick =
    QT_TRANSLATE_NOOP("kav", "Cliquez pour l'afficher ci-dessous");

// Views.
inline constexpr const char* kOriginal = QT_TRANSLATE_NOOP("kav", "Original");
inline constexpr const char* kDecoded = QT_TRANSLATE_NOOP("kav", "Décodée");
inline constexpr const char* kDecodedOf = QT_TRANSLATE_NOOP("kav", "Décodée : %1");
inline constexpr const char* kDifference = QT_TRANSLATE_NOOP("kav", "Différence");
inline constexpr const char* kChooseTechnique =
    QT_TRANSLATE_NOOP("kav", "Choisissez une technique dans le tableau ou le graphique");
inline constexpr const char* kDecoding = QT_TRANSLATE_NOOP("kav", "Décodage…");
inline constexpr const char* kGain = QT_TRANSLATE_NOOP("kav", "Gain ×%1");
inline constexpr const char* kHeatMap = QT_TRANSLATE_NOOP("kav", "Carte de chaleur");
inline constexpr const char* kFit = QT_TRANSLATE_NOOP("kav", "Ajuster");
// Percentages read alike in both languages, so neither zoom text is marked; %1 takes the zoom
// level, e.g. 250 gives "250 %".
inline constexpr const char* kActualSize = "100 %";
inline constexpr const char* kZoomLevel = "%1 %";
// %1 and %2 are the pixel's coordinates.
inline constexpr const char* kStatusPixel = QT_TRANSLATE_NOOP("kav", "x = %1, y = %2");
inline constexpr const char* kStatusOriginal = QT_TRANSLATE_NOOP("kav", "original %1");
inline constexpr const char* kStatusDecoded = QT_TRANSLATE_NOOP("kav", "décodée %1");
inline constexpr const char* kStatusDifference = QT_TRANSLATE_NOOP("kav", "image de différence %1");
inline constexpr const char* kStatusGap = QT_TRANSLATE_NOOP("kav", "écart %1");
inline constexpr const char* kStatusHint = QT_TRANSLATE_NOOP(
    "kav", "Ctrl + molette : zoom ; glisser : déplacer ; les trois vues bougent ensemble");

// "Où vont les bits": the account of the technique's file over the picture.
inline constexpr const char* kPicturesTab = QT_TRANSLATE_NOOP("kav", "Images");
inline constexpr const char* kBitsTab = QT_TRANSLATE_NOOP("kav", "Où vont les bits");
inline constexpr const char* kBitsOf = QT_TRANSLATE_NOOP("kav", "Où vont les bits : %1");
inline constexpr const char* kBitsCounting = QT_TRANSLATE_NOOP("kav", "Compte des bits…");
inline constexpr const char* kBitsNotOurs = QT_TRANSLATE_NOOP(
    "kav",
    "Le compte des bits ne se fait que pour les techniques de l'atelier (JKAV, PKAV, RKAV, "
    "WKAV)");
// %1 bytes, %2 bits per pixel, %3 bits for header, padding and what lies outside the pixels, %4
// the top of the colour scale in bits per pixel.
inline constexpr const char* kBitsSummary = QT_TRANSLATE_NOOP(
    "kav",
    "%1 octets, %2 bits par pixel ; en-tête, bourrage et hors pixels : %3 bits ; échelle : 0 à "
    "%4 bits par pixel");
inline constexpr const char* kBitsZeros =
    QT_TRANSLATE_NOOP("kav", "Coefficients nuls par bloc (violet : aucun, jaune : tous)");
inline constexpr const char* kBitsResiduals =
    QT_TRANSLATE_NOOP("kav", "Résidus : 128 + erreur de prédiction, par canal");
inline constexpr const char* kBitsRuns =
    QT_TRANSLATE_NOOP("kav", "Répétitions colorées selon leur longueur (gris : pixels littéraux)");
// The abbreviations explained here must stay in step with kBitsShortValues through
// kBitsShortEscapes; %1, %2 and %3 take the share of zero coefficients for Y, Cb and Cr.
inline constexpr const char* kBitsJkavChart = QT_TRANSLATE_NOOP(
    "kav",
    "Bits par sorte de symbole (val. : valeurs, 0 : zéros isolés, 0…0 : suites de zéros, "
    "éch. : échappements) ; coefficients nuls : Y %1 %, Cb %2 %, Cr %3 %");
inline constexpr const char* kBitsShortValues = QT_TRANSLATE_NOOP("kav", "val.");
// Symbols rather than words, so neither this nor kBitsShortRuns is marked.
inline constexpr const char* kBitsShortZeros = "0";
inline constexpr const char* kBitsShortRuns = "0…0";
inline constexpr const char* kBitsShortEscapes = QT_TRANSLATE_NOOP("kav", "éch.");
inline constexpr const char* kBitsNoInside = QT_TRANSLATE_NOOP(
    "kav", "WKAV code les octets du bitmap, non les blocs : son flux de codes est à droite");
// %1 is the zero-order entropy in bits.
inline constexpr const char* kBitsPkavChart =
    QT_TRANSLATE_NOOP("kav", "Résidus de −64 à +64 ; entropie d'ordre 0 : %1 bits");
inline constexpr const char* kRedChannel = QT_TRANSLATE_NOOP("kav", "rouge");
inline constexpr const char* kGreenChannel = QT_TRANSLATE_NOOP("kav", "vert");
inline constexpr const char* kBlueChannel = QT_TRANSLATE_NOOP("kav", "bleu");
inline constexpr const char* kBitsResidualAxis = QT_TRANSLATE_NOOP("kav", "résidu");
// %1 counts literal packets and %2 the pixels they hold.
inline constexpr const char* kBitsRkavChart =
    QT_TRANSLATE_NOOP("kav", "Répétitions par longueur ; %1 paquets littéraux (%2 pixels)");
inline constexpr const char* kBitsDictionaryFill =
    QT_TRANSLATE_NOOP("kav", "entrées du dictionnaire");
inline constexpr const char* kBitsCodeWidth =
    QT_TRANSLATE_NOOP("kav", "largeur des codes (jusqu'à 14 bits)");
// %1 is the mean code width and %2 the number of flushes.
inline constexpr const char* kBitsWkavChart =
    QT_TRANSLATE_NOOP("kav", "Flux des codes ; largeur moyenne %1 bits ; %2 vidages (en rouge)");
inline constexpr const char* kBitsCodeAxis =
    QT_TRANSLATE_NOOP("kav", "codes, dans l'ordre du flux");
// %1 and %2 give the block's position, %3 its bits and %4 its bits per pixel.
inline constexpr const char* kBitsStatusBlock =
    QT_TRANSLATE_NOOP("kav", "Bloc (%1, %2) : %3 bits, %4 bits par pixel");
inline constexpr const char* kBitsStatusPart = "%1 (%2)";

// "Dossier": the means over a folder's pictures, as `kav bench --summary` gives them.
inline constexpr const char* kFolderTab = QT_TRANSLATE_NOOP("kav", "Dossier");
// Shown by FolderSummaryView's constructor and by clear(), before any folder has run.
inline constexpr const char* kFolderNone = QT_TRANSLATE_NOOP(
    "kav",
    "« Dossier… » passe chaque image d'un dossier (sous-dossiers compris) par chaque technique "
    "et donne ici les moyennes");
// showRunning fills %1 with the folder.
inline constexpr const char* kFolderRunning = QT_TRANSLATE_NOOP("kav", "%1 : calcul en cours…");
// setSummary fills %1 with the folder and %2 with the pictures measured whole; kFolderStopped
// takes the same two, so both texts must keep them.
inline constexpr const char* kFolderDone =
    QT_TRANSLATE_NOOP("kav", "%1 : moyennes sur %2 image(s)");
inline constexpr const char* kFolderStopped =
    QT_TRANSLATE_NOOP("kav", "%1 : arrêté ; moyennes sur les %2 image(s) finies");
// setSummary puts this line above the skipped files, one per line.
inline constexpr const char* kFolderSkipped = QT_TRANSLATE_NOOP("kav", "Fichiers ignorés :");
// Four headings in the order of FolderSummaryView::Column; the constructor passes them all to
// setHorizontalHeaderLabels, so their count must stay equal to ColumnCount.
inline constexpr const char* kSummaryHeadings[] = {
    QT_TRANSLATE_NOOP("kav", "Technique"), QT_TRANSLATE_NOOP("kav", "Mesure"),
    QT_TRANSLATE_NOOP("kav", "Moyenne"), QT_TRANSLATE_NOOP("kav", "Images")};
// %1 takes the translated kPsnr or kSsim and %2 the translated display name of the mean's anchor
// family.
inline constexpr const char* kSummaryBdRate = QT_TRANSLATE_NOOP("kav", "BD-rate %1 contre %2");
// The measure text of every lossless row in the folder table.
inline constexpr const char* kSummaryBits = QT_TRANSLATE_NOOP("kav", "bits par pixel (sans perte)");
// The export button's label, quoted by the comment on exportAsked.
inline constexpr const char* kExportSummary =
    QT_TRANSLATE_NOOP("kav", "Exporter le résumé en CSV…");
inline constexpr const char* kExportSummaryTitle =
    QT_TRANSLATE_NOOP("kav", "Exporter le résumé du dossier en CSV");

}  // namespace kav::gui::compare_msg
