<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="fr_FR">
<context>
    <name>kav</name>
    <message>
        <source>Images</source>
        <translation>Pictures</translation>
    </message>
    <message>
        <source>KAV Compression graphique</source>
        <translation>KAV Picture Compression</translation>
    </message>
    <message>
        <source>Aller à</source>
        <translation>Go to</translation>
    </message>
    <message>
        <source>Essais JPEG 1</source>
        <translation>JPEG trials 1</translation>
    </message>
    <message>
        <source>Essais JPEG 2</source>
        <translation>JPEG trials 2</translation>
    </message>
    <message>
        <source>RLE</source>
        <translation>RLE</translation>
    </message>
    <message>
        <source>LZW</source>
        <translation>LZW</translation>
    </message>
    <message>
        <source>Fichiers</source>
        <translation>Files</translation>
    </message>
    <message>
        <source>A propos</source>
        <translation>About</translation>
    </message>
    <message>
        <source>&amp;Fichier</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Ouvrir</source>
        <translation>&amp;Open</translation>
    </message>
    <message>
        <source>&amp;Enregistrer</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>Informations</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Fichiers images Bitmap (*.bmp)|*.bmp|Fichiers JKAV (*.jkav)|*.jkav|Fichiers PKAV (*.pkav)|*.pkav|Fichiers RKAV (*.rkav)|*.rkav|Fichiers WKAV (*.wkav)|*.wkav</source>
        <translation>Bitmap pictures (*.bmp)|*.bmp|JKAV files (*.jkav)|*.jkav|PKAV files (*.pkav)|*.pkav|RKAV files (*.rkav)|*.rkav|WKAV files (*.wkav)|*.wkav</translation>
    </message>
    <message>
        <source>Fichier image Bitmap (*.bmp)|*.bmp|Fichiers JKAV (*.jkav)|*.jkav|Fichiers PKAV (*.pkav)|*.pkav|Fichiers RKAV (*.rkav)|*.rkav|Fichiers WKAV (*.wkav)|*.wkav</source>
        <translation>Bitmap picture (*.bmp)|*.bmp|JKAV files (*.jkav)|*.jkav|PKAV files (*.pkav)|*.pkav|RKAV files (*.rkav)|*.rkav|WKAV files (*.wkav)|*.wkav</translation>
    </message>
    <message>
        <source>Vous pouvez à présent COMPRESSER ou changer des options</source>
        <translation>You can now COMPRESS or change the options</translation>
    </message>
    <message>
        <source>Impossible d&apos;écrire le fichier %1</source>
        <translation>Cannot write the file %1</translation>
    </message>
    <message>
        <source>Le fichier %1 existe déjà.
Voulez-vous le remplacer ?</source>
        <translation>The file %1 already exists.
Do you want to replace it?</translation>
    </message>
    <message>
        <source>&apos;%1&apos; n&apos;est pas une valeur entière valide</source>
        <translation>&apos;%1&apos; is not a valid whole number</translation>
    </message>
    <message>
        <source>Importer une image…</source>
        <translation>Import a picture…</translation>
    </message>
    <message>
        <source>Exporter en PNG…</source>
        <translation>Export as PNG…</translation>
    </message>
    <message>
        <source>Fichiers récents</source>
        <translation>Recent files</translation>
    </message>
    <message>
        <source>Quitter</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>Ouvrez une image (Ctrl+O) ou déposez-la ici</source>
        <translation>Open a picture (Ctrl+O) or drop it here</translation>
    </message>
    <message>
        <source>Importer ce fichier avec le lecteur d&apos;images général ?</source>
        <translation>Import this file with the general picture reader?</translation>
    </message>
    <message>
        <source>Le fichier %1 n&apos;existe plus : il est retiré des fichiers récents.</source>
        <translation>The file %1 no longer exists: it is removed from the recent files.</translation>
    </message>
    <message>
        <source>Fichier écrit : %1 (%2 octets, taux de compression %3 %)</source>
        <translation>File written: %1 (%2 bytes, compression rate %3 %)</translation>
    </message>
    <message>
        <source>Importer une image</source>
        <translation>Import a picture</translation>
    </message>
    <message>
        <source>Autres images</source>
        <translation>Other pictures</translation>
    </message>
    <message>
        <source>Exporter en PNG</source>
        <translation>Export as PNG</translation>
    </message>
    <message>
        <source>Image PNG (*.png)|*.png</source>
        <translation>PNG picture (*.png)|*.png</translation>
    </message>
    <message>
        <source>Impossible de créer le fichier %1</source>
        <translation>Cannot create the file %1</translation>
    </message>
    <message>
        <source>Informations sur l&apos;image</source>
        <translation>Picture information</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Qualité JPEG</source>
        <translation>JPEG quality</translation>
    </message>
    <message>
        <source> Qualité </source>
        <translation> Quality </translation>
    </message>
    <message>
        <source>Défaut</source>
        <translation>Default</translation>
    </message>
    <message>
        <source>Progression</source>
        <translation>Progress</translation>
    </message>
    <message>
        <source>fmZoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>L&apos;équipe KAV</source>
        <translation>The KAV team</translation>
    </message>
    <message>
        <source>Projet d&apos;étude de la compression d&apos;images.
Algorithmes, formats et interface réalisés par l&apos;équipe KAV.</source>
        <translation>A study project in picture compression.
Algorithms, formats and interface made by the KAV team.</translation>
    </message>
    <message>
        <source>Algorithmes</source>
        <translation>Algorithms</translation>
    </message>
    <message>
        <source>Prédictif</source>
        <translation>Predictive</translation>
    </message>
    <message>
        <source>Formats</source>
        <translation>Formats</translation>
    </message>
    <message>
        <source>Ce programme est amélioré régulièrement : chaque version corrige des défauts et ajoute de nouvelles techniques de compression.</source>
        <translation>This program is improved regularly: each version fixes faults and adds new compression techniques.</translation>
    </message>
    <message>
        <source>Tous droits réservés - KAV</source>
        <translation>All rights reserved - KAV</translation>
    </message>
    <message>
        <source>Pour bénéficier de la version la plus récente, veuillez vous rendre à :</source>
        <translation>For the latest version, please go to:</translation>
    </message>
    <message>
        <source>Ouvrir la page du projet</source>
        <translation>Open the project&apos;s page</translation>
    </message>
    <message>
        <source>Contact :</source>
        <translation>Contact:</translation>
    </message>
    <message>
        <source>Écrire un courriel</source>
        <translation>Write an email</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>BD-rate contre JPEG</source>
        <translation>BD-rate against JPEG</translation>
    </message>
    <message>
        <source>n/d</source>
        <translation>n/a</translation>
    </message>
    <message>
        <source>Bits de plus (+) ou de moins (-) que JPEG pour la même qualité, en moyenne sur les qualités que les deux courbes atteignent (ajustement cubique de log10(bits/px))</source>
        <translation>Bits more (+) or fewer (-) than JPEG for the same quality, on average over the qualities both curves reach (cubic fit of log10(bits/px))</translation>
    </message>
    <message>
        <source>Comparaison des techniques</source>
        <translation>Comparison of the techniques</translation>
    </message>
    <message>
        <source>Comparaison</source>
        <translation>Comparison</translation>
    </message>
    <message>
        <source>Ouvrez une image dans « Fichiers » ou ici</source>
        <translation>Open a picture in “Files” or here</translation>
    </message>
    <message>
        <source>Ouvrir…</source>
        <translation>Open…</translation>
    </message>
    <message>
        <source>Ouvrir une image à comparer</source>
        <translation>Open a picture to compare</translation>
    </message>
    <message>
        <source>Images (%1)</source>
        <translation>Pictures (%1)</translation>
    </message>
    <message>
        <source>Fichiers images Bitmap (*.bmp)|*.bmp|Fichiers JKAV (*.jkav)|*.jkav|Fichiers PKAV (*.pkav)|*.pkav|Fichiers RKAV (*.rkav)|*.rkav</source>
        <translation>Bitmap pictures (*.bmp)|*.bmp|JKAV files (*.jkav)|*.jkav|PKAV files (*.pkav)|*.pkav|RKAV files (*.rkav)|*.rkav</translation>
    </message>
    <message>
        <source>Autres images (%1)</source>
        <translation>Other pictures (%1)</translation>
    </message>
    <message>
        <source>Ce type de fichier n&apos;est pas reconnu : %1</source>
        <translation>This kind of file is not recognised: %1</translation>
    </message>
    <message>
        <source>Qualité :</source>
        <translation>Quality:</translation>
    </message>
    <message>
        <source>Seuil RKAV :</source>
        <translation>RKAV threshold:</translation>
    </message>
    <message>
        <source>Arrêter</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>%v / %m techniques</source>
        <translation>%v / %m techniques</translation>
    </message>
    <message>
        <source>Arrêt en cours…</source>
        <translation>Stopping…</translation>
    </message>
    <message>
        <source>Comparaison arrêtée : tableau partiel (%1 lignes sur %2), courbes incomplètes</source>
        <translation>Comparison stopped: partial table (%1 rows of %2), incomplete curves</translation>
    </message>
    <message>
        <source>Comparaison arrêtée : courbes incomplètes</source>
        <translation>Comparison stopped: incomplete curves</translation>
    </message>
    <message>
        <source>Exporter en CSV…</source>
        <translation>Export as CSV…</translation>
    </message>
    <message>
        <source>Exporter le tableau en CSV</source>
        <translation>Export the table as CSV</translation>
    </message>
    <message>
        <source>Fichiers CSV (*.csv)|*.csv</source>
        <translation>CSV files (*.csv)|*.csv</translation>
    </message>
    <message>
        <source>Exporter le graphique…</source>
        <translation>Export the chart…</translation>
    </message>
    <message>
        <source>Exporter le graphique</source>
        <translation>Export the chart</translation>
    </message>
    <message>
        <source>Image PNG (*.png)|*.png|Image SVG (*.svg)|*.svg</source>
        <translation>PNG picture (*.png)|*.png|SVG picture (*.svg)|*.svg</translation>
    </message>
    <message>
        <source>Fichier écrit : %1 (%2 octets)</source>
        <translation>File written: %1 (%2 bytes)</translation>
    </message>
    <message>
        <source>Dossier…</source>
        <translation>Folder…</translation>
    </message>
    <message>
        <source>Comparer toutes les images d&apos;un dossier</source>
        <translation>Compare every picture of a folder</translation>
    </message>
    <message>
        <source>%v / %m techniques (dossier)</source>
        <translation>%v / %m techniques (folder)</translation>
    </message>
    <message>
        <source>%1 — %2 × %3 pixels</source>
        <translation>%1 — %2 × %3 pixels</translation>
    </message>
    <message>
        <source>image de « Fichiers »</source>
        <translation>picture of “Files”</translation>
    </message>
    <message>
        <source>Technique</source>
        <translation>Technique</translation>
    </message>
    <message>
        <source>Technique et réglage</source>
        <translation>Technique and setting</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>KAV : technique de l&apos;atelier ; standard : codec de référence</source>
        <translation>KAV: the workbench&apos;s technique; standard: a reference codec</translation>
    </message>
    <message>
        <source>Octets</source>
        <translation>Bytes</translation>
    </message>
    <message>
        <source>Taille compressée (octets)</source>
        <translation>Compressed size (bytes)</translation>
    </message>
    <message>
        <source>Bits/px</source>
        <translation>Bits/px</translation>
    </message>
    <message>
        <source>Bits par pixel</source>
        <translation>Bits per pixel</translation>
    </message>
    <message>
        <source>Rapport</source>
        <translation>Ratio</translation>
    </message>
    <message>
        <source>Rapport de compression : taille en bitmap 24 bits / taille compressée</source>
        <translation>Compression ratio: size as a 24-bit bitmap / compressed size</translation>
    </message>
    <message>
        <source>Codage (ms)</source>
        <translation>Encoding (ms)</translation>
    </message>
    <message>
        <source>Temps de codage (médiane de 3 passages après un premier)</source>
        <translation>Encoding time (median of 3 runs after a first one)</translation>
    </message>
    <message>
        <source>Décodage (ms)</source>
        <translation>Decoding (ms)</translation>
    </message>
    <message>
        <source>Temps de décodage (médiane de 3 passages après un premier)</source>
        <translation>Decoding time (median of 3 runs after a first one)</translation>
    </message>
    <message>
        <source>EQM</source>
        <translation>MSE</translation>
    </message>
    <message>
        <source>Erreur quadratique moyenne, arrondie</source>
        <translation>Mean squared error, rounded</translation>
    </message>
    <message>
        <source>PSNR (dB)</source>
        <translation>PSNR (dB)</translation>
    </message>
    <message>
        <source>Rapport signal sur bruit de crête (infini : aller-retour exact)</source>
        <translation>Peak signal-to-noise ratio (infinite: exact round trip)</translation>
    </message>
    <message>
        <source>SSIM</source>
        <translation>SSIM</translation>
    </message>
    <message>
        <source>Similarité structurelle (1 : identique)</source>
        <translation>Structural similarity (1: identical)</translation>
    </message>
    <message>
        <source>Exact</source>
        <translation>Exact</translation>
    </message>
    <message>
        <source>L&apos;image décodée est-elle l&apos;original ?</source>
        <translation>Is the decoded picture the original?</translation>
    </message>
    <message>
        <source>Remarque</source>
        <translation>Remark</translation>
    </message>
    <message>
        <source>Pourquoi la technique n&apos;a pas pu s&apos;appliquer</source>
        <translation>Why the technique could not be applied</translation>
    </message>
    <message>
        <source>KAV</source>
        <translation>KAV</translation>
    </message>
    <message>
        <source>standard</source>
        <translation>standard</translation>
    </message>
    <message>
        <source>infini</source>
        <translation>infinite</translation>
    </message>
    <message>
        <source>oui</source>
        <translation>yes</translation>
    </message>
    <message>
        <source>non</source>
        <translation>no</translation>
    </message>
    <message>
        <source>Copier</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Débit et distorsion</source>
        <translation>Rate and distortion</translation>
    </message>
    <message>
        <source>Débit et distorsion : %1</source>
        <translation>Rate and distortion: %1</translation>
    </message>
    <message>
        <source>Mesure :</source>
        <translation>Measure:</translation>
    </message>
    <message>
        <source>PSNR</source>
        <translation>PSNR</translation>
    </message>
    <message>
        <source>bits par pixel</source>
        <translation>bits per pixel</translation>
    </message>
    <message>
        <source>Sans perte</source>
        <translation>Lossless</translation>
    </message>
    <message>
        <source>%1 défaut</source>
        <translation>%1 default</translation>
    </message>
    <message>
        <source>qualité %1</source>
        <translation>quality %1</translation>
    </message>
    <message>
        <source>qualité par défaut</source>
        <translation>default quality</translation>
    </message>
    <message>
        <source>%1 bits par pixel</source>
        <translation>%1 bits per pixel</translation>
    </message>
    <message>
        <source>PSNR %1 dB</source>
        <translation>PSNR %1 dB</translation>
    </message>
    <message>
        <source>SSIM %1</source>
        <translation>SSIM %1</translation>
    </message>
    <message>
        <source>sans perte (PSNR infini)</source>
        <translation>lossless (infinite PSNR)</translation>
    </message>
    <message>
        <source>Cliquez pour l&apos;afficher ci-dessous</source>
        <translation>Click to show it below</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>Décodée</source>
        <translation>Decoded</translation>
    </message>
    <message>
        <source>Décodée : %1</source>
        <translation>Decoded: %1</translation>
    </message>
    <message>
        <source>Différence</source>
        <translation>Difference</translation>
    </message>
    <message>
        <source>Choisissez une technique dans le tableau ou le graphique</source>
        <translation>Choose a technique in the table or the chart</translation>
    </message>
    <message>
        <source>Décodage…</source>
        <translation>Decoding…</translation>
    </message>
    <message>
        <source>Gain ×%1</source>
        <translation>Gain ×%1</translation>
    </message>
    <message>
        <source>Carte de chaleur</source>
        <translation>Heat map</translation>
    </message>
    <message>
        <source>Ajuster</source>
        <translation>Fit</translation>
    </message>
    <message>
        <source>x = %1, y = %2</source>
        <translation>x = %1, y = %2</translation>
    </message>
    <message>
        <source>original %1</source>
        <translation>original %1</translation>
    </message>
    <message>
        <source>décodée %1</source>
        <translation>decoded %1</translation>
    </message>
    <message>
        <source>image de différence %1</source>
        <translation>difference picture %1</translation>
    </message>
    <message>
        <source>écart %1</source>
        <translation>gap %1</translation>
    </message>
    <message>
        <source>Ctrl + molette : zoom ; glisser : déplacer ; les trois vues bougent ensemble</source>
        <translation>Ctrl + wheel: zoom; drag: move; the three views move together</translation>
    </message>
    <message>
        <source>Où vont les bits</source>
        <translation>Where the bits go</translation>
    </message>
    <message>
        <source>Où vont les bits : %1</source>
        <translation>Where the bits go: %1</translation>
    </message>
    <message>
        <source>Compte des bits…</source>
        <translation>Counting the bits…</translation>
    </message>
    <message>
        <source>Le compte des bits ne se fait que pour les techniques de l&apos;atelier (JKAV, PKAV, RKAV, WKAV)</source>
        <translation>The bits are counted only for the workbench&apos;s techniques (JKAV, PKAV, RKAV, WKAV)</translation>
    </message>
    <message>
        <source>%1 octets, %2 bits par pixel ; en-tête, bourrage et hors pixels : %3 bits ; échelle : 0 à %4 bits par pixel</source>
        <translation>%1 bytes, %2 bits per pixel; header, padding and outside pixels: %3 bits; scale: 0 to %4 bits per pixel</translation>
    </message>
    <message>
        <source>Coefficients nuls par bloc (violet : aucun, jaune : tous)</source>
        <translation>Zero coefficients per block (purple: none, yellow: all)</translation>
    </message>
    <message>
        <source>Résidus : 128 + erreur de prédiction, par canal</source>
        <translation>Residuals: 128 + prediction error, per channel</translation>
    </message>
    <message>
        <source>Répétitions colorées selon leur longueur (gris : pixels littéraux)</source>
        <translation>Runs coloured by their length (grey: literal pixels)</translation>
    </message>
    <message>
        <source>Bits par sorte de symbole (val. : valeurs, 0 : zéros isolés, 0…0 : suites de zéros, éch. : échappements) ; coefficients nuls : Y %1 %, Cb %2 %, Cr %3 %</source>
        <translation>Bits per kind of symbol (val.: values, 0: single zeros, 0…0: runs of zeros, esc.: escapes); zero coefficients: Y %1 %, Cb %2 %, Cr %3 %</translation>
    </message>
    <message>
        <source>val.</source>
        <translation>val.</translation>
    </message>
    <message>
        <source>éch.</source>
        <translation>esc.</translation>
    </message>
    <message>
        <source>WKAV code les octets du bitmap, non les blocs : son flux de codes est à droite</source>
        <translation>WKAV codes the bitmap&apos;s bytes, not blocks: its stream of codes is on the right</translation>
    </message>
    <message>
        <source>Résidus de −64 à +64 ; entropie d&apos;ordre 0 : %1 bits</source>
        <translation>Residuals from −64 to +64; order-0 entropy: %1 bits</translation>
    </message>
    <message>
        <source>rouge</source>
        <translation>red</translation>
    </message>
    <message>
        <source>vert</source>
        <translation>green</translation>
    </message>
    <message>
        <source>bleu</source>
        <translation>blue</translation>
    </message>
    <message>
        <source>résidu</source>
        <translation>residual</translation>
    </message>
    <message>
        <source>Répétitions par longueur ; %1 paquets littéraux (%2 pixels)</source>
        <translation>Runs by length; %1 literal packets (%2 pixels)</translation>
    </message>
    <message>
        <source>entrées du dictionnaire</source>
        <translation>dictionary entries</translation>
    </message>
    <message>
        <source>largeur des codes (jusqu&apos;à 14 bits)</source>
        <translation>code width (up to 14 bits)</translation>
    </message>
    <message>
        <source>Flux des codes ; largeur moyenne %1 bits ; %2 vidages (en rouge)</source>
        <translation>Stream of codes; mean width %1 bits; %2 resets (in red)</translation>
    </message>
    <message>
        <source>codes, dans l&apos;ordre du flux</source>
        <translation>codes, in stream order</translation>
    </message>
    <message>
        <source>Bloc (%1, %2) : %3 bits, %4 bits par pixel</source>
        <translation>Block (%1, %2): %3 bits, %4 bits per pixel</translation>
    </message>
    <message>
        <source>Dossier</source>
        <translation>Folder</translation>
    </message>
    <message>
        <source>« Dossier… » passe chaque image d&apos;un dossier (sous-dossiers compris) par chaque technique et donne ici les moyennes</source>
        <translation>“Folder…” runs every picture of a folder (subfolders included) through every technique and gives the means here</translation>
    </message>
    <message>
        <source>%1 : calcul en cours…</source>
        <translation>%1: computing…</translation>
    </message>
    <message>
        <source>%1 : moyennes sur %2 image(s)</source>
        <translation>%1: means over %2 picture(s)</translation>
    </message>
    <message>
        <source>%1 : arrêté ; moyennes sur les %2 image(s) finies</source>
        <translation>%1: stopped; means over the %2 finished picture(s)</translation>
    </message>
    <message>
        <source>Fichiers ignorés :</source>
        <translation>Files skipped:</translation>
    </message>
    <message>
        <source>Mesure</source>
        <translation>Measure</translation>
    </message>
    <message>
        <source>Moyenne</source>
        <translation>Mean</translation>
    </message>
    <message>
        <source>BD-rate %1 contre %2</source>
        <translation>BD-rate %1 against %2</translation>
    </message>
    <message>
        <source>bits par pixel (sans perte)</source>
        <translation>bits per pixel (lossless)</translation>
    </message>
    <message>
        <source>Exporter le résumé en CSV…</source>
        <translation>Export the summary as CSV…</translation>
    </message>
    <message>
        <source>Exporter le résumé du dossier en CSV</source>
        <translation>Export the folder&apos;s summary as CSV</translation>
    </message>
    <message>
        <source>Compression LZW</source>
        <translation>LZW compression</translation>
    </message>
    <message>
        <source> Action </source>
        <translation> Action </translation>
    </message>
    <message>
        <source>COMPRESSION</source>
        <translation>COMPRESSION</translation>
    </message>
    <message>
        <source>DÉCOMPRESSION</source>
        <translation>DECOMPRESSION</translation>
    </message>
    <message>
        <source>Taille du dictionnaire :</source>
        <translation>Dictionary size:</translation>
    </message>
    <message>
        <source>Paquets d&apos;entrée :</source>
        <translation>Input packets:</translation>
    </message>
    <message>
        <source>Afficher ProgressBar (+ lent)</source>
        <translation>Show ProgressBar (slower)</translation>
    </message>
    <message>
        <source>Afficher Messages (+ lent)</source>
        <translation>Show Messages (slower)</translation>
    </message>
    <message>
        <source> Informations </source>
        <translation> Information </translation>
    </message>
    <message>
        <source>Taille du fichier :</source>
        <translation>File size:</translation>
    </message>
    <message>
        <source>Type de fichier :</source>
        <translation>File type:</translation>
    </message>
    <message>
        <source>Informations :</source>
        <translation>Information:</translation>
    </message>
    <message>
        <source>Fichier à coder :</source>
        <translation>File to code:</translation>
    </message>
    <message>
        <source>Sauvegarder le fichier compressé sous :</source>
        <translation>Save the compressed file as:</translation>
    </message>
    <message>
        <source>Fichier à compresser :</source>
        <translation>File to compress:</translation>
    </message>
    <message>
        <source>Enregistré le fichier WKAV sous :</source>
        <translation>Save the WKAV file as:</translation>
    </message>
    <message>
        <source>Fichier à décompresser :</source>
        <translation>File to decompress:</translation>
    </message>
    <message>
        <source>Enregistré le fichier restauré sous :</source>
        <translation>Save the restored file as:</translation>
    </message>
    <message>
        <source>Parcourir</source>
        <translation>Browse</translation>
    </message>
    <message>
        <source>Compresser le fichier</source>
        <translation>Compress the file</translation>
    </message>
    <message>
        <source>Décompresser le fichier</source>
        <translation>Decompress the file</translation>
    </message>
    <message>
        <source> Résultats </source>
        <translation> Results </translation>
    </message>
    <message>
        <source>Temps de calcul : </source>
        <translation>Computing time: </translation>
    </message>
    <message>
        <source>Gain de compression :</source>
        <translation>Compression gain:</translation>
    </message>
    <message>
        <source> ms.</source>
        <translation> ms.</translation>
    </message>
    <message>
        <source>Pour observer les résultats de l&apos;algorithme LZW, nous avons créé un dictionnaire à taille variable. Retrouvez tous les détails sur le CD</source>
        <translation>To observe the results of the LZW algorithm, we made a dictionary of variable size. All the details are on the CD</translation>
    </message>
    <message>
        <source>.wkav</source>
        <translation>.wkav</translation>
    </message>
    <message>
        <source>Extension .wkav ajoutée au nom de sortie : </source>
        <translation>Extension .wkav added to the output name: </translation>
    </message>
    <message>
        <source> Image Info </source>
        <translation> Picture Info </translation>
    </message>
    <message>
        <source>Nom :</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Hauteur :</source>
        <translation>Height:</translation>
    </message>
    <message>
        <source>Largeur :</source>
        <translation>Width:</translation>
    </message>
    <message>
        <source>Taille :</source>
        <translation>Size:</translation>
    </message>
    <message>
        <source>Couleurs :</source>
        <translation>Colours:</translation>
    </message>
    <message>
        <source>Compression RLE d&apos;un bitmap</source>
        <translation>RLE compression of a bitmap</translation>
    </message>
    <message>
        <source> Ouvrir une image BMP </source>
        <translation> Open a BMP picture </translation>
    </message>
    <message>
        <source>Ouvrir une image</source>
        <translation>Open a picture</translation>
    </message>
    <message>
        <source> Options de compression </source>
        <translation> Compression options </translation>
    </message>
    <message>
        <source>Horizontale</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>Verticale</source>
        <translation>Vertical</translation>
    </message>
    <message>
        <source>Affilée</source>
        <translation>Continuous</translation>
    </message>
    <message>
        <source>Carrés 4x4</source>
        <translation>4x4 squares</translation>
    </message>
    <message>
        <source>(Coder à partir de</source>
        <translation>(Code from</translation>
    </message>
    <message>
        <source>répétitions)</source>
        <translation>repetitions)</translation>
    </message>
    <message>
        <source> Compression </source>
        <translation> Compression </translation>
    </message>
    <message>
        <source>Compresser</source>
        <translation>Compress</translation>
    </message>
    <message>
        <source>Démarrage automatique</source>
        <translation>Automatic start</translation>
    </message>
    <message>
        <source> Voir </source>
        <translation> View </translation>
    </message>
    <message>
        <source> IMAGE BMP </source>
        <translation> BMP PICTURE </translation>
    </message>
    <message>
        <source>Bitmaps (*.bmp)|*.bmp</source>
        <translation>Bitmaps (*.bmp)|*.bmp</translation>
    </message>
    <message>
        <source>Ouverture d&apos;un fichier bitmap</source>
        <translation>Opening a bitmap file</translation>
    </message>
    <message>
        <source>Autres images (PNG, JPEG, ...)</source>
        <translation>Other pictures (PNG, JPEG, ...)</translation>
    </message>
    <message>
        <source>99999999 oct.</source>
        <translation>99999999 bytes</translation>
    </message>
    <message>
        <source> pix.</source>
        <translation> pix.</translation>
    </message>
    <message>
        <source> oct.</source>
        <translation> bytes</translation>
    </message>
    <message>
        <source> bits</source>
        <translation> bits</translation>
    </message>
    <message>
        <source>Vous n&apos;avez ouvert encore aucune image</source>
        <translation>You have not opened any picture yet</translation>
    </message>
    <message>
        <source>NB : Comme expliqué dans notre démarche, nous avons remarqué que le meilleur gain est obtenu pour une constante de codage égale à 2. Toutefois, pour comparer les effets de la compression RLE, cette valeur est variable. Les fichiers </source>
        <translation>NB: As explained in our approach, we noticed that the best gain comes with a coding constant of 2. However, to compare the effects of RLE compression, this value can be changed. The files </translation>
    </message>
    <message>
        <source>enregistrés sont décompactables, sauf pour un codage à partir de 1 répétition. En effet, cela implique que les caractères spéciaux n&apos;existent plus. Or, le décompacteur prend &quot;1&quot; pour caractère spécial. Donc l&apos;image ne pourra être affichée correctement.</source>
        <translation>saved can be unpacked, except for coding from 1 repetition. Indeed, that means the special characters no longer exist. Yet the unpacker takes &quot;1&quot; as a special character. So the picture cannot be shown correctly.</translation>
    </message>
    <message>
        <source>Il est intéressant de comparer les taux de compression avec l&apos;image &quot;papillon.bmp&quot;. Lorsque la RLE est inefficace, le taux est toujours compris entre 100% et 101%. Mais lorsque l&apos;on code chaque pixel (1 répétition), le taux tourne autour de 130%</source>
        <translation>It is interesting to compare the compression rates with the picture &quot;papillon.bmp&quot;. When RLE is ineffective, the rate always lies between 100% and 101%. But when every pixel is coded (1 repetition), the rate is about 130%</translation>
    </message>
    <message>
        <source>Le compacteur traite toutes les images comme 24 bits. Bien qu&apos;il soit possible de lire et de compresser des images en 256 couleurs, le programme les codera sous 3 octets. Il est donc logique de voir des taux de compression anormalement élevés.</source>
        <translation>The packer treats every picture as 24 bits. Although pictures in 256 colours can be read and compressed, the program codes them on 3 bytes. So it is logical to see abnormally high compression rates.</translation>
    </message>
    <message>
        <source>En cours de compression ...</source>
        <translation>Compressing ...</translation>
    </message>
    <message>
        <source> Fichier Source </source>
        <translation> Source File </translation>
    </message>
    <message>
        <source> Compression horizontale </source>
        <translation> Horizontal compression </translation>
    </message>
    <message>
        <source> Compression verticale </source>
        <translation> Vertical compression </translation>
    </message>
    <message>
        <source> Compression Affilée </source>
        <translation> Continuous compression </translation>
    </message>
    <message>
        <source> Compression Carrés 2x2</source>
        <translation> 2x2 Squares compression</translation>
    </message>
    <message>
        <source>Temps : </source>
        <translation>Time: </translation>
    </message>
    <message>
        <source>Taille : </source>
        <translation>Size: </translation>
    </message>
    <message>
        <source>Taux de compression :</source>
        <translation>Compression rate:</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Succès</source>
        <translation>Saved</translation>
    </message>
    <message>
        <source>Erreur</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Fichier RKAV (Compression RLE  -  KAV 2001-2002)|*.rkav</source>
        <translation>RKAV file (RLE compression  -  KAV 2001-2002)|*.rkav</translation>
    </message>
    <message>
        <source>.rkav</source>
        <translation>.rkav</translation>
    </message>
    <message>
        <source> octets</source>
        <translation> bytes</translation>
    </message>
    <message>
        <source>RLE inefficace</source>
        <translation>RLE ineffective</translation>
    </message>
    <message>
        <source>non mesurée</source>
        <translation>not measured</translation>
    </message>
    <message>
        <source>999999999 octets</source>
        <translation>999999999 bytes</translation>
    </message>
    <message>
        <source>Aperçu de l&apos;image</source>
        <translation>Picture preview</translation>
    </message>
    <message>
        <source>Visualisation de l&apos;image décompressée</source>
        <translation>View of the decompressed picture</translation>
    </message>
    <message>
        <source>Décompression d&apos;un fichier KAV.RLE.Image</source>
        <translation>Decompression of a KAV.RLE.Image file</translation>
    </message>
    <message>
        <source> Décompression </source>
        <translation> Decompression </translation>
    </message>
    <message>
        <source>Ouvrir une image KAV.RLE</source>
        <translation>Open a KAV.RLE picture</translation>
    </message>
    <message>
        <source>Décompresser</source>
        <translation>Decompress</translation>
    </message>
    <message>
        <source>Enregistrer</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Voir Image</source>
        <translation>View Picture</translation>
    </message>
    <message>
        <source>Fichier KAV.RLE (*.rkav)|*.rkav</source>
        <translation>KAV.RLE file (*.rkav)|*.rkav</translation>
    </message>
    <message>
        <source>Fichier BMP Windows 24 bits|*.bmp</source>
        <translation>24-bit Windows BMP file|*.bmp</translation>
    </message>
    <message>
        <source>.bmp</source>
        <translation>.bmp</translation>
    </message>
    <message>
        <source>Le fichier de sortie a été créé avec succès</source>
        <translation>The output file was created successfully</translation>
    </message>
    <message>
        <source>Ouvrir</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>suivant</source>
        <translation>next</translation>
    </message>
    <message>
        <source>arrêter</source>
        <translation>stop</translation>
    </message>
    <message>
        <source>DCT &gt;</source>
        <translation>DCT &gt;</translation>
    </message>
    <message>
        <source>quantifier &gt;</source>
        <translation>quantise &gt;</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>&lt; déquantifier</source>
        <translation>&lt; dequantise</translation>
    </message>
    <message>
        <source>&lt; IDCT</source>
        <translation>&lt; IDCT</translation>
    </message>
    <message>
        <source>matrice de pixels (lum)</source>
        <translation>pixel matrix (lum)</translation>
    </message>
    <message>
        <source>matrice DCT</source>
        <translation>DCT matrix</translation>
    </message>
    <message>
        <source>matrice de quantification</source>
        <translation>quantisation matrix</translation>
    </message>
    <message>
        <source>matrice DCT quantifiée</source>
        <translation>quantised DCT matrix</translation>
    </message>
    <message>
        <source>Luminance - chrominance </source>
        <translation>Luminance - chrominance </translation>
    </message>
    <message>
        <source>Charger couleur</source>
        <translation>Load colour</translation>
    </message>
    <message>
        <source>transformer</source>
        <translation>transform</translation>
    </message>
    <message>
        <source>EQM = </source>
        <translation>MSE = </translation>
    </message>
    <message>
        <source>Fichiers images Bitmap (*.bmp)|*.bmp</source>
        <translation>Bitmap pictures (*.bmp)|*.bmp</translation>
    </message>
    <message>
        <source>Fichiers images Bitmap (*.bmp)|*.bmp|Fichiers JKAV (*.jkav)|*.jkav|Fichiers PKAV (*.pkav)|*.pkav</source>
        <translation>Bitmap pictures (*.bmp)|*.bmp|JKAV files (*.jkav)|*.jkav|PKAV files (*.pkav)|*.pkav</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Quantification</source>
        <translation>Quantisation</translation>
    </message>
    <message>
        <source>Luminance :</source>
        <translation>Luminance:</translation>
    </message>
    <message>
        <source>Chrominance :</source>
        <translation>Chrominance:</translation>
    </message>
    <message>
        <source>Qualité auto</source>
        <translation>Auto quality</translation>
    </message>
    <message>
        <source>Lum + Chrom</source>
        <translation>Lum + Chrom</translation>
    </message>
    <message>
        <source>Lum</source>
        <translation>Lum</translation>
    </message>
    <message>
        <source>Chrom</source>
        <translation>Chrom</translation>
    </message>
    <message>
        <source>Echelle de sous-échantillonnage :</source>
        <translation>Subsampling scale:</translation>
    </message>
    <message>
        <source>Tout (*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf)|*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf|Fichier image JPEG (*.jpg)|*.jpg|Fichier image JPEG (*.jpeg)|*.jpeg|Bitmaps (*.bmp)|*.bmp|Icônes (*.ico)|*.ico|MétaFichiers améliorés (*.emf)|*.emf|MetaFichiers (*.wmf)|*.wmf</source>
        <translation>All (*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf)|*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf|JPEG picture file (*.jpg)|*.jpg|JPEG picture file (*.jpeg)|*.jpeg|Bitmaps (*.bmp)|*.bmp|Icons (*.ico)|*.ico|Enhanced metafiles (*.emf)|*.emf|Metafiles (*.wmf)|*.wmf</translation>
    </message>
    <message>
        <source>Bloc : colonne %1 sur %2, ligne %3 sur %4 (x %5, y %6)</source>
        <translation>Block: column %1 of %2, row %3 of %4 (x %5, y %6)</translation>
    </message>
    <message>
        <source>Aucun bloc</source>
        <translation>No block</translation>
    </message>
    <message>
        <source>Cliquez sur l&apos;image pour choisir un bloc</source>
        <translation>Click the picture to choose a block</translation>
    </message>
    <message>
        <source>En gris : les valeurs du bloc précédent, jusqu&apos;à ce que « DCT &gt; » et la suite traitent ce bloc</source>
        <translation>In grey: the values of the previous block, until “DCT &gt;” and the next steps process this block</translation>
    </message>
    <message>
        <source>Division par zéro : la matrice de quantification contient un diviseur nul</source>
        <translation>Division by zero: the quantisation matrix holds a zero divisor</translation>
    </message>
    <message>
        <source>Division par zéro : l&apos;échelle de sous-échantillonnage vaut 0</source>
        <translation>Division by zero: the subsampling scale is 0</translation>
    </message>
    <message>
        <source>Le fichier est endommagé : ses bits ne peuvent pas être comptés</source>
        <translation>The file is damaged: its bits cannot be counted</translation>
    </message>
    <message>
        <source>L&apos;image est vide (largeur ou hauteur nulle)</source>
        <translation>The picture is empty (zero width or height)</translation>
    </message>
    <message>
        <source>Les blocs sont trop petits pour une image de cette taille</source>
        <translation>The blocks are too small for a picture of this size</translation>
    </message>
    <message>
        <source>Impossible de créer un dossier temporaire</source>
        <translation>Cannot create a temporary folder</translation>
    </message>
    <message>
        <source>Ce format n&apos;est pas supporté</source>
        <translation>This format is not supported</translation>
    </message>
    <message>
        <source>Il s&apos;est produit une erreur</source>
        <translation>An error occurred</translation>
    </message>
    <message>
        <source>Ce n&apos;est pas le bon type de fichier</source>
        <translation>This is not the right kind of file</translation>
    </message>
    <message>
        <source>Il n&apos;y a aucune information à afficher</source>
        <translation>There is no information to show</translation>
    </message>
    <message>
        <source>Le fichier %1 se termine avant la fin de l&apos;image : la partie manquante n&apos;a pas pu être lue.</source>
        <translation>The file %1 ends before the end of the picture: the missing part could not be read.</translation>
    </message>
    <message>
        <source>Impossible d&apos;ouvrir le fichier</source>
        <translation>Cannot open the file</translation>
    </message>
    <message>
        <source>Impossible d&apos;écrire le fichier</source>
        <translation>Cannot write the file</translation>
    </message>
    <message>
        <source>Le fichier « %1 » est vide</source>
        <translation>The file “%1” is empty</translation>
    </message>
    <message>
        <source>Le fichier « %1 » n&apos;est pas une image d&apos;un format connu</source>
        <translation>The file “%1” is not a picture of a known format</translation>
    </message>
    <message>
        <source>L&apos;image « %1 » est endommagée ou incomplète</source>
        <translation>The picture “%1” is damaged or incomplete</translation>
    </message>
    <message>
        <source>L&apos;image « %1 » est trop grande (%2 x %3 pixels)</source>
        <translation>The picture “%1” is too large (%2 x %3 pixels)</translation>
    </message>
    <message>
        <source>Le fichier « %1 » est trop grand pour être lu</source>
        <translation>The file “%1” is too large to be read</translation>
    </message>
    <message>
        <source>Pas assez de mémoire pour l&apos;image « %1 » (%2 x %3 pixels)</source>
        <translation>Not enough memory for the picture “%1” (%2 x %3 pixels)</translation>
    </message>
    <message>
        <source>L&apos;image « %1 » n&apos;est pas lue : %2</source>
        <translation>The picture “%1” is not read: %2</translation>
    </message>
    <message>
        <source>Impossible d&apos;écrire l&apos;image « %1 » au format %2</source>
        <translation>Cannot write the picture “%1” in the %2 format</translation>
    </message>
    <message>
        <source>Format d&apos;image inconnu : « %1 »</source>
        <translation>Unknown picture format: “%1”</translation>
    </message>
    <message>
        <source>Image JKAV (compressée JPEG)</source>
        <translation>JKAV picture (JPEG compressed)</translation>
    </message>
    <message>
        <source>Qualité (1-100)</source>
        <translation>Quality (1-100)</translation>
    </message>
    <message>
        <source>Taux comp.</source>
        <translation>Comp. rate</translation>
    </message>
    <message>
        <source>L&apos;image est vide (largeur ou hauteur nulle) : aucun fichier JKAV n&apos;a été écrit</source>
        <translation>The picture is empty (zero width or height): no JKAV file was written</translation>
    </message>
    <message>
        <source>L&apos;image compressée dépasserait 2 Go : aucun fichier JKAV n&apos;a été écrit</source>
        <translation>The compressed picture would exceed 2 GB: no JKAV file was written</translation>
    </message>
    <message>
        <source>Fonction COMPILEDICOS : Les références linéaires ne sont pas résolues. Le fichier a peut-être été mal compressé.</source>
        <translation>Function COMPILEDICOS: The linear references are not resolved. The file may have been compressed wrongly.</translation>
    </message>
    <message>
        <source>Erreur : Variable S vide.</source>
        <translation>Error: Variable S empty.</translation>
    </message>
    <message>
        <source>ERREUR - Décompression - Nouvelle entrée dans le dictionnaire impossible</source>
        <translation>ERROR - Decompression - New dictionary entry impossible</translation>
    </message>
    <message>
        <source>Ceci n&apos;est pas un fichier WKAV valide.</source>
        <translation>This is not a valid WKAV file.</translation>
    </message>
    <message>
        <source>Passage à </source>
        <translation>Switching to </translation>
    </message>
    <message>
        <source>Vidage du dictionnaire</source>
        <translation>Emptying the dictionary</translation>
    </message>
    <message>
        <source>Compression Paquet </source>
        <translation>Compressing Packet </translation>
    </message>
    <message>
        <source>Décompression Paquet </source>
        <translation>Decompressing Packet </translation>
    </message>
    <message>
        <source>Vous n&apos;avez pas spécifié de fichier de sortie</source>
        <translation>You have not given an output file</translation>
    </message>
    <message>
        <source>Le fichier d&apos;entrée n&apos;est pas un fichier WKAV</source>
        <translation>The input file is not a WKAV file</translation>
    </message>
    <message>
        <source>Attention ! Ce fichier existe déja !</source>
        <translation>Warning! This file already exists!</translation>
    </message>
    <message>
        <source>Document Texte</source>
        <translation>Text Document</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Picture</translation>
    </message>
    <message>
        <source>Fichier exécutable</source>
        <translation>Executable file</translation>
    </message>
    <message>
        <source>Fichier compressé</source>
        <translation>Compressed file</translation>
    </message>
    <message>
        <source>Extension inconnue</source>
        <translation>Unknown extension</translation>
    </message>
    <message>
        <source>Impossible d&apos;ouvrir le fichier d&apos;entrée : </source>
        <translation>Cannot open the input file: </translation>
    </message>
    <message>
        <source>Impossible de créer le fichier de sortie : </source>
        <translation>Cannot create the output file: </translation>
    </message>
    <message>
        <source>Erreur de lecture du fichier d&apos;entrée : </source>
        <translation>Error reading the input file: </translation>
    </message>
    <message>
        <source>Erreur d&apos;écriture du fichier de sortie : </source>
        <translation>Error writing the output file: </translation>
    </message>
    <message>
        <source>La taille des paquets doit être comprise entre 1 et 8192 octets. Valeur donnée : </source>
        <translation>The packet size must be between 1 and 8192 bytes. Value given: </translation>
    </message>
    <message>
        <source>La taille du dictionnaire doit être 1024, 2048, 4096 ou 8192. Valeur donnée : </source>
        <translation>The dictionary size must be 1024, 2048, 4096 or 8192. Value given: </translation>
    </message>
    <message>
        <source>ERREUR - Décompression - Passage à plus de 14 bits impossible</source>
        <translation>ERROR - Decompression - Switching to more than 14 bits impossible</translation>
    </message>
    <message>
        <source>Fichier endommagé : ces messages se sont répétés sans être affichés de nouveau :</source>
        <translation>Damaged file: these messages repeated without being shown again:</translation>
    </message>
    <message>
        <source> fois de plus</source>
        <translation> more times</translation>
    </message>
    <message>
        <source>Image PKAV (codage prédictif)</source>
        <translation>PKAV picture (predictive coding)</translation>
    </message>
    <message>
        <source>L&apos;image est vide : aucun fichier PKAV n&apos;a été écrit</source>
        <translation>The picture is empty: no PKAV file was written</translation>
    </message>
    <message>
        <source>Erreur dans la sauvegardedu fichier RKAV</source>
        <translation>Error while saving the RKAV file</translation>
    </message>
    <message>
        <source>#MakeTRLE : Le fichier est illisible</source>
        <translation>#MakeTRLE: The file is unreadable</translation>
    </message>
    <message>
        <source>#MakeTRLE : Le fichier n&apos;est pas un fichier KAV.RLE correct</source>
        <translation>#MakeTRLE: The file is not a correct KAV.RLE file</translation>
    </message>
    <message>
        <source>#MakeTRLE : Le fichier se termine prématurément.
<byte value="xd"/>Il ne sera donc pas ouvert</source>
        <translation>#MakeTRLE: The file ends too early.
<byte value="xd"/>So it will not be opened</translation>
    </message>
    <message>
        <source>RLE Horizontale : Création du fichier de sortie teomporaire impossible</source>
        <translation>Horizontal RLE: Cannot create the temporary output file</translation>
    </message>
    <message>
        <source>#RLEVert : Création du fichier de sortie temporaire impossible</source>
        <translation>#RLEVert: Cannot create the temporary output file</translation>
    </message>
    <message>
        <source>#RLEHorz : Erreur d&apos;écriture dans </source>
        <translation>#RLEHorz: Error writing to </translation>
    </message>
    <message>
        <source>#RLEVert : Erreur d&apos;écriture dans </source>
        <translation>#RLEVert: Error writing to </translation>
    </message>
    <message>
        <source>#ELRHorz : Les dimensions de l&apos;image ne correspondent pas à la taille des données</source>
        <translation>#ELRHorz: The picture&apos;s dimensions do not match the size of the data</translation>
    </message>
    <message>
        <source>#ELRVert : Les dimensions de l&apos;image ne correspondent pas à la taille des données</source>
        <translation>#ELRVert: The picture&apos;s dimensions do not match the size of the data</translation>
    </message>
    <message>
        <source>Le fichier n&apos;a pas été compressé correctement</source>
        <translation>The file was not compressed correctly</translation>
    </message>
    <message>
        <source>Erreur dans la compression du fichier</source>
        <translation>Error in the compression of the file</translation>
    </message>
    <message>
        <source>impossible de créer le dossier de travail temporaire</source>
        <translation>cannot create the temporary work folder</translation>
    </message>
    <message>
        <source>le codage a échoué</source>
        <translation>encoding failed</translation>
    </message>
    <message>
        <source>le décodage a échoué</source>
        <translation>decoding failed</translation>
    </message>
    <message>
        <source>impossible de lire le fichier compressé</source>
        <translation>cannot read the compressed file</translation>
    </message>
    <message>
        <source>impossible d&apos;écrire le fichier compressé</source>
        <translation>cannot write the compressed file</translation>
    </message>
    <message>
        <source>l&apos;image décodée n&apos;a pas la taille de l&apos;original</source>
        <translation>the decoded picture is not the size of the original</translation>
    </message>
    <message>
        <source>image trop grande pour le codeur JPEG (plus de 65535 pixels de côté)</source>
        <translation>picture too large for the JPEG encoder (more than 65535 pixels a side)</translation>
    </message>
    <message>
        <source>Erreur dans la sauvegarde du fichier RKAV : une image RKAV a au plus 65535 pixels de côté</source>
        <translation>Error while saving the RKAV file: an RKAV picture has at most 65535 pixels a side</translation>
    </message>
    <message>
        <source>Erreur dans la sauvegarde du fichier RKAV : les données codées dépassent 16777215 octets, le plus qu&apos;un fichier RKAV peut décrire</source>
        <translation>Error while saving the RKAV file: the coded data exceed 16777215 bytes, the most an RKAV file can describe</translation>
    </message>
    <message>
        <source>qualité invalide (1 à 100, ou 0 pour défaut)</source>
        <translation>invalid quality (1 to 100, or 0 for default)</translation>
    </message>
    <message>
        <source>seuil invalide (1 à 9)</source>
        <translation>invalid threshold (1 to 9)</translation>
    </message>
    <message>
        <source>mémoire insuffisante</source>
        <translation>not enough memory</translation>
    </message>
    <message>
        <source>erreur inattendue : </source>
        <translation>unexpected error: </translation>
    </message>
    <message>
        <source>JPEG : </source>
        <translation>JPEG: </translation>
    </message>
    <message>
        <source>PNG : </source>
        <translation>PNG: </translation>
    </message>
    <message>
        <source>deflate : </source>
        <translation>deflate: </translation>
    </message>
    <message>
        <source>JPEG 2000 : </source>
        <translation>JPEG 2000: </translation>
    </message>
    <message>
        <source>WebP : </source>
        <translation>WebP: </translation>
    </message>
    <message>
        <source>AVIF : </source>
        <translation>AVIF: </translation>
    </message>
    <message>
        <source>JPEG XL : </source>
        <translation>JPEG XL: </translation>
    </message>
    <message>
        <source>image trop grande pour AVIF (plus de 65535 pixels de côté)</source>
        <translation>picture too large for AVIF (more than 65535 pixels a side)</translation>
    </message>
    <message>
        <source>AVIF : libavif n&apos;a pas de codeur libaom</source>
        <translation>AVIF: libavif has no libaom encoder</translation>
    </message>
    <message>
        <source>la bibliothèque a refusé l&apos;image</source>
        <translation>the library refused the picture</translation>
    </message>
    <message>
        <source>Valeur envoyée : </source>
        <translation>Value sent: </translation>
    </message>
    <message>
        <source>Valeur retournée : </source>
        <translation>Value returned: </translation>
    </message>
    <message>
        <source>  Nom</source>
        <translation>  Name</translation>
    </message>
    <message>
        <source>  Format</source>
        <translation>  Format</translation>
    </message>
    <message>
        <source>  Largeur (pix)</source>
        <translation>  Width (pix)</translation>
    </message>
    <message>
        <source>  Hauteur (pix)</source>
        <translation>  Height (pix)</translation>
    </message>
    <message>
        <source>  Taille (octets)</source>
        <translation>  Size (bytes)</translation>
    </message>
    <message>
        <source>  Couleurs</source>
        <translation>  Colours</translation>
    </message>
    <message>
        <source>Image BMP Windows</source>
        <translation>Windows BMP picture</translation>
    </message>
    <message>
        <source>Image RKAV (compressée RLE)</source>
        <translation>RKAV picture (RLE compressed)</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>Direction</translation>
    </message>
    <message>
        <source>Langue</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>La langue choisie sera celle du prochain démarrage du programme.</source>
        <translation>The chosen language will take effect the next time the program starts.</translation>
    </message>
    <message>
        <source>???</source>
        <translation>???</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>sans perte</source>
        <translation>lossless</translation>
    </message>
    <message>
        <source>Tableau : %1</source>
        <translation>Table: %1</translation>
    </message>
    <message>
        <source>Affichée</source>
        <translation>Shown</translation>
    </message>
    <message>
        <source>WebP sans perte</source>
        <translation>WebP lossless</translation>
    </message>
    <message>
        <source>JPEG XL sans perte</source>
        <translation>JPEG XL lossless</translation>
    </message>
    <message>
        <source>%1 défaut (q%2)</source>
        <translation>%1 default (q%2)</translation>
    </message>
    <message>
        <source>Exporter les BD-rates en CSV…</source>
        <translation>Export the BD-rates as CSV…</translation>
    </message>
    <message>
        <source>module des formats récents introuvable : </source>
        <translation>module of the newer formats not found: </translation>
    </message>
    <message>
        <source>Le fichier « %1 » est à la fois l&apos;entrée et la sortie : rien n&apos;a été écrit.</source>
        <translation>The file “%1” is both the input and the output: nothing was written.</translation>
    </message>
</context>
</TS>
