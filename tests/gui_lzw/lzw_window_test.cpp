// The LZW window on a real offscreen application: its start state, its two modes, the input's
// description, its refusals, whole runs through the WKAV coders, and the converter's
// hand-overs.
#include "gui/lzw/lzw_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <random>

#include "gui/common/beep.h"
#include "gui/common/file_dialog.h"
#include "gui/common/mdi_child.h"
#include "gui/common/messages.h"
#include "gui/lzw/messages.h"
#include "gui/shell/handover.h"
#include "lzw/messages.h"
#include "support/background_work.h"
#include "support/find_child.h"
#include "support/repeated_names.h"
#include "support/test_support.h"

namespace kav::test {
namespace {

// Literals with accents such as É, é and à are UTF-8 in the source, so they go through fromUtf8
// before being compared with the window's texts.
QString Q(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// For paths and texts held as std::string, such as those built by TempDir and by Source.
QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// Words drawn at random from a small vocabulary: compressible like a text, several packets
// long, and the same bytes on every run.
std::vector<std::uint8_t> TextLike(std::size_t size, std::uint32_t seed = 7) {
    // There are eight entries, so random() % 8 picks one. The newline splits the text into several
    // lines.
    static const char* const kWords[] = {"compression ", "dictionnaire ", "paquet ", "LZW ",
                                         "fichier ",     "code ",         "\n",      "bits "};
    // A fixed seed, 7 unless another is given, makes mt19937 produce the same word sequence, and
    // so the same file, every time. The standard fixes this engine's output.
    std::mt19937 random(seed);
    std::vector<std::uint8_t> bytes;
    // Whole words are appended until size is reached or passed, then resize cuts the last word.
    // Asked for 100 bytes, the text stops at byte 100, even in the middle of a word.
    while (bytes.size() < size) {
        const char* word = kWords[random() % std::size(kWords)];
        bytes.insert(bytes.end(), word, word + std::strlen(word));
    }
    bytes.resize(size);
    return bytes;
}

// The item texts in list order, including the blank line that follows the heading.
QStringList Lines(const QListWidget* list) {
    QStringList lines;
    for (int i = 0; i < list->count(); ++i) lines << list->item(i)->text();
    return lines;
}

// The window's controls, found by their names as a user-facing tool would find them.
struct LzwControls {
    // Members are initialised in declaration order, and window is declared first, so every Child
    // lookup below sees the window. Moving window below them would have them read an unset
    // pointer.
    explicit LzwControls(const gui::LzwWindow* window) : window(window) {}
    const gui::LzwWindow* window;
    // Several objects keep design names unrelated to their role: Label3 is the dictionary size
    // caption and ListBox1 the message list. The member names give the role; the strings must
    // match the window's objectName values.
    QGroupBox* const modeGroup = Child<QGroupBox>(window, "RadioCompression");
    QRadioButton* const compressionModeRadio = Child<QRadioButton>(window, "compressionModeRadio");
    QRadioButton* const decompressionModeRadio =
        Child<QRadioButton>(window, "decompressionModeRadio");
    QWidget* const compressOptionsPanel = Child<QWidget>(window, "CompressPanel");
    QLabel* const dictionarySizeLabel = Child<QLabel>(window, "Label3");
    QComboBox* const dictionarySizeCombo = Child<QComboBox>(window, "ComboSizeDico");
    QLabel* const compressPacketLabel = Child<QLabel>(window, "Label5");
    QComboBox* const compressPacketCombo = Child<QComboBox>(window, "ComboPacksC");
    QCheckBox* const compressProgressCheck = Child<QCheckBox>(window, "CheckBox1");
    QCheckBox* const compressMessagesCheck = Child<QCheckBox>(window, "CheckBox2");
    QWidget* const decompressOptionsPanel = Child<QWidget>(window, "DecompressPanel");
    QLabel* const decompressPacketLabel = Child<QLabel>(window, "Label7");
    QComboBox* const decompressPacketCombo = Child<QComboBox>(window, "ComboPacksD");
    QCheckBox* const decompressProgressCheck = Child<QCheckBox>(window, "CheckBox3");
    QCheckBox* const decompressMessagesCheck = Child<QCheckBox>(window, "CheckBox4");
    QGroupBox* const informationGroup = Child<QGroupBox>(window, "informationGroup");
    QLabel* const fileSizeLabel = Child<QLabel>(window, "Label8");
    QLabel* const fileSizeValue = Child<QLabel>(window, "FileSize");
    QLabel* const fileTypeLabel = Child<QLabel>(window, "Label9");
    QLabel* const fileTypeValue = Child<QLabel>(window, "FileType");
    QListWidget* const messageList = Child<QListWidget>(window, "ListBox1");
    QProgressBar* const progressBar = Child<QProgressBar>(window, "ProgressBar1");
    QLabel* const inputLabel = Child<QLabel>(window, "Label1");
    QLineEdit* const inputPathEdit = Child<QLineEdit>(window, "Edit1");
    QPushButton* const browseInputButton = Child<QPushButton>(window, "Button2");
    QLabel* const outputLabel = Child<QLabel>(window, "Label2");
    QLineEdit* const outputPathEdit = Child<QLineEdit>(window, "Edit3");
    QPushButton* const browseOutputButton = Child<QPushButton>(window, "Button5");
    QPushButton* const compressButton = Child<QPushButton>(window, "Button1");
    QPushButton* const decompressButton = Child<QPushButton>(window, "Button3");
    QGroupBox* const resultsGroup = Child<QGroupBox>(window, "resultsGroup");
    QLabel* const timeLabel = Child<QLabel>(window, "Label4");
    QLabel* const timeValue = Child<QLabel>(window, "LabelB");
    QLabel* const gainLabel = Child<QLabel>(window, "Label6");
    QLabel* const gainValue = Child<QLabel>(window, "LabelC");
    QLabel* const noteLabel = Child<QLabel>(window, "Label10");
};

// Records, at every paint of the message list and of the progress bar, how many lines the list
// held and where the bar stood: a paint with an intermediate value happened during the run.
class PaintProbe : public QObject {
  public:
    // A list's items are painted on its viewport, not on the list widget itself, so the filter
    // goes there. The bar paints itself.
    PaintProbe(const LzwControls& ui) : ui_(ui) {
        ui.messageList->viewport()->installEventFilter(this);
        ui.progressBar->installEventFilter(this);
    }
    std::vector<int> listCounts;
    std::vector<int> barValues;

  protected:
    // Returns false, so every paint still reaches its widget. A bar paint records the bar's value
    // at that moment; any other paint records how many items the list holds.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            if (watched == ui_.progressBar)
                barValues.push_back(ui_.progressBar->value());
            else
                listCounts.push_back(ui_.messageList->count());
        }
        return false;
    }

  private:
    // The probe keeps a reference, so the LzwControls passed in must outlive it.
    const LzwControls& ui_;
};

}  // namespace

// QtTest calls init before and cleanup after every test function. Each test therefore gets a fresh
// folder, message recorder and shown window, and nothing carries over from the one before.
class LzwWindowTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<gui::LzwWindow> window;
    std::unique_ptr<LzwControls> ui;
    std::unique_ptr<TempDir> dir;
    std::unique_ptr<MessageRecorder> messages;

    // A file of the given bytes in the test's folder.
    std::string Source(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        // The file is written under the test's own temporary folder, which cleanup removes.
        const std::string path = dir->File(name);
        WriteFileBytes(path, bytes);
        return path;
    }

    // A WKAV file whose stream names no entry again and again (code 511): errors and repeats.
    std::string DamagedWkav() {
        // 400 bytes of 0xFF, whose first 8 are then replaced by the header. That leaves 392 bytes
        // of 0xFF as the coded stream.
        std::vector<std::uint8_t> damaged(400, 0xFF);
        const std::uint8_t header[] = {'W', 'K', 'A', 'V', 0x00, 0x10, 0, 0};
        std::copy(std::begin(header), std::end(header), damaged.begin());
        return Source("abîmé.wkav", damaged);
    }

    // Names the files, chooses the mode, clicks the visible start button and waits until the
    // run has shown its results.
    void RunWindow(int mode, const std::string& input, const std::string& output) {
        // A failed QVERIFY in this helper only returns from the helper; the calling test carries
        // on with its own checks.
        window->SetModeIndex(mode);
        ui->inputPathEdit->setText(Q(input));
        ui->outputPathEdit->setText(Q(output));
        // Mode 0 is compression and any other value is decompression. The button for that mode
        // must be visible and enabled, as a user would need.
        QPushButton* start = mode == 0 ? ui->compressButton : ui->decompressButton;
        QVERIFY(start->isVisible());
        QVERIFY(start->isEnabled());
        QTest::mouseClick(start, Qt::LeftButton);
        // The run works on a background worker. The wait must succeed before the window is checked
        // for having left its running state.
        QVERIFY(WaitForBackgroundWork());
        QVERIFY(!window->Running());
    }

  private slots:
    void init() {
        dir = std::make_unique<TempDir>();
        messages = std::make_unique<MessageRecorder>();
        // The recorder is made before the window, and cleanup destroys it after the window.
        window = std::make_unique<gui::LzwWindow>();
        ui = std::make_unique<LzwControls>(window.get());
        window->show();
    }

    // ui holds raw pointers into the window, so it goes first. The window then goes before the
    // recorder and the folder, the reverse of the order init made them in.
    void cleanup() {
        ui.reset();
        window.reset();
        messages.reset();
        dir.reset();
    }

    void startState() {
        QCOMPARE(window->windowTitle(), Q("Compression LZW"));
        QCOMPARE(ui->modeGroup->title(), Q(" Action "));
        QCOMPARE(window->ModeIndex(), 0);
        QCOMPARE(ui->compressionModeRadio->text(), Q("COMPRESSION"));
        QCOMPARE(ui->decompressionModeRadio->text(), Q("DÉCOMPRESSION"));
        // All three combos offer four sizes from 1024 to 8192 and start on 4096.
        for (QComboBox* combo :
             {ui->dictionarySizeCombo, ui->compressPacketCombo, ui->decompressPacketCombo}) {
            QCOMPARE(combo->currentText(), Q("4096"));
            QCOMPARE(combo->count(), 4);
            QCOMPARE(combo->itemText(0), Q("1024"));
            QCOMPARE(combo->itemText(3), Q("8192"));
        }
        // Only the decompression packet combo takes typed text. That is how the tests below type
        // packet sizes, in range or not.
        QVERIFY(!ui->dictionarySizeCombo->isEditable());
        QVERIFY(!ui->compressPacketCombo->isEditable());
        QVERIFY(ui->decompressPacketCombo->isEditable());
        QVERIFY(ui->compressOptionsPanel->isVisible());
        QVERIFY(!ui->decompressOptionsPanel->isVisible());
        QVERIFY(ui->compressButton->isVisible());
        // With no input named yet, the visible compress button is disabled, and so is the hidden
        // decompress button.
        QVERIFY(!ui->compressButton->isEnabled());
        QVERIFY(!ui->decompressButton->isVisible());
        QVERIFY(!ui->decompressButton->isEnabled());
        QCOMPARE(ui->compressButton->text(), Q("Compresser le fichier"));
        QCOMPARE(ui->decompressButton->text(), Q("Décompresser le fichier"));
        QCOMPARE(ui->browseInputButton->text(), Q("Parcourir"));
        QCOMPARE(ui->browseOutputButton->text(), Q("Parcourir"));
        QCOMPARE(ui->inputLabel->text(), Q("Fichier à coder :"));
        QCOMPARE(ui->outputLabel->text(), Q("Sauvegarder le fichier compressé sous :"));
        QCOMPARE(ui->dictionarySizeLabel->text(), Q("Taille du dictionnaire :"));
        QCOMPARE(ui->compressPacketLabel->text(), Q("Paquets d'entrée :"));
        QCOMPARE(ui->decompressPacketLabel->text(), Q("Paquets d'entrée :"));
        for (QCheckBox* box : {ui->compressProgressCheck, ui->decompressProgressCheck})
            QCOMPARE(box->text(), Q("Afficher ProgressBar (+ lent)"));
        for (QCheckBox* box : {ui->compressMessagesCheck, ui->decompressMessagesCheck})
            QCOMPARE(box->text(), Q("Afficher Messages (+ lent)"));
        QCOMPARE(ui->informationGroup->title(), Q(" Informations "));
        QCOMPARE(ui->fileSizeLabel->text(), Q("Taille du fichier :"));
        QCOMPARE(ui->fileTypeLabel->text(), Q("Type de fichier :"));
        QCOMPARE(ui->fileSizeValue->text(), Q("_____"));
        QCOMPARE(ui->fileTypeValue->text(), Q("_____"));
        // The list starts with its heading and a blank line. Runs add their lines after these two.
        QCOMPARE(Lines(ui->messageList), QStringList({"Informations :", ""}));
        QCOMPARE(ui->progressBar->minimum(), 0);
        QCOMPARE(ui->progressBar->maximum(), 100);
        QCOMPARE(ui->resultsGroup->title(), Q(" Résultats "));
        QCOMPARE(ui->timeLabel->text(), Q("Temps de calcul : "));
        QCOMPARE(ui->gainLabel->text(), Q("Gain de compression :"));
        QCOMPARE(ui->timeValue->text(), Q("???"));
        QCOMPARE(ui->gainValue->text(), Q("???"));
        QCOMPARE(ui->noteLabel->text(),
                 Q("Pour observer les résultats de l'algorithme LZW, nous avons créé un "
                   "dictionnaire à taille variable. Retrouvez tous les détails sur le CD"));
    }

    // Other windows and tests find the controls by the design's names: each names one object of
    // the window, whatever its type (the tests' lookups check the type and the role).
    void controlsKeepTheDesignNames() {
        QCOMPARE(window->objectName(), QString("fmLZW"));
        // findChildren searches recursively, so each design name must be held by exactly one
        // object anywhere under the window, whatever its class.
        for (const char* name :
             {"RadioCompression", "CompressPanel", "ComboSizeDico",   "ComboPacksC",
              "CheckBox1",        "CheckBox2",     "DecompressPanel", "ComboPacksD",
              "CheckBox3",        "CheckBox4",     "FileSize",        "FileType",
              "ListBox1",         "ProgressBar1",  "Label1",          "Edit1",
              "Button2",          "Label2",        "Edit3",           "Button5",
              "Button1",          "Button3",       "LabelB",          "LabelC",
              "Label10"})
            QVERIFY2(window->findChildren<QObject*>(name).size() == 1, name);
        // Expects an empty list of repeated names from RepeatedObjectNames over the whole window.
        QCOMPARE(RepeatedObjectNames(window.get()), QStringList());
    }

    void modeSwitchChangesCaptionsPanelsAndButtonKeepingNames() {
        // A real input file enables the buttons, so the decompress button's enabled state can be
        // checked after the switch.
        const std::string input = Source("notes.txt", TextLike(100));
        ui->inputPathEdit->setText(Q(input));
        ui->outputPathEdit->setText("sortie.wkav");

        QTest::mouseClick(ui->decompressionModeRadio, Qt::LeftButton);
        QCOMPARE(window->ModeIndex(), 1);
        QCOMPARE(ui->inputLabel->text(), Q("Fichier à décompresser :"));
        QCOMPARE(ui->outputLabel->text(), Q("Enregistré le fichier restauré sous :"));
        QVERIFY(!ui->compressButton->isVisible());
        QVERIFY(ui->decompressButton->isVisible());
        QVERIFY(ui->decompressButton->isEnabled());
        QVERIFY(!ui->compressOptionsPanel->isVisible());
        QVERIFY(ui->decompressOptionsPanel->isVisible());
        // Both start buttons sit in the same place, so switching mode swaps one for the other.
        QCOMPARE(ui->decompressButton->pos(), ui->compressButton->pos());

        QTest::mouseClick(ui->compressionModeRadio, Qt::LeftButton);
        QCOMPARE(ui->inputLabel->text(), Q("Fichier à compresser :"));
        QCOMPARE(ui->outputLabel->text(), Q("Enregistré le fichier WKAV sous :"));
        QVERIFY(ui->compressButton->isVisible());
        QVERIFY(!ui->decompressButton->isVisible());
        QVERIFY(ui->compressOptionsPanel->isVisible());
        QVERIFY(!ui->decompressOptionsPanel->isVisible());
        // Switching modes back and forth keeps both path texts as they were.
        QCOMPARE(ui->inputPathEdit->text(), Q(input));
        QCOMPARE(ui->outputPathEdit->text(), Q("sortie.wkav"));
    }

    // The kind follows the extension whatever its case (PHOTO.BMP, photo.Bmp). .wkav itself is
    // reported as an unknown extension.
    void inputNameDescribesTheFile_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind");
        QTest::newRow("htm") << "notes.htm" << Q("Document Texte");
        QTest::newRow("pdf") << "archive.pdf" << Q("Fichier compressé");
        QTest::newRow("xyz") << "data.xyz" << Q("Extension inconnue");
        QTest::newRow("wkav") << "data.wkav" << Q("Extension inconnue");
        QTest::newRow("upper BMP") << "PHOTO.BMP" << Q("Image");
        QTest::newRow("exe") << "setup.exe" << Q("Fichier exécutable");
        QTest::newRow("bat") << "run.bat" << Q("Fichier exécutable");
        QTest::newRow("mixed-case Bmp") << "photo.Bmp" << Q("Image");
    }

    void inputNameDescribesTheFile() {
        QFETCH(QString, name);
        QFETCH(QString, kind);
        const std::string path = Source(name.toStdString(), TextLike(1234));
        // keyClicks types one character at a time, so the window describes the file from
        // successive text changes rather than from a single setText.
        QTest::keyClicks(ui->inputPathEdit, Q(path));  // typed, as a user would
        // Both buttons follow the input, including the hidden one.
        QVERIFY(ui->compressButton->isEnabled());
        QVERIFY(ui->decompressButton->isEnabled());
        QCOMPARE(ui->fileSizeValue->text(), Q("1234"));
        QCOMPARE(ui->fileTypeValue->text(), kind);
        // Input() holds the same size and kind that the labels show.
        QCOMPARE(window->Input().Size, 1234);
        QCOMPARE(Q(window->Input().Kind), kind);

        ui->inputPathEdit->clear();
        QVERIFY(!ui->compressButton->isEnabled());
        QVERIFY(!ui->decompressButton->isEnabled());
        QCOMPARE(ui->fileSizeValue->text(), Q("_____"));
        QCOMPARE(ui->fileTypeValue->text(), Q("_____"));
    }

    // A folder exists but is not a file: no size is shown and compression stays disabled.
    void aFolderIsNotAnInputFile() {
        ui->inputPathEdit->setText(Q(dir->Path().string()));
        QVERIFY(!ui->compressButton->isEnabled());
        QCOMPARE(ui->fileSizeValue->text(), Q("_____"));
    }

    void missingOutputNameRunsNothing() {
        const std::string input = Source("a.txt", TextLike(500));
        for (int mode : {0, 1}) {
            // Decompression is given a name ending in .wkav, so a missing output name is the only
            // refusal either run can meet.
            const std::string name = mode == 0 ? input : Source("a.wkav", TextLike(50));
            ui->inputPathEdit->setText(Q(name));
            window->SetModeIndex(mode);
            (mode == 0 ? ui->compressButton : ui->decompressButton)->click();
        }
        QCOMPARE(messages->Texts(), std::vector<std::string>(2, gui::lzw_msg::kNoOutputName));
        QCOMPARE(messages->Kinds()[0], platform::MessageKind::Error);
        QCOMPARE(ui->timeValue->text(), Q("???"));
        QCOMPARE(ui->gainValue->text(), Q("???"));
    }

    void decompressingANameNotEndingInWkavIsRefused() {
        const std::string input = Source("a.txt", TextLike(500));
        const std::string output = dir->File("restored.txt");
        // The input's extension is refused before anything is written, so the output never
        // appears.
        RunWindow(1, input, output);
        QCOMPARE(messages->Texts(), std::vector<std::string>{gui::lzw_msg::kInputNotWkav});
        QCOMPARE(messages->Kinds()[0], platform::MessageKind::Error);
        QVERIFY(!std::filesystem::exists(output));
        QCOMPARE(ui->gainValue->text(), Q("???"));
    }

    // A round trip with the largest dictionary and the smallest packets, with both progress and
    // messages on for the compression.
    void compressionAndDecompressionRestoreTheFile() {
        const std::vector<std::uint8_t> original = TextLike(30000);
        const std::string input = Source("livre.txt", original);
        const std::string packed = dir->File("livre.WKAV");
        const std::string restored = dir->File("livre-restauré.txt");
        ui->dictionarySizeCombo->setCurrentIndex(3);  // 8192
        ui->compressPacketCombo->setCurrentIndex(0);  // packets of 1024
        ui->compressProgressCheck->setChecked(true);
        ui->compressMessagesCheck->setChecked(true);
        // Beeps are counted from here, since earlier tests in this process may already have
        // beeped.
        const int beeps = platform::BeepCount();

        RunWindow(0, input, packed);
        QVERIFY2(messages->Texts().empty(), messages->Joined().c_str());
        const std::vector<std::uint8_t> wkav = ReadFileBytes(packed);
        // The file starts with the 8-byte header compared here; the rest is the coded stream.
        QCOMPARE(std::vector<std::uint8_t>(wkav.begin(), wkav.begin() + 8),
                 std::vector<std::uint8_t>({'W', 'K', 'A', 'V', 0x00, 0x20, 0, 0}));
        const std::int64_t coded = std::int64_t(wkav.size()) - 8;
        // The compression gain divides by the original size, in integer arithmetic. With coded =
        // 12000 bytes it is (30000 - 12000) * 100 / 30000 = 60%.
        QCOMPARE(ui->gainValue->text(), QString::number((30000 - coded) * 100 / 30000) + "%");
        QVERIFY(ui->timeValue->text().endsWith(" ms."));
        // The beep comes a moment after the results, so QTRY_COMPARE polls for it instead of
        // checking at once.
        QTRY_COMPARE(platform::BeepCount(), beeps + 1);  // a moment after the results
        const QStringList lines = Lines(ui->messageList);
        QCOMPARE(lines.mid(0, 3), QStringList({"Informations :", "", "Compression Paquet 1"}));
        // 30000 bytes in packets of 1024 give 30000 / 1024 = 29.3, so 30 packets, and the last
        // packet line names packet 30.
        QVERIFY(lines.contains("Compression Paquet 30"));
        QVERIFY(lines.contains(Q("Passage à 10 bits")));
        QCOMPARE(ui->progressBar->value(), 100);
        QVERIFY(ui->compressButton->isEnabled());  // the run gave the controls back

        ui->decompressPacketCombo->setCurrentIndex(1);  // a packet size other than the coder's
        ui->decompressMessagesCheck->setChecked(true);  // messages of the decompression only
        RunWindow(1, packed, restored);
        QVERIFY2(messages->Texts().empty(), messages->Joined().c_str());
        QVERIFY(ReadFileBytes(restored) == original);
        const std::int64_t whole = std::int64_t(wkav.size());
        // The decompression gain divides by the whole WKAV file, header included, not by the
        // original. With a 12008-byte file it is (30000 - 12008) * 100 / 12008 = 149%.
        QCOMPARE(ui->gainValue->text(), QString::number((30000 - whole) * 100 / whole) + "%");
        QCOMPARE(Lines(ui->messageList).mid(0, 3),
                 QStringList({"Informations :", "", Q("Décompression Paquet 1")}));
        QCOMPARE(ui->progressBar->value(), 0);  // its progress option is off
        QTRY_COMPARE(platform::BeepCount(), beeps + 2);
    }

    // A .wkav name whose content is plain text passes the name check but not the decoder. The
    // result is one kNotWkav message, results shown as 0 ms. and 0%, and no output.
    void aFileEndingInWkavThatIsNotOneShowsZero() {
        const std::string fake = Source("faux.wkav", TextLike(5000));
        const std::string output = dir->File("faux.txt");
        ui->decompressMessagesCheck->setChecked(true);
        RunWindow(1, fake, output);
        QCOMPARE(messages->Texts(), std::vector<std::string>{lzw::msg::kNotWkav});
        QCOMPARE(ui->timeValue->text(), Q("0 ms."));
        QCOMPARE(ui->gainValue->text(), Q("0%"));
        QVERIFY(!std::filesystem::exists(output));
    }

    void typedPacketSizeOutsideTheRangeIsRefused_data() {
        QTest::addColumn<QString>("typed");
        // Zero, a negative size and 8193 lie below 1 or above 8192, the largest size the combo
        // offers. 99999999999 is clamped to INT32_MAX by PacketSizeFromText, which is still above.
        QTest::newRow("zero") << "0";
        QTest::newRow("negative") << "-5";
        QTest::newRow("above") << "8193";
        QTest::newRow("beyond 32 bits") << "99999999999";
    }

    void typedPacketSizeOutsideTheRangeIsRefused() {
        QFETCH(QString, typed);
        const std::string packed = dir->File("a.wkav");
        const std::string output = dir->File("a.txt");
        // The packed file is made directly by the library with default options, so any refusal can
        // only come from the typed size.
        lzw::CDCType options;
        QVERIFY(lzw::CompressFile(Source("source", TextLike(3000)), packed, options).status.Ok());
        // A line from an earlier run: with the heading and the blank line the list holds 3 items,
        // and it must still hold 3 afterwards.
        ui->messageList->addItem("ligne d'un essai précédent");
        ui->decompressPacketCombo->setEditText(typed);
        RunWindow(1, packed, output);
        // The refusal gives the text exactly as typed, appended to kBadPacketSize.
        QCOMPARE(messages->Texts(),
                 std::vector<std::string>{lzw::msg::kBadPacketSize + typed.toStdString()});
        QCOMPARE(messages->Kinds()[0], platform::MessageKind::Error);
        QVERIFY(!std::filesystem::exists(output));
        QCOMPARE(ui->messageList->count(), 3);  // nothing cleared: nothing ran
        QCOMPARE(ui->gainValue->text(), Q("???"));
    }

    void typedPacketSizeThatIsNotANumberMeans4096() {
        const std::vector<std::uint8_t> original = TextLike(9000);
        const std::string packed = dir->File("a.wkav");
        const std::string output = dir->File("a.txt");
        lzw::CDCType options;
        QVERIFY(lzw::CompressFile(Source("source", original), packed, options).status.Ok());
        // Text that is not a number falls back to 4096, as PacketSizeFromText("12ko") does below.
        ui->decompressPacketCombo->setEditText("beaucoup");
        ui->decompressMessagesCheck->setChecked(true);
        RunWindow(1, packed, output);
        QVERIFY2(messages->Texts().empty(), messages->Joined().c_str());
        QCOMPARE(window->Options().PacketSize, 4096);
        QVERIFY(ReadFileBytes(output) == original);
        // 4096-byte packets of a file of about 4 KB: two packets at most.
        QVERIFY(!Lines(ui->messageList).contains(Q("Décompression Paquet 3")));
    }

    // Spaces around the number and one sign are accepted. Empty text, trailing letters, two signs
    // and hex all fall back to 4096. Numbers beyond 32 bits are clamped to INT32_MAX or INT32_MIN
    // rather than refused here.
    void packetSizeText() {
        QCOMPARE(gui::PacketSizeFromText(" 2048 "), 2048);
        QCOMPARE(gui::PacketSizeFromText("+7"), 7);
        QCOMPARE(gui::PacketSizeFromText("-3"), -3);
        QCOMPARE(gui::PacketSizeFromText(""), 4096);
        QCOMPARE(gui::PacketSizeFromText("12ko"), 4096);
        QCOMPARE(gui::PacketSizeFromText("+-5"), 4096);
        QCOMPARE(gui::PacketSizeFromText("0x10"), 4096);
        QCOMPARE(gui::PacketSizeFromText("99999999999"), INT32_MAX);
        QCOMPARE(gui::PacketSizeFromText("-99999999999"), INT32_MIN);
    }

    // The worker hands its lines and its progress over while it runs. The decoder's first error
    // box holds the worker part way through the file: by then the list and the bar already show,
    // painted, what came before, as a real box's event loop lets the window paint.
    void listAndBarArePaintedDuringTheRun() {
        const std::string packed = dir->File("trois.wkav");
        lzw::CDCType options;
        QVERIFY(
            lzw::CompressFile(Source("trois.txt", TextLike(2500)), packed, options).status.Ok());
        // The valid stream is kept whole and 3000 bytes of 0xFF are appended. The first packets
        // decode, and the error comes part way through the file.
        std::vector<std::uint8_t> damaged = ReadFileBytes(packed);
        damaged.insert(damaged.end(), 3000, 0xFF);  // then codes that name no entry
        WriteFileBytes(packed, damaged);
        // Small packets give several packet lines and progress steps before the damaged part is
        // reached.
        ui->decompressPacketCombo->setCurrentIndex(0);  // packets of 1024
        ui->decompressProgressCheck->setChecked(true);
        ui->decompressMessagesCheck->setChecked(true);
        // Paints only happen once the window is exposed, so the probe is installed after that.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        PaintProbe probe(*ui);

        int linesAtError = -1, barAtError = -1;
        bool paintedAtError = false;
        // The sink stands in for the error box while the worker waits. Only the first box is
        // measured; for later boxes the guard returns at once.
        platform::ScopedMessageSink sink([&](platform::MessageKind, const std::string&) {
            if (linesAtError >= 0) return;
            linesAtError = ui->messageList->count();
            barAtError = ui->progressBar->value();
            auto painted = [](const std::vector<int>& values, int value) {
                return std::find(values.begin(), values.end(), value) != values.end();
            };
            // qWaitFor spins the event loop, as a real box would. It waits until the probe has
            // recorded a list paint with exactly the count seen and a bar paint with exactly the
            // value seen, or until its timeout passes.
            paintedAtError = QTest::qWaitFor([&] {
                return painted(probe.listCounts, linesAtError) &&
                       painted(probe.barValues, barAtError);
            });
        });
        RunWindow(1, packed, dir->File("trois.out"));
        // The heading, the blank line and packet 1's line make at least 3. More lines come after
        // the error, which shows the run was caught part way.
        QVERIFY(linesAtError >= 3);  // the heading and the first packet's line at least
        QVERIFY(linesAtError < ui->messageList->count());
        // A value strictly between 0 and 100 at the error, then 100 at the end.
        QVERIFY(barAtError > 0 && barAtError < 100);
        QVERIFY(paintedAtError);
        QCOMPARE(Lines(ui->messageList).mid(0, 3),
                 QStringList({"Informations :", "", Q("Décompression Paquet 1")}));
        QVERIFY(Lines(ui->messageList).contains(Q("Décompression Paquet 4")));
        QCOMPARE(ui->progressBar->value(), 100);
    }

    // A long run's list ends on its last line, also when it holds more lines than the view lays
    // out at once.
    void theListEndsOnItsLastLine() {
        // 2,000,000 bytes from a fixed seed hardly compress. With 1024-byte packets they give
        // 2000000 / 1024 = 1953.1, so 1954 packet lines.
        std::vector<std::uint8_t> noise(2'000'000);
        std::mt19937 random(3);
        for (std::uint8_t& byte : noise) byte = std::uint8_t(random());
        ui->compressPacketCombo->setCurrentIndex(0);  // 1024: two thousand packet lines
        ui->compressMessagesCheck->setChecked(true);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        RunWindow(0, Source("bruit.bin", noise), dir->File("bruit.wkav"));
        QVERIFY(ui->messageList->count() > 3000);
        const QListWidgetItem* last = ui->messageList->item(ui->messageList->count() - 1);
        // QTRY_VERIFY waits until the last item's rectangle lies fully inside the viewport, which
        // holds only once the list has scrolled to its end.
        QTRY_VERIFY(
            ui->messageList->viewport()->rect().contains(ui->messageList->visualItemRect(last)));
    }

    // A damaged file: a box for each error the decoder returns, in the order it met them, then
    // one that sums up their repeats; the file is restored as far as it goes and the results
    // are shown.
    void aDamagedFileShowsEachErrorOnceThenTheirRepeats() {
        const std::string packed = DamagedWkav();
        // The library's own run on the same file gives the expected boxes: each error's text in
        // order, then the repeats summary.
        const lzw::LzwOutcome expected =
            lzw::DecompressFile(packed, dir->File("attendu.out"), lzw::CDCType{});
        QCOMPARE(expected.status.Kind(), StatusKind::Damaged);
        std::vector<std::string> boxes;
        for (const lzw::LzwError& error : expected.errors) boxes.push_back(error.Text);
        boxes.push_back(lzw::RepeatsSummary(expected.errors));
        // At least one error and a non-empty summary, so the comparison below cannot be met
        // trivially.
        QVERIFY(boxes.size() >= 2 && !boxes.back().empty());

        const std::string output = dir->File("abîmé.out");
        RunWindow(1, packed, output);
        QCOMPARE(messages->Texts(), boxes);
        QCOMPARE(messages->Kinds()[0], platform::MessageKind::Error);
        // The window's partial output must match the library's byte for byte, and its gain must
        // match the library's result.
        QVERIFY(ReadFileBytes(output) == ReadFileBytes(dir->File("attendu.out")));
        QCOMPARE(ui->gainValue->text(), QString::number(expected.result.Gain) + "%");
    }

    // The decoder's error box runs an event loop in the middle of the run: neither a click nor a
    // hand-over reaching the window from there may start a second run or change the record.
    void nothingStartsWhileARunShowsAnError() {
        const std::string packed = DamagedWkav();
        const std::string output = dir->File("abîmé.out");
        const std::string other = Source("autre.txt", TextLike(10));
        // running on a worker, start button enabled, other controls blocked, second run refused
        std::vector<bool> seen;
        // Runs while the first error box holds the run, and records five flags in the order of the
        // expected vector below.
        platform::ScopedMessageSink sink([&](platform::MessageKind, const std::string&) {
            bool blocked = true;
            for (QWidget* control : std::initializer_list<QWidget*>{
                     ui->modeGroup, ui->decompressOptionsPanel, ui->inputPathEdit,
                     ui->browseInputButton, ui->outputPathEdit, ui->browseOutputButton})
                blocked = blocked && !control->isEnabled();
            seen = {window->Running() && platform::BackgroundTasksPending() == 1,
                    ui->decompressButton->isEnabled(), blocked};
            // The slot itself, as the button would call it were it not disabled.
            seen.push_back(QMetaObject::invokeMethod(window.get(), "decompress"));
            ui->inputPathEdit->setText(Q(other));
            // A new input typed mid-run must leave the run's record, Options().InputName, on the
            // damaged file.
            seen.push_back(window->Options().InputName == packed);
        });
        RunWindow(1, packed, output);
        // The flags in order: running with one task, decompress button disabled, the other
        // controls blocked, the slot call made, and the record unchanged.
        QCOMPARE(seen, std::vector<bool>({true, false, true, true, true}));
        QVERIFY(std::filesystem::exists(output));
        // Once the run is over the window follows its input again.
        QVERIFY(!window->Running());
        // After the run the window picks up the input typed during it, and describes autre.txt as
        // a text document.
        QCOMPARE(window->Options().InputName, other);
        QCOMPARE(ui->fileTypeValue->text(), Q("Document Texte"));
        QVERIFY(ui->decompressButton->isEnabled());
    }

    void browsingFillsTheNamesAndWarnsOfAnExistingOutput() {
        const std::string input = Source("image.bmp", TextLike(64));
        const std::string existing = Source("déjà.wkav", TextLike(8));
        platform::ScopedFileDialogAnswers dialogs;
        // The next four dialogs use these answers in order: the input, a new output, an existing
        // output, then a cancel.
        dialogs.Answer(input);
        dialogs.Answer(dir->File("nouveau.wkav"));
        dialogs.Answer(existing);
        dialogs.Cancel();

        ui->browseInputButton->click();
        QCOMPARE(ui->inputPathEdit->text(), Q(input));
        QCOMPARE(ui->fileTypeValue->text(), Q("Image"));
        QVERIFY(ui->compressButton->isEnabled());
        ui->browseOutputButton->click();
        QCOMPARE(ui->outputPathEdit->text(), Q(dir->File("nouveau.wkav")));
        // Choosing a name that does not exist yet gives no warning.
        QVERIFY(messages->Texts().empty());
        ui->browseOutputButton->click();
        QCOMPARE(ui->outputPathEdit->text(), Q(existing));
        ui->browseOutputButton->click();  // cancelled: the name stays, and so does the warning
        // Two warnings with the same text: one when the existing file is chosen, and one more on
        // the cancelled dialog, since the name kept still names that file.
        QCOMPARE(messages->Texts(), std::vector<std::string>(2, gui::lzw_msg::kOutputExists));
        QCOMPARE(messages->Kinds()[0], platform::MessageKind::Plain);
        // Four requests in all. The first is an Open dialog with no filter, the second a Save
        // dialog.
        QCOMPARE(dialogs.Requests().size(), std::size_t(4));
        QCOMPARE(dialogs.Requests()[0].Kind, platform::FileDialogKind::Open);
        QCOMPARE(dialogs.Requests()[1].Kind, platform::FileDialogKind::Save);
        QVERIFY(dialogs.Requests()[0].Filter.empty());
    }

    // What the window compresses, the window restores: a compression's output name gets the
    // extension the decompression asks for, and the list says so.
    void compressionOutputGetsTheWkavExtension_data() {
        // The extension is added unless the name already ends in .wkav, in any case: sortie.bin
        // becomes sortie.bin.wkav, while sortie.WKAV stays as it is.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        QTest::newRow("no extension") << "sortie"
                                      << "sortie.wkav";
        QTest::newRow("another extension") << "sortie.bin"
                                           << "sortie.bin.wkav";
        QTest::newRow("upper case") << "sortie.WKAV"
                                    << "sortie.WKAV";
    }

    void compressionOutputGetsTheWkavExtension() {
        QFETCH(QString, typed);
        QFETCH(QString, written);
        const std::vector<std::uint8_t> original = TextLike(5000);
        const std::string wkav = dir->File(written.toStdString());
        RunWindow(0, Source("texte.txt", original), dir->File(typed.toStdString()));
        QVERIFY2(messages->Texts().empty(), messages->Joined().c_str());
        // The output field is updated to the name actually written.
        QCOMPARE(ui->outputPathEdit->text(), Q(wkav));
        QVERIFY(std::filesystem::exists(wkav));
        // The typed name exists on disk only when nothing had to be added to it.
        QCOMPARE(std::filesystem::exists(dir->File(typed.toStdString())), typed == written);
        QCOMPARE(Lines(ui->messageList)
                     .contains(Q("Extension .wkav ajoutée au nom de sortie : ") + written),
                 typed != written);

        const std::string restored = dir->File("restauré.txt");
        // The written file decompresses back to the original.
        RunWindow(1, wkav, restored);
        QVERIFY2(messages->Texts().empty(), messages->Joined().c_str());
        QVERIFY(ReadFileBytes(restored) == original);
    }

    // The window warns of an existing output itself: the save dialog that Qt shows must not ask
    // its own question first, or the user answers twice.
    void outputDialogLeavesTheOverwriteQuestionToTheWindow() {
        // No dialog answers are queued here, so the click opens a QFileDialog whose exec blocks.
        // The 10 ms timer runs inside that dialog's event loop, reads whether the dialog would
        // confirm an overwrite, and rejects it.
        int asked = -1;  // the dialog's own question: 1 asked, 0 not, -1 no dialog seen
        QTimer poll;
        connect(&poll, &QTimer::timeout, [&] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* dialog = qobject_cast<QFileDialog*>(top); dialog && dialog->isVisible()) {
                    poll.stop();
                    asked = dialog->testOption(QFileDialog::DontConfirmOverwrite) ? 0 : 1;
                    dialog->reject();
                }
        });
        poll.start(10);
        ui->browseOutputButton->click();
        // asked stays -1 if no QFileDialog ever showed, which also fails this comparison.
        QCOMPARE(asked, 0);
        QVERIFY(messages->Texts().empty());
    }

    // In COMPRESSION mode the name chosen gets its extension at once, so that the warning is
    // about the file the compression will replace; in DÉCOMPRESSION mode it stays as chosen.
    void browsingForACompressionNamesTheWkavFile() {
        // Only the existing déjà.wkav makes a warning possible; the answer given is "déjà",
        // without an extension.
        Source("déjà.wkav", TextLike(8));
        platform::ScopedFileDialogAnswers dialogs;
        dialogs.Answer(dir->File("déjà"));
        dialogs.Answer(dir->File("restauré"));
        ui->browseOutputButton->click();
        // In compression mode the .wkav is added at once, so the warning concerns déjà.wkav.
        QCOMPARE(ui->outputPathEdit->text(), Q(dir->File("déjà.wkav")));
        QCOMPARE(messages->Texts(), std::vector<std::string>{gui::lzw_msg::kOutputExists});

        window->SetModeIndex(1);
        ui->browseOutputButton->click();
        QCOMPARE(ui->outputPathEdit->text(), Q(dir->File("restauré")));
        // No second warning follows, since nothing named "restauré" exists.
        QCOMPARE(messages->Texts().size(), std::size_t(1));
    }

    // A WKAV file handed over is to be restored, beside it, under a name that replaces nothing;
    // the previous run's results, about another file, are gone.
    void converterHandsOverWkavFiles() {
        // A finished compression leaves results on screen, so the hand-over's reset can be seen.
        RunWindow(0, Source("avant.txt", TextLike(3000)), dir->File("avant.txt.wkav"));
        QVERIFY(ui->gainValue->text() != Q("???"));
        const std::string wkav = Source("reçu.wkav", TextLike(40));
        // The hand-over switches to decompression, names a restored file beside the input
        // (reçu.wkav gives reçu), and clears the results, the list and the bar.
        gui::OpenWkavInLzw(*window, wkav);
        QCOMPARE(window->ModeIndex(), 1);
        QVERIFY(ui->decompressButton->isVisible());
        QCOMPARE(ui->inputPathEdit->text(), Q(wkav));
        QCOMPARE(ui->outputPathEdit->text(), Q(dir->File("reçu")));
        QCOMPARE(ui->timeValue->text(), Q("???"));
        QCOMPARE(ui->gainValue->text(), Q("???"));
        QCOMPARE(Lines(ui->messageList), QStringList({"Informations :", ""}));
        QCOMPARE(ui->progressBar->value(), 0);
        QVERIFY(ui->decompressButton->isEnabled());
        QCOMPARE(ui->fileSizeValue->text(), Q("40"));
        QCOMPARE(ui->fileTypeValue->text(), Q("Extension inconnue"));
        QVERIFY(messages->Texts().empty());

        const std::string picture = Source("photo.bmp", TextLike(300));
        // CompressToWkav fills both names as given and tells the user, with a Plain message, that
        // the window is ready.
        gui::CompressToWkav(*window, picture, dir->File("photo.wkav"));
        QCOMPARE(ui->inputPathEdit->text(), Q(picture));
        QCOMPARE(ui->outputPathEdit->text(), Q(dir->File("photo.wkav")));
        QCOMPARE(ui->fileTypeValue->text(), Q("Image"));
        QVERIFY(ui->compressButton->isEnabled());
        QCOMPARE(messages->Texts(), std::vector<std::string>{gui::msg::kLzwReady});
        QCOMPARE(messages->Kinds()[0], platform::MessageKind::Plain);

        ui->compressButton->click();  // and the hand-over compresses as it is
        // The hand-over's run goes to the background worker like any other, so it is waited for
        // before the output is looked for.
        QVERIFY(WaitForBackgroundWork());
        QVERIFY(std::filesystem::exists(dir->File("photo.wkav")));
    }

    // RestoredOutputName drops a trailing .wkav in any case, then adds " (n)" before the
    // extension, using the first n from 2 that names no existing file. notes.txt and notes (2).txt
    // exist, so notes.txt.wkav gives notes (3).txt.
    void restoredNamesReplaceNothing() {
        Source("notes.txt", TextLike(10));
        Source("notes (2).txt", TextLike(10));
        Source("archive", TextLike(10));
        struct Row {
            const char* wkav;
            const char* restored;
        };
        // archive exists, so archive.WKAV gives archive (2). sans.extension has no .wkav to drop
        // and would otherwise equal its own name, so it also gets (2). The dot in v1.2 belongs to
        // the folder and is not taken as an extension.
        const Row rows[] = {
            {"rapport.pdf.wkav", "rapport.pdf"}, {"notes.txt.wkav", "notes (3).txt"},
            {"archive.WKAV", "archive (2)"},     {"sans.extension", "sans (2).extension"},
            {"v1.2/doc.wkav", "v1.2/doc"},
        };
        for (const Row& row : rows)
            QCOMPARE(gui::RestoredOutputName(Q(dir->File(row.wkav))), Q(dir->File(row.restored)));
    }

    // Neither run may write over its own input, however the output names it; nothing is written.
    void anOutputThatIsTheInputIsRefused() {
        const std::vector<std::uint8_t> text = TextLike(2000);
        const std::string input = Source("texte.wkav", text);
        // A symbolic link names the same file by another path and must be refused as well. The
        // test needs a filesystem that allows links.
        std::filesystem::create_symlink(input, dir->File("lien.wkav"));
        // Both modes are tried against both names: four refusals, each leaving the input's bytes
        // and the results untouched.
        for (int mode : {0, 1})
            for (const std::string& output : {input, dir->File("lien.wkav")}) {
                window->SetModeIndex(mode);
                ui->inputPathEdit->setText(Q(input));
                ui->outputPathEdit->setText(Q(output));
                (mode == 0 ? ui->compressButton : ui->decompressButton)->click();
                QVERIFY(WaitForBackgroundWork());
                QCOMPARE(messages->Texts().back(),
                         "Le fichier « " + output +
                             " » est à la fois l'entrée et la sortie : rien n'a été écrit.");
                QCOMPARE(ReadFileBytes(input), text);
                QCOMPARE(ui->gainValue->text(), Q("???"));
            }
        QCOMPARE(messages->Texts().size(), std::size_t(4));
    }
};

}  // namespace kav::test

// QTEST_MAIN builds the QApplication and runs every test function of LzwWindowTest. The moc file
// is included because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(kav::test::LzwWindowTest)
#include "lzw_window_test.moc"
