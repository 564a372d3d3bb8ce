#pragma once
// LzwWindow: the LZW workbench. Compresses any file into a WKAV file, or restores one, with the
// dictionary and packet sizes chosen here, then shows the computing time and the gain. The
// coders write their lines into ListBox1 and move ProgressBar1 while they run.
//
// Other windows use only Edit1 and Edit3 (setting Edit1's text has the same effect as typing
// it), the window state and bringing the window to the front.
#include <QWidget>
#include <memory>

#include "lzw/wkav.h"
#include "platform/qt/file_dialog.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace kav::gui {

class LzwWindow : public QWidget {
    Q_OBJECT
  public:
    explicit LzwWindow(QWidget* parent = nullptr);
    ~LzwWindow() override;

    QGroupBox* RadioCompression;    // " Action "
    QRadioButton* rbCompression;    // item 0, "COMPRESSION"
    QRadioButton* rbDecompression;  // item 1, "DÉCOMPRESSION"

    QWidget* CompressPanel;  // shown in COMPRESSION mode
    QLabel* Label3;
    QComboBox* ComboSizeDico;
    QLabel* Label5;
    QComboBox* ComboPacksC;
    QCheckBox* CheckBox1;  // progress bar, compression
    QCheckBox* CheckBox2;  // messages, compression

    QWidget* DecompressPanel;  // shown in DÉCOMPRESSION mode
    QLabel* Label7;
    QComboBox* ComboPacksD;  // editable: the packet size may be typed
    QCheckBox* CheckBox3;    // progress bar, decompression
    QCheckBox* CheckBox4;    // messages, decompression

    QGroupBox* GroupInformations;  // " Informations "
    QLabel* Label8;
    QLabel* FileSize;
    QLabel* Label9;
    QLabel* FileType;

    QListWidget* ListBox1;       // the coders' message list
    QProgressBar* ProgressBar1;  // 0 to 100, one step per packet

    QLabel* Label1;
    QLineEdit* Edit1;  // input file
    QPushButton* Button2;
    QLabel* Label2;
    QLineEdit* Edit3;  // output file
    QPushButton* Button5;
    QPushButton* Button1;  // "Compresser le fichier"
    QPushButton* Button3;  // "Décompresser le fichier", in Button1's place

    QGroupBox* GroupResults;  // " Résultats "
    QLabel* Label4;
    QLabel* LabelB;  // computing time
    QLabel* Label6;
    QLabel* LabelC;  // gain
    QLabel* Label10;

    platform::FileDialog OpenDialog1;
    platform::FileDialog SaveDialog1;

    // The options and results of the current or last run.
    lzw::CDCType CDC;

    // The selected item of RadioCompression: 0 for COMPRESSION, 1 for DÉCOMPRESSION.
    int RadioItemIndex() const;
    void SetRadioItemIndex(int index);
    // True while a compression or decompression runs.
    bool Running() const { return running_; }

    void RadioCompressionClick();
    void Edit1Change();
    void Button2Click();
    void Button5Click();
    void Button1Click();
    void Button3Click();

  private:
    class RunObserver;
    class RunScope;

    void FormCreate();
    void ReadOptions();
    bool PacketSizeAccepted();
    void Run();
    void ShowResults();

    std::unique_ptr<RunObserver> observer_;
    bool running_ = false;
};

// The packet size a typed text asks for: the decimal integer it holds (surrounding blanks and
// a sign allowed, held to the 32-bit range), or 4096 when it is not one.
std::int32_t PacketSizeFromText(const QString& text);

}  // namespace kav::gui
