#pragma once
// The texts of the bit accounts, as `kav explain` shows them.
namespace kav::explain::msg {

inline constexpr const char* kDamaged =
    "Le fichier est endommagé : ses bits ne peuvent pas être comptés";
inline constexpr const char* kEmptyPicture = "L'image est vide (largeur ou hauteur nulle)";
inline constexpr const char* kBlocksTooSmall =
    "Les blocs sont trop petits pour une image de cette taille";
inline constexpr const char* kNoScratch = "Impossible de créer un dossier temporaire";

}  // namespace kav::explain::msg
