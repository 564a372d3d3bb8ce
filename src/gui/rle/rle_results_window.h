#pragma once
// RleResultsWindow: the RLE results window, shown modally by RleCompressionWindow. Runs the horizontal and the
// vertical encoder on RleCompressionWindow's source image, shows for each the time taken, the size, the
// compression ratio and the gain, and saves either result as an RKAV file.
#include <QDialog>
#include <QString>
#include <chrono>
#include <cstdint>
#include <string>

#include "platform/qt/file_dialog.h"
#include "rle/trle.h"

class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace kav::gui {

class RleResultsWindow : public QDialog {
    Q_OBJECT
  public:
    explicit RleResultsWindow(QWidget* parent = nullptr);

    QLabel* LSourceHeight;
    QLabel* LSourceWidth;
    QLabel* LSourceColors;
    QLabel* LSourceSize;
    QPushButton* BitBtn4;  // picture only: compresses again
    QGroupBox* GBHorz;
    QLabel* LTpsHorz;
    QLabel* LSizeHorz;
    QLabel* LTauxHorz;
    QLabel* LGainHorz;
    QProgressBar* PBarHorz;
    QPushButton* BtnHorzSave;
    QGroupBox* GBVert;
    QLabel* LTpsVert;
    QLabel* LSizeVert;
    QLabel* LTauxVert;
    QLabel* LGainVert;
    QProgressBar* PBarVert;
    QPushButton* BtnVertSave;
    // "Affilée" and "Carrés": shown, never computed.
    QGroupBox* GBAffl;
    QLabel* LTpsAffl;
    QLabel* LSizeAffl;
    QLabel* LTauxAffl;
    QLabel* LGainAffl;
    QProgressBar* PBarAffl;
    QPushButton* BtnAfflSave;
    QGroupBox* GBC2x2;
    QLabel* LTpsC2x2;
    QLabel* LSizeC2x2;
    QLabel* LTauxc2x2;
    QLabel* LGainC2x2;
    QProgressBar* ProgressBar1;
    QPushButton* BtnC2x2Save;
    platform::FileDialog SDialog;

    // The results, kept from one compression to the next until overwritten.
    TRLE HorzResult;
    TRLE VertResult;
    // The ratio and gain texts last computed.
    QString Taux;
    QString Gain;

    void FormShow();
    void BitBtn4Click();
    // Compresses RleCompressionWindow's source image in the directions chosen; nothing without one.
    void BeginCompression();
    void ResetAll();
    void BtnHorzSaveClick();
    void BtnVertSaveClick();

    // Whole milliseconds of an elapsed time, as a decimal text.
    static std::string GetInterval(std::chrono::steady_clock::duration elapsed);
    // The ratio (compressed over source, in percent) and the gain (its complement) with three
    // decimals and the default locale's separators, each followed by " %"; a negative gain
    // reads "RLE inefficace". Stores them in Taux and Gain.
    void CalcTaux(std::int64_t sourceSize, std::int64_t compressedSize);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void ShowSource();
    // Runs one pass into result and fills its group's labels.
    template <typename Encoder>
    void RunPass(Encoder encode, TRLE& result, QProgressBar* bar, bool showProgress, QLabel* time,
                 QLabel* size, QLabel* taux, QLabel* gain);
    void SaveResult(const TRLE& result, QPushButton* button);

    bool compressing_ = false;  // a compression is under way (events flow between passes)
};

}  // namespace kav::gui
