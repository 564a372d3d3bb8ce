#pragma once
// LzwWindow: the LZW workbench. Compresses any file into a WKAV file, or restores one, with the
// dictionary and packet sizes chosen here, then shows the computing time and the gain. A run
// goes on a worker thread; the coders' log lines and progress reach the message list and the
// progress bar through queued calls, each decoding error its box as it is met, and the window's
// controls stay disabled until it ends.
//
// Other windows only name its files (setting the input has the same effect as typing it), change
// the window state and bring the window to the front. Its controls are its own; each keeps the
// design's name as its objectName ("Edit1", "Button1", "ListBox1", ...).
#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <string>

#include "gui/common/file_dialog.h"
#include "lzw/wkav.h"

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

    // What the window shows of its input, beside the run's options.
    struct InputDescription {
        std::int64_t Size = 0;
        std::string Kind;  // see FileKindOf
    };

    // The options of the current or last run (the worker has its own copy while it goes on),
    // the result of the last run, and the input as last described.
    const lzw::CDCType& Options() const { return options_; }
    const lzw::LzwResult& Result() const { return result_; }
    const InputDescription& Input() const { return input_; }

    // The selected mode: 0 for COMPRESSION, 1 for DÉCOMPRESSION.
    int ModeIndex() const;
    void SetModeIndex(int index);
    // True from the start of a run until its results are shown.
    bool Running() const { return running_; }

    // The files named for the next run, as if typed: the input is described at once.
    void SetInputPath(const QString& path);
    void SetOutputPath(const QString& path);

    // A file handed over by another window: the mode, both names, and nothing left of the
    // previous run (its time, gain, lines and progress), which was about another file.
    enum class Mode { Compression, Decompression };
    void TakeFiles(Mode mode, const QString& input, const QString& output);

  private slots:
    void showModeControls();
    void describeInput();
    void browseInput();
    void browseOutput();
    void compress();
    void decompress();

  private:
    // The constructor's parts, in the order it calls them.
    void createModeGroup();          // The choice of compression or decompression.
    void createCompressOptions();    // The compression's options.
    void createDecompressOptions();  // The decompression's options, in the same place.
    void createInformationGroup();   // What the input file is.
    void createRunDisplay();         // The coders' display: their message list and progress bar.
    void createFileControls();       // The files and the start buttons.
    void createResultsGroup();       // The run's results, and the note below them.
    void layOut();                   // options left, the coders' display right, files below
    class RunFollower;

    void selectDefaultSizes();
    void readOptions();
    bool packetSizeAccepted();
    void run(const QStringList& notes);
    void setRunning(bool running);
    void showResults();
    void clearResults();

    QGroupBox* modeGroup;                  // " Action "
    QRadioButton* compressionModeRadio;    // item 0, "COMPRESSION"
    QRadioButton* decompressionModeRadio;  // item 1, "DÉCOMPRESSION"

    QWidget* compressOptionsPanel;  // shown in COMPRESSION mode
    QLabel* dictionarySizeLabel;
    QComboBox* dictionarySizeCombo;
    QLabel* compressPacketLabel;
    QComboBox* compressPacketCombo;
    QCheckBox* compressProgressCheck;
    QCheckBox* compressMessagesCheck;

    QWidget* decompressOptionsPanel;  // shown in DÉCOMPRESSION mode
    QLabel* decompressPacketLabel;
    QComboBox* decompressPacketCombo;  // editable: the packet size may be typed
    QCheckBox* decompressProgressCheck;
    QCheckBox* decompressMessagesCheck;

    QGroupBox* informationGroup;  // " Informations "
    QLabel* fileSizeLabel;
    QLabel* fileSizeValue;
    QLabel* fileTypeLabel;
    QLabel* fileTypeValue;

    QListWidget* messageList;   // the coders' lines
    QProgressBar* progressBar;  // 0 to 100, one step per packet

    QLabel* inputLabel;
    QLineEdit* inputPathEdit;
    QPushButton* browseInputButton;
    QLabel* outputLabel;
    QLineEdit* outputPathEdit;
    QPushButton* browseOutputButton;
    QPushButton* compressButton;    // "Compresser le fichier"
    QPushButton* decompressButton;  // "Décompresser le fichier", in compressButton's place

    QGroupBox* resultsGroup;  // " Résultats "
    QLabel* timeLabel;
    QLabel* timeValue;
    QLabel* gainLabel;
    QLabel* gainValue;
    QLabel* noteLabel;

    platform::FileDialog inputDialog;
    platform::FileDialog outputDialog;

    lzw::CDCType options_;
    lzw::LzwResult result_;
    InputDescription input_;
    bool running_ = false;
};

// The packet size a typed text asks for: the decimal integer it holds (surrounding blanks and
// a sign allowed, held to the 32-bit range), or 4096 when it is not one.
std::int32_t PacketSizeFromText(const QString& text);

// A compression's output name as it is written: with ".wkav" appended unless it already ends in
// it (in any letter case), so that the window can restore what it wrote.
QString WkavOutputName(const QString& name);

// Where a restoration of the WKAV file wkav goes by default: beside it, under its name without
// ".wkav" (notes.txt.wkav gives notes.txt), or with " (2)", " (3)"... before the extension when
// that file exists, so that restoring never replaces a file unasked.
QString RestoredOutputName(const QString& wkav);

}  // namespace kav::gui
