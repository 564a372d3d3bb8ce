#pragma once
// The RLE workbench's user-facing texts, word for word (typos and spacing included). The
// codec's own messages are in rle/messages.h.

namespace kav::gui::rlemsg {

inline constexpr const char* kUnknown = "???";

// Labels of the image description, shared by the windows.
inline constexpr const char* kInfoGroup = " Image Info ";
inline constexpr const char* kNom = "Nom :";
inline constexpr const char* kHauteur = "Hauteur :";
inline constexpr const char* kLargeur = "Largeur :";
inline constexpr const char* kTaille = "Taille :";
inline constexpr const char* kCouleurs = "Couleurs :";

// RleCompressionWindow: compression window.
inline constexpr const char* kForm1Caption = "Compression RLE d'un bitmap";
inline constexpr const char* kLoadGroup = " Ouvrir une image BMP ";
inline constexpr const char* kBtnLoad = "Ouvrir une image";
inline constexpr const char* kOptionsGroup = " Options de compression ";
inline constexpr const char* kCheckHorz = "Horizontale";
inline constexpr const char* kCheckVert = "Verticale";
inline constexpr const char* kCheckAffl = "Affilée";
inline constexpr const char* kCheckCarres = "Carrés 4x4";
inline constexpr const char* kSpinBefore = "(Coder à partir de";
inline constexpr const char* kSpinAfter = "répétitions)";
inline constexpr const char* kCompressionGroup = " Compression ";
inline constexpr const char* kBtnCompress = "Compresser";
inline constexpr const char* kCheckAuto = "Démarrage automatique";
inline constexpr const char* kVoirGroup = " Voir ";
inline constexpr const char* kShowBmp = " IMAGE BMP ";
inline constexpr const char* kShowDecompress = "DÉCOMPRESSION";
inline constexpr const char* kOpenBitmapFilter = "Bitmaps (*.bmp)|*.bmp";
inline constexpr const char* kOpenBitmapTitle = "Ouverture d'un fichier bitmap";
inline constexpr const char* kPixels = " pix.";
inline constexpr const char* kOctetsShort = " oct.";
inline constexpr const char* kBits = " bits";
inline constexpr const char* kNoImage = "Vous n'avez ouvert encore aucune image";
// The first two notes read as one paragraph: the first ends with a space.
inline constexpr const char* kNote1 =
    "NB : Comme expliqué dans notre démarche, nous avons remarqué que le meilleur gain est "
    "obtenu pour une constante de codage égale à 2. Toutefois, pour comparer les effets de la "
    "compression RLE, cette valeur est variable. Les fichiers ";
inline constexpr const char* kNote2 =
    "enregistrés sont décompactables, sauf pour un codage à partir de 1 répétition. En effet, "
    "cela implique que les caractères spéciaux n'existent plus. Or, le décompacteur prend \"1\" "
    "pour caractère spécial. Donc l'image ne pourra être affichée correctement.";
inline constexpr const char* kNote3 =
    "Il est intéressant de comparer les taux de compression avec l'image \"papillon.bmp\". "
    "Lorsque la RLE est inefficace, le taux est toujours compris entre 100% et 101%. Mais "
    "lorsque l'on code chaque pixel (1 répétition), le taux tourne autour de 130%";
inline constexpr const char* kNote4 =
    "Le compacteur traite toutes les images comme 24 bits. Bien qu'il soit possible de lire et "
    "de compresser des images en 256 couleurs, le programme les codera sous 3 octets. Il est "
    "donc logique de voir des taux de compression anormalement élevés.";

// RleResultsWindow: results window.
inline constexpr const char* kForm2Caption = "En cours de compression ...";
inline constexpr const char* kSourceGroup = " Fichier Source ";
inline constexpr const char* kHorzGroup = " Compression horizontale ";
inline constexpr const char* kVertGroup = " Compression verticale ";
inline constexpr const char* kAfflGroup = " Compression Affilée ";
inline constexpr const char* kC2x2Group = " Compression Carrés 2x2";
inline constexpr const char* kTemps = "Temps : ";
inline constexpr const char* kTailleResult = "Taille : ";
inline constexpr const char* kTaux = "Taux de compression :";
inline constexpr const char* kGain = "Gain de compression :";
inline constexpr const char* kSave = "Save";
inline constexpr const char* kSaved = "Succès";
inline constexpr const char* kSaveFailed = "Erreur";
inline constexpr const char* kRkavFilter =
    "Fichier RKAV (Compression RLE  -  KAV 2001-2002)|*.rkav";
inline constexpr const char* kRkavExtension = ".rkav";
inline constexpr const char* kMilliseconds = " ms.";
inline constexpr const char* kOctets = " octets";
inline constexpr const char* kPercent = " %";
inline constexpr const char* kInefficient = "RLE inefficace";

// RleSourcePreview and RleDecodedPreview: previews.
inline constexpr const char* kForm3Caption = "Aperçu de l'image";
inline constexpr const char* kForm5Caption = "Visualisation de l'image décompressée";

// RleDecompressionWindow: decompression window.
inline constexpr const char* kForm4Caption = "Décompression d'un fichier KAV.RLE.Image";
inline constexpr const char* kDecompressionGroup = " Décompression ";
inline constexpr const char* kBtnOpen = "Ouvrir une image KAV.RLE";
inline constexpr const char* kBtnDecompress = "Décompresser";
inline constexpr const char* kBtnSave = "Enregistrer";
inline constexpr const char* kBtnSee = "Voir Image";
inline constexpr const char* kOpenRkavFilter = "Fichier KAV.RLE (*.rkav)|*.rkav";
inline constexpr const char* kSaveBmpFilter = "Fichier BMP Windows 24 bits|*.bmp";
inline constexpr const char* kBmpExtension = ".bmp";
inline constexpr const char* kBitmapCreated = "Le fichier de sortie a été créé avec succès";
// Our own addition: a bitmap that could not be written is said so.
inline constexpr const char* kCannotWrite = "Impossible d'écrire le fichier %1";
// Our own addition: an appended extension may name another file, which is not replaced
// without asking.
inline constexpr const char* kReplaceFile =
    "Le fichier %1 existe déjà.\nVoulez-vous le remplacer ?";

}  // namespace kav::gui::rlemsg
