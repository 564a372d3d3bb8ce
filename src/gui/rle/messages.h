#pragma once
// The RLE workbench's user-facing texts, word for word (typos and spacing included). The
// codec's own messages are in rle/messages.h.
// Each is marked QT_TRANSLATE_NOOP("kav", ...) and shown as Tr(kX) (gui/common/translation.h):
// French is the source text, English comes from translations/kav-studio_en.ts.
#include <QtGlobal>

namespace kav::gui::rle_msg {

inline constexpr const char* kUnknown = "???";

// Labels of the image description, shared by the windows.
inline constexpr const char* kInfoGroup = QT_TRANSLATE_NOOP("kav", " Image Info ");
inline constexpr const char* kNom = QT_TRANSLATE_NOOP("kav", "Nom :");
inline constexpr const char* kHauteur = QT_TRANSLATE_NOOP("kav", "Hauteur :");
inline constexpr const char* kLargeur = QT_TRANSLATE_NOOP("kav", "Largeur :");
inline constexpr const char* kTaille = QT_TRANSLATE_NOOP("kav", "Taille :");
inline constexpr const char* kCouleurs = QT_TRANSLATE_NOOP("kav", "Couleurs :");

// RleCompressionWindow: compression window.
inline constexpr const char* kForm1Caption =
    QT_TRANSLATE_NOOP("kav", "Compression RLE d'un bitmap");
inline constexpr const char* kLoadGroup = QT_TRANSLATE_NOOP("kav", " Ouvrir une image BMP ");
inline constexpr const char* kBtnLoad = QT_TRANSLATE_NOOP("kav", "Ouvrir une image");
inline constexpr const char* kOptionsGroup = QT_TRANSLATE_NOOP("kav", " Options de compression ");
inline constexpr const char* kCheckHorz = QT_TRANSLATE_NOOP("kav", "Horizontale");
inline constexpr const char* kCheckVert = QT_TRANSLATE_NOOP("kav", "Verticale");
inline constexpr const char* kCheckAffl = QT_TRANSLATE_NOOP("kav", "Affilée");
inline constexpr const char* kCheckCarres = QT_TRANSLATE_NOOP("kav", "Carrés 4x4");
inline constexpr const char* kSpinBefore = QT_TRANSLATE_NOOP("kav", "(Coder à partir de");
inline constexpr const char* kSpinAfter = QT_TRANSLATE_NOOP("kav", "répétitions)");
inline constexpr const char* kCompressionGroup = QT_TRANSLATE_NOOP("kav", " Compression ");
inline constexpr const char* kBtnCompress = QT_TRANSLATE_NOOP("kav", "Compresser");
inline constexpr const char* kCheckAuto = QT_TRANSLATE_NOOP("kav", "Démarrage automatique");
inline constexpr const char* kVoirGroup = QT_TRANSLATE_NOOP("kav", " Voir ");
inline constexpr const char* kShowBmp = QT_TRANSLATE_NOOP("kav", " IMAGE BMP ");
inline constexpr const char* kShowDecompress = QT_TRANSLATE_NOOP("kav", "DÉCOMPRESSION");
inline constexpr const char* kOpenBitmapFilter = QT_TRANSLATE_NOOP("kav", "Bitmaps (*.bmp)|*.bmp");
inline constexpr const char* kOpenBitmapTitle =
    QT_TRANSLATE_NOOP("kav", "Ouverture d'un fichier bitmap");
// Our own addition: the open dialog also lists the pictures of the general reader.
inline constexpr const char* kOtherPictures =
    QT_TRANSLATE_NOOP("kav", "Autres images (PNG, JPEG, ...)");
// The widest description value, so that the labels are sized for it.
inline constexpr const char* kWidestSourceValue = QT_TRANSLATE_NOOP("kav", "99999999 oct.");
inline constexpr const char* kPixels = QT_TRANSLATE_NOOP("kav", " pix.");
inline constexpr const char* kOctetsShort = QT_TRANSLATE_NOOP("kav", " oct.");
inline constexpr const char* kBits = QT_TRANSLATE_NOOP("kav", " bits");
inline constexpr const char* kNoImage =
    QT_TRANSLATE_NOOP("kav", "Vous n'avez ouvert encore aucune image");
// The first two notes read as one paragraph: the first ends with a space.
inline constexpr const char* kNote1 = QT_TRANSLATE_NOOP(
    "kav",
    "NB : Comme expliqué dans notre démarche, nous avons remarqué que le meilleur gain est "
    "obtenu pour une constante de codage égale à 2. Toutefois, pour comparer les effets de la "
    "compression RLE, cette valeur est variable. Les fichiers ");
inline constexpr const char* kNote2 = QT_TRANSLATE_NOOP(
    "kav",
    "enregistrés sont décompactables, sauf pour un codage à partir de 1 répétition. En effet, "
    "cela implique que les caractères spéciaux n'existent plus. Or, le décompacteur prend \"1\" "
    "pour caractère spécial. Donc l'image ne pourra être affichée correctement.");
inline constexpr const char* kNote3 = QT_TRANSLATE_NOOP(
    "kav",
    "Il est intéressant de comparer les taux de compression avec l'image \"papillon.bmp\". "
    "Lorsque la RLE est inefficace, le taux est toujours compris entre 100% et 101%. Mais "
    "lorsque l'on code chaque pixel (1 répétition), le taux tourne autour de 130%");
inline constexpr const char* kNote4 = QT_TRANSLATE_NOOP(
    "kav",
    "Le compacteur traite toutes les images comme 24 bits. Bien qu'il soit possible de lire et "
    "de compresser des images en 256 couleurs, le programme les codera sous 3 octets. Il est "
    "donc logique de voir des taux de compression anormalement élevés.");

// RleResultsWindow: results window.
inline constexpr const char* kForm2Caption =
    QT_TRANSLATE_NOOP("kav", "En cours de compression ...");
inline constexpr const char* kSourceGroup = QT_TRANSLATE_NOOP("kav", " Fichier Source ");
inline constexpr const char* kHorzGroup = QT_TRANSLATE_NOOP("kav", " Compression horizontale ");
inline constexpr const char* kVertGroup = QT_TRANSLATE_NOOP("kav", " Compression verticale ");
inline constexpr const char* kAfflGroup = QT_TRANSLATE_NOOP("kav", " Compression Affilée ");
inline constexpr const char* kC2x2Group = QT_TRANSLATE_NOOP("kav", " Compression Carrés 2x2");
inline constexpr const char* kTemps = QT_TRANSLATE_NOOP("kav", "Temps : ");
inline constexpr const char* kTailleResult = QT_TRANSLATE_NOOP("kav", "Taille : ");
inline constexpr const char* kTaux = QT_TRANSLATE_NOOP("kav", "Taux de compression :");
inline constexpr const char* kGain = QT_TRANSLATE_NOOP("kav", "Gain de compression :");
inline constexpr const char* kSave = QT_TRANSLATE_NOOP("kav", "Save");
inline constexpr const char* kSaved = QT_TRANSLATE_NOOP("kav", "Succès");
inline constexpr const char* kSaveFailed = QT_TRANSLATE_NOOP("kav", "Erreur");
inline constexpr const char* kRkavFilter =
    QT_TRANSLATE_NOOP("kav", "Fichier RKAV (Compression RLE  -  KAV 2001-2002)|*.rkav");
inline constexpr const char* kRkavExtension = QT_TRANSLATE_NOOP("kav", ".rkav");
inline constexpr const char* kMilliseconds = QT_TRANSLATE_NOOP("kav", " ms.");
inline constexpr const char* kOctets = QT_TRANSLATE_NOOP("kav", " octets");
inline constexpr const char* kPercent = " %";
inline constexpr const char* kInefficient = QT_TRANSLATE_NOOP("kav", "RLE inefficace");
// Our own addition: the "Affilée" and "Carrés" groups are shown but never computed.
inline constexpr const char* kNotMeasured = QT_TRANSLATE_NOOP("kav", "non mesurée");
// The widest value of a result row (a size in the hundreds of millions), so that the labels are
// sized for it.
inline constexpr const char* kWidestResultValue = QT_TRANSLATE_NOOP("kav", "999999999 octets");

// RleSourcePreview and RleDecodedPreview: previews.
inline constexpr const char* kForm3Caption = QT_TRANSLATE_NOOP("kav", "Aperçu de l'image");
inline constexpr const char* kForm5Caption =
    QT_TRANSLATE_NOOP("kav", "Visualisation de l'image décompressée");

// RleDecompressionWindow: decompression window.
inline constexpr const char* kForm4Caption =
    QT_TRANSLATE_NOOP("kav", "Décompression d'un fichier KAV.RLE.Image");
inline constexpr const char* kDecompressionGroup = QT_TRANSLATE_NOOP("kav", " Décompression ");
inline constexpr const char* kBtnOpen = QT_TRANSLATE_NOOP("kav", "Ouvrir une image KAV.RLE");
inline constexpr const char* kBtnDecompress = QT_TRANSLATE_NOOP("kav", "Décompresser");
inline constexpr const char* kBtnSave = QT_TRANSLATE_NOOP("kav", "Enregistrer");
inline constexpr const char* kBtnSee = QT_TRANSLATE_NOOP("kav", "Voir Image");
inline constexpr const char* kOpenRkavFilter =
    QT_TRANSLATE_NOOP("kav", "Fichier KAV.RLE (*.rkav)|*.rkav");
inline constexpr const char* kSaveBmpFilter =
    QT_TRANSLATE_NOOP("kav", "Fichier BMP Windows 24 bits|*.bmp");
inline constexpr const char* kBmpExtension = QT_TRANSLATE_NOOP("kav", ".bmp");
inline constexpr const char* kBitmapCreated =
    QT_TRANSLATE_NOOP("kav", "Le fichier de sortie a été créé avec succès");
// Our own addition: a bitmap that could not be written is said so.
inline constexpr const char* kCannotWrite =
    QT_TRANSLATE_NOOP("kav", "Impossible d'écrire le fichier %1");
// Our own addition: the save dialogs leave the question about an existing file to the window,
// which asks it about the name that will really be written.
inline constexpr const char* kReplaceFile =
    QT_TRANSLATE_NOOP("kav", "Le fichier %1 existe déjà.\nVoulez-vous le remplacer ?");

}  // namespace kav::gui::rle_msg
