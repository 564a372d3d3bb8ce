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
#include "support/test_support.h"

namespace kav::test {
namespace {

QString Q(const char* utf8) {
    return QString::fromUtf8(utf8);
}

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// Words drawn at random from a small vocabulary: compressible like a text, several packets
// long, and the same bytes on every run.
std::vector<std::uint8_t> TextLike(std::size_t size, std::uint32_t seed = 7) {
    static const char* const kWords[] = {"compression ", "dictionnaire ", "paquet ", "LZW ",
                                         "fichier ",     "code ",         "\n",      "bits "};
    std::mt19937 random(seed);
    std::vector<std::uint8_t> bytes;
    while (bytes.size() < size) {
        const char* word = kWords[random() % std::size(kWords)];
        bytes.insert(bytes.end(), word, word + std::strlen(word));
    }
    bytes.resize(size);
    return bytes;
}

QStringList Lines(const QListWidget* list) {
    QStringList lines;
    for (int i = 0; i < list->count(); ++i) lines << list->item(i)->text();
    return lines;
}

// Records, at every paint of the message list and of the progress bar, how many lines the list
// held and where the bar stood: a paint with an intermediate value happened during the run.
class PaintProbe : public QObject {
  public:
    PaintProbe(gui::LzwWindow& window) : window_(window) {
        window.messageList->viewport()->installEventFilter(this);
        window.progressBar->installEventFilter(this);
    }
    std::vector<int> listCounts;
    std::vector<int> barValues;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            if (watched == window_.progressBar)
                barValues.push_back(window_.progressBar->value());
            else
                listCounts.push_back(window_.messageList->count());
        }
        return false;
    }

  private:
    gui::LzwWindow& window_;
};

}  // namespace

class LzwWindowTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<gui::LzwWindow> window;
    std::unique_ptr<TempDir> dir;
    std::unique_ptr<MessageRecorder> messages;

    // A file of the given bytes in the test's folder.
    std::string Source(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        const std::string path = dir->File(name);
        WriteFileBytes(path, bytes);
        return path;
    }

    // A WKAV file whose stream names no entry again and again (code 511): errors and repeats.
    std::string DamagedWkav() {
        std::vector<std::uint8_t> damaged(400, 0xFF);
        const std::uint8_t header[] = {'W', 'K', 'A', 'V', 0x00, 0x10, 0, 0};
        std::copy(std::begin(header), std::end(header), damaged.begin());
        return Source("abîmé.wkav", damaged);
    }

    // Names the files, chooses the mode, clicks the visible start button and waits until the
    // run has shown its results.
    void RunWindow(int mode, const std::string& input, const std::string& output) {
        window->SetModeIndex(mode);
        window->inputPathEdit->setText(Q(input));
        window->outputPathEdit->setText(Q(output));
        QPushButton* start = mode == 0 ? window->compressButton : window->decompressButton;
        QVERIFY(start->isVisible());
        QVERIFY(start->isEnabled());
        QTest::mouseClick(start, Qt::LeftButton);
        QVERIFY(WaitForBackgroundWork());
        QVERIFY(!window->Running());
    }

  private slots:
    void init() {
        dir = std::make_unique<TempDir>();
        messages = std::make_unique<MessageRecorder>();
        window = std::make_unique<gui::LzwWindow>();
        window->show();
    }

    void cleanup() {
        window.reset();
        messages.reset();
        dir.reset();
    }

    void startState() {
        QCOMPARE(window->windowTitle(), Q("Compression LZW"));
        QCOMPARE(window->modeGroup->title(), Q(" Action "));
        QCOMPARE(window->ModeIndex(), 0);
        QCOMPARE(window->compressionModeRadio->text(), Q("COMPRESSION"));
        QCOMPARE(window->decompressionModeRadio->text(), Q("DÉCOMPRESSION"));
        for (QComboBox* combo : {window->dictionarySizeCombo, window->compressPacketCombo,
                                 window->decompressPacketCombo}) {
            QCOMPARE(combo->currentText(), Q("4096"));
            QCOMPARE(combo->count(), 4);
            QCOMPARE(combo->itemText(0), Q("1024"));
            QCOMPARE(combo->itemText(3), Q("8192"));
        }
        QVERIFY(!window->dictionarySizeCombo->isEditable());
        QVERIFY(!window->compressPacketCombo->isEditable());
        QVERIFY(window->decompressPacketCombo->isEditable());
        QVERIFY(window->compressOptionsPanel->isVisible());
        QVERIFY(!window->decompressOptionsPanel->isVisible());
        QVERIFY(window->compressButton->isVisible());
        QVERIFY(!window->compressButton->isEnabled());
        QVERIFY(!window->decompressButton->isVisible());
        QVERIFY(!window->decompressButton->isEnabled());
        QCOMPARE(window->compressButton->text(), Q("Compresser le fichier"));
        QCOMPARE(window->decompressButton->text(), Q("Décompresser le fichier"));
        QCOMPARE(window->browseInputButton->text(), Q("Parcourir"));
        QCOMPARE(window->browseOutputButton->text(), Q("Parcourir"));
        QCOMPARE(window->inputLabel->text(), Q("Fichier à coder :"));
        QCOMPARE(window->outputLabel->text(), Q("Sauvegarder le fichier compressé sous :"));
        QCOMPARE(window->dictionarySizeLabel->text(), Q("Taille du dictionnaire :"));
        QCOMPARE(window->compressPacketLabel->text(), Q("Paquets d'entrée :"));
        QCOMPARE(window->decompressPacketLabel->text(), Q("Paquets d'entrée :"));
        for (QCheckBox* box : {window->compressProgressCheck, window->decompressProgressCheck})
            QCOMPARE(box->text(), Q("Afficher ProgressBar (+ lent)"));
        for (QCheckBox* box : {window->compressMessagesCheck, window->decompressMessagesCheck})
            QCOMPARE(box->text(), Q("Afficher Messages (+ lent)"));
        QCOMPARE(window->informationGroup->title(), Q(" Informations "));
        QCOMPARE(window->fileSizeLabel->text(), Q("Taille du fichier :"));
        QCOMPARE(window->fileTypeLabel->text(), Q("Type de fichier :"));
        QCOMPARE(window->fileSizeValue->text(), Q("_____"));
        QCOMPARE(window->fileTypeValue->text(), Q("_____"));
        QCOMPARE(Lines(window->messageList), QStringList({"Informations :", ""}));
        QCOMPARE(window->progressBar->minimum(), 0);
        QCOMPARE(window->progressBar->maximum(), 100);
        QCOMPARE(window->resultsGroup->title(), Q(" Résultats "));
        QCOMPARE(window->timeLabel->text(), Q("Temps de calcul : "));
        QCOMPARE(window->gainLabel->text(), Q("Gain de compression :"));
        QCOMPARE(window->timeValue->text(), Q("???"));
        QCOMPARE(window->gainValue->text(), Q("???"));
        QCOMPARE(window->noteLabel->text(),
                 Q("Pour observer les résultats de l'algorithme LZW, nous avons créé un "
                   "dictionnaire à taille variable. Retrouvez tous les détails sur le CD"));
    }

    // Other windows and tests find the controls by the design's names.
    void controlsKeepTheDesignNames() {
        const std::vector<std::pair<const char*, QWidget*>> named = {
            {"RadioCompression", window->modeGroup},
            {"CompressPanel", window->compressOptionsPanel},
            {"ComboSizeDico", window->dictionarySizeCombo},
            {"ComboPacksC", window->compressPacketCombo},
            {"CheckBox1", window->compressProgressCheck},
            {"CheckBox2", window->compressMessagesCheck},
            {"DecompressPanel", window->decompressOptionsPanel},
            {"ComboPacksD", window->decompressPacketCombo},
            {"CheckBox3", window->decompressProgressCheck},
            {"CheckBox4", window->decompressMessagesCheck},
            {"FileSize", window->fileSizeValue},
            {"FileType", window->fileTypeValue},
            {"ListBox1", window->messageList},
            {"ProgressBar1", window->progressBar},
            {"Label1", window->inputLabel},
            {"Edit1", window->inputPathEdit},
            {"Button2", window->browseInputButton},
            {"Label2", window->outputLabel},
            {"Edit3", window->outputPathEdit},
            {"Button5", window->browseOutputButton},
            {"Button1", window->compressButton},
            {"Button3", window->decompressButton},
            {"LabelB", window->timeValue},
            {"LabelC", window->gainValue},
            {"Label10", window->noteLabel},
        };
        QCOMPARE(window->objectName(), QString("fmLZW"));
        for (const auto& [name, widget] : named)
            QCOMPARE(window->findChild<QWidget*>(name), widget);
    }

    void modeSwitchChangesCaptionsPanelsAndButtonKeepingNames() {
        const std::string input = Source("notes.txt", TextLike(100));
        window->inputPathEdit->setText(Q(input));
        window->outputPathEdit->setText("sortie.wkav");

        QTest::mouseClick(window->decompressionModeRadio, Qt::LeftButton);
        QCOMPARE(window->ModeIndex(), 1);
        QCOMPARE(window->inputLabel->text(), Q("Fichier à décompresser :"));
        QCOMPARE(window->outputLabel->text(), Q("Enregistré le fichier restauré sous :"));
        QVERIFY(!window->compressButton->isVisible());
        QVERIFY(window->decompressButton->isVisible());
        QVERIFY(window->decompressButton->isEnabled());
        QVERIFY(!window->compressOptionsPanel->isVisible());
        QVERIFY(window->decompressOptionsPanel->isVisible());
        QCOMPARE(window->decompressButton->pos(), window->compressButton->pos());

        QTest::mouseClick(window->compressionModeRadio, Qt::LeftButton);
        QCOMPARE(window->inputLabel->text(), Q("Fichier à compresser :"));
        QCOMPARE(window->outputLabel->text(), Q("Enregistré le fichier WKAV sous :"));
        QVERIFY(window->compressButton->isVisible());
        QVERIFY(!window->decompressButton->isVisible());
        QVERIFY(window->compressOptionsPanel->isVisible());
        QVERIFY(!window->decompressOptionsPanel->isVisible());
        QCOMPARE(window->inputPathEdit->text(), Q(input));
        QCOMPARE(window->outputPathEdit->text(), Q("sortie.wkav"));
    }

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
        QTest::keyClicks(window->inputPathEdit, Q(path));  // typed, as a user would
        QVERIFY(window->compressButton->isEnabled());
        QVERIFY(window->decompressButton->isEnabled());
        QCOMPARE(window->fileSizeValue->text(), Q("1234"));
        QCOMPARE(window->fileTypeValue->text(), kind);
        QCOMPARE(window->Input().Size, 1234);
        QCOMPARE(Q(window->Input().Kind), kind);

        window->inputPathEdit->clear();
        QVERIFY(!window->compressButton->isEnabled());
        QVERIFY(!window->decompressButton->isEnabled());
        QCOMPARE(window->fileSizeValue->text(), Q("_____"));
        QCOMPARE(window->fileTypeValue->text(), Q("_____"));
    }

    void aFolderIsNotAnInputFile() {
        window->inputPathEdit->setText(Q(dir->Path().string()));
        QVERIFY(!window->compressButton->isEnabled());
        QCOMPARE(window->fileSizeValue->text(), Q("_____"));
    }

    void missingOutputNameRunsNothing() {
        const std::string input = Source("a.txt", TextLike(500));
        for (int mode : {0, 1}) {
            const std::string name = mode == 0 ? input : Source("a.wkav", TextLike(50));
            window->inputPathEdit->setText(Q(name));
            window->SetModeIndex(mode);
            (mode == 0 ? window->compressButton : window->decompressButton)->click();
        }
        QCOMPARE(messages->Texts(), std::vector<std::string>(2, gui::lzw_msg::kNoOutputName));
        QCOMPARE(messages->Kinds()[0], platform::MessageKind::Error);
        QCOMPARE(window->timeValue->text(), Q("???"));
        QCOMPARE(window->gainValue->text(), Q("???"));
    }

    void decompressingANameNotEndingInWkavIsRefused() {
        const std::string input = Source("a.txt", TextLike(500));
        const std::string output = dir->File("restored.txt");
        RunWindow(1, input, output);
        QCOMPARE(messages->Texts(), std::vector<std::string>{gui::lzw_msg::kInputNotWkav});
        QCOMPARE(messages->Kinds()[0], platform::MessageKind::Error);
        QVERIFY(!std::filesystem::exists(output));
        QCOMPARE(window->gainValue->text(), Q("???"));
    }

    void compressionAndDecompressionRestoreTheFile() {
        const std::vector<std::uint8_t> original = TextLike(30000);
        const std::string input = Source("livre.txt", original);
        const std::string packed = dir->File("livre.WKAV");
        const std::string restored = dir->File("livre-restauré.txt");
        window->dictionarySizeCombo->setCurrentIndex(3);  // 8192
        window->compressPacketCombo->setCurrentIndex(0);  // packets of 1024
        window->compressProgressCheck->setChecked(true);
        window->compressMessagesCheck->setChecked(true);
        const int beeps = platform::BeepCount();

        RunWindow(0, input, packed);
        QVERIFY2(messages->Texts().empty(), messages->Joined().c_str());
        const std::vector<std::uint8_t> wkav = ReadFileBytes(packed);
        QCOMPARE(std::vector<std::uint8_t>(wkav.begin(), wkav.begin() + 8),
                 std::vector<std::uint8_t>({'W', 'K', 'A', 'V', 0x00, 0x20, 0, 0}));
        const std::int64_t coded = std::int64_t(wkav.size()) - 8;
        QCOMPARE(window->gainValue->text(), QString::number((30000 - coded) * 100 / 30000) + "%");
        QVERIFY(window->timeValue->text().endsWith(" ms."));
        QTRY_COMPARE(platform::BeepCount(), beeps + 1);  // a moment after the results
        const QStringList lines = Lines(window->messageList);
        QCOMPARE(lines.mid(0, 3), QStringList({"Informations :", "", "Compression Paquet 1"}));
        QVERIFY(lines.contains("Compression Paquet 30"));
        QVERIFY(lines.contains(Q("Passage à 10 bits")));
        QCOMPARE(window->progressBar->value(), 100);
        QVERIFY(window->compressButton->isEnabled());  // the run gave the controls back

        window->decompressPacketCombo->setCurrentIndex(1);  // a packet size other than the coder's
        window->decompressMessagesCheck->setChecked(true);  // messages of the decompression only
        RunWindow(1, packed, restored);
        QVERIFY2(messages->Texts().empty(), messages->Joined().c_str());
        QVERIFY(ReadFileBytes(restored) == original);
        const std::int64_t whole = std::int64_t(wkav.size());
        QCOMPARE(window->gainValue->text(), QString::number((30000 - whole) * 100 / whole) + "%");
        QCOMPARE(Lines(window->messageList).mid(0, 3),
                 QStringList({"Informations :", "", Q("Décompression Paquet 1")}));
        QCOMPARE(window->progressBar->value(), 0);  // its progress option is off
        QTRY_COMPARE(platform::BeepCount(), beeps + 2);
    }

    void aFileEndingInWkavThatIsNotOneShowsZero() {
        const std::string fake = Source("faux.wkav", TextLike(5000));
        const std::string output = dir->File("faux.txt");
        window->decompressMessagesCheck->setChecked(true);
        RunWindow(1, fake, output);
        QCOMPARE(messages->Texts(), std::vector<std::string>{lzw::msg::kNotWkav});
        QCOMPARE(window->timeValue->text(), Q("0 ms."));
        QCOMPARE(window->gainValue->text(), Q("0%"));
        QVERIFY(!std::filesystem::exists(output));
    }

    void typedPacketSizeOutsideTheRangeIsRefused_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("zero") << "0";
        QTest::newRow("negative") << "-5";
        QTest::newRow("above") << "8193";
        QTest::newRow("beyond 32 bits") << "99999999999";
    }

    void typedPacketSizeOutsideTheRangeIsRefused() {
        QFETCH(QString, typed);
        const std::string packed = dir->File("a.wkav");
        const std::string output = dir->File("a.txt");
        lzw::CDCType options;
        QVERIFY(lzw::CompressFile(Source("source", TextLike(3000)), packed, options).status.Ok());
        window->messageList->addItem("ligne d'un essai précédent");
        window->decompressPacketCombo->setEditText(typed);
        RunWindow(1, packed, output);
        QCOMPARE(messages->Texts(),
                 std::vector<std::string>{lzw::msg::kBadPacketSize + typed.toStdString()});
        QCOMPARE(messages->Kinds()[0], platform::MessageKind::Error);
        QVERIFY(!std::filesystem::exists(output));
        QCOMPARE(window->messageList->count(), 3);  // nothing cleared: nothing ran
        QCOMPARE(window->gainValue->text(), Q("???"));
    }

    void typedPacketSizeThatIsNotANumberMeans4096() {
        const std::vector<std::uint8_t> original = TextLike(9000);
        const std::string packed = dir->File("a.wkav");
        const std::string output = dir->File("a.txt");
        lzw::CDCType options;
        QVERIFY(lzw::CompressFile(Source("source", original), packed, options).status.Ok());
        window->decompressPacketCombo->setEditText("beaucoup");
        window->decompressMessagesCheck->setChecked(true);
        RunWindow(1, packed, output);
        QVERIFY2(messages->Texts().empty(), messages->Joined().c_str());
        QCOMPARE(window->Options().PacketSize, 4096);
        QVERIFY(ReadFileBytes(output) == original);
        // 4096-byte packets of a file of about 4 KB: two packets at most.
        QVERIFY(!Lines(window->messageList).contains(Q("Décompression Paquet 3")));
    }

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
        std::vector<std::uint8_t> damaged = ReadFileBytes(packed);
        damaged.insert(damaged.end(), 3000, 0xFF);  // then codes that name no entry
        WriteFileBytes(packed, damaged);
        window->decompressPacketCombo->setCurrentIndex(0);  // packets of 1024
        window->decompressProgressCheck->setChecked(true);
        window->decompressMessagesCheck->setChecked(true);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        PaintProbe probe(*window);

        int linesAtError = -1, barAtError = -1;
        bool paintedAtError = false;
        platform::ScopedMessageSink sink([&](platform::MessageKind, const std::string&) {
            if (linesAtError >= 0) return;
            linesAtError = window->messageList->count();
            barAtError = window->progressBar->value();
            auto painted = [](const std::vector<int>& values, int value) {
                return std::find(values.begin(), values.end(), value) != values.end();
            };
            paintedAtError = QTest::qWaitFor([&] {
                return painted(probe.listCounts, linesAtError) &&
                       painted(probe.barValues, barAtError);
            });
        });
        RunWindow(1, packed, dir->File("trois.out"));
        QVERIFY(linesAtError >= 3);  // the heading and the first packet's line at least
        QVERIFY(linesAtError < window->messageList->count());
        QVERIFY(barAtError > 0 && barAtError < 100);
        QVERIFY(paintedAtError);
        QCOMPARE(Lines(window->messageList).mid(0, 3),
                 QStringList({"Informations :", "", Q("Décompression Paquet 1")}));
        QVERIFY(Lines(window->messageList).contains(Q("Décompression Paquet 4")));
        QCOMPARE(window->progressBar->value(), 100);
    }

    // A long run's list ends on its last line, also when it holds more lines than the view lays
    // out at once.
    void theListEndsOnItsLastLine() {
        std::vector<std::uint8_t> noise(2'000'000);
        std::mt19937 random(3);
        for (std::uint8_t& byte : noise) byte = std::uint8_t(random());
        window->compressPacketCombo->setCurrentIndex(0);  // 1024: two thousand packet lines
        window->compressMessagesCheck->setChecked(true);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        RunWindow(0, Source("bruit.bin", noise), dir->File("bruit.wkav"));
        QVERIFY(window->messageList->count() > 3000);
        const QListWidgetItem* last = window->messageList->item(window->messageList->count() - 1);
        QTRY_VERIFY(window->messageList->viewport()->rect().contains(
            window->messageList->visualItemRect(last)));
    }

    // A damaged file: a box for each error the decoder returns, in the order it met them, then
    // one that sums up their repeats; the file is restored as far as it goes and the results
    // are shown.
    void aDamagedFileShowsEachErrorOnceThenTheirRepeats() {
        const std::string packed = DamagedWkav();
        const lzw::LzwOutcome expected =
            lzw::DecompressFile(packed, dir->File("attendu.out"), lzw::CDCType{});
        QCOMPARE(expected.status.Kind(), StatusKind::Damaged);
        std::vector<std::string> boxes;
        for (const lzw::LzwError& error : expected.errors) boxes.push_back(error.Text);
        boxes.push_back(lzw::RepeatsSummary(expected.errors));
        QVERIFY(boxes.size() >= 2 && !boxes.back().empty());

        const std::string output = dir->File("abîmé.out");
        RunWindow(1, packed, output);
        QCOMPARE(messages->Texts(), boxes);
        QCOMPARE(messages->Kinds()[0], platform::MessageKind::Error);
        QVERIFY(ReadFileBytes(output) == ReadFileBytes(dir->File("attendu.out")));
        QCOMPARE(window->gainValue->text(), QString::number(expected.result.Gain) + "%");
    }

    // The decoder's error box runs an event loop in the middle of the run: neither a click nor a
    // hand-over reaching the window from there may start a second run or change the record.
    void nothingStartsWhileARunShowsAnError() {
        const std::string packed = DamagedWkav();
        const std::string output = dir->File("abîmé.out");
        const std::string other = Source("autre.txt", TextLike(10));
        // running on a worker, start button enabled, other controls blocked, second run refused
        std::vector<bool> seen;
        platform::ScopedMessageSink sink([&](platform::MessageKind, const std::string&) {
            bool blocked = true;
            for (QWidget* control : std::initializer_list<QWidget*>{
                     window->modeGroup, window->decompressOptionsPanel, window->inputPathEdit,
                     window->browseInputButton, window->outputPathEdit, window->browseOutputButton})
                blocked = blocked && !control->isEnabled();
            seen = {window->Running() && platform::BackgroundTasksPending() == 1,
                    window->decompressButton->isEnabled(), blocked};
            window->decompress();
            window->inputPathEdit->setText(Q(other));
            seen.push_back(window->Options().InputName == packed);
        });
        RunWindow(1, packed, output);
        QCOMPARE(seen, std::vector<bool>({true, false, true, true}));
        QVERIFY(std::filesystem::exists(output));
        // Once the run is over the window follows its input again.
        QVERIFY(!window->Running());
        QCOMPARE(window->Options().InputName, other);
        QCOMPARE(window->fileTypeValue->text(), Q("Document Texte"));
        QVERIFY(window->decompressButton->isEnabled());
    }

    void browsingFillsTheNamesAndWarnsOfAnExistingOutput() {
        const std::string input = Source("image.bmp", TextLike(64));
        const std::string existing = Source("déjà.wkav", TextLike(8));
        platform::ScopedFileDialogAnswers dialogs;
        dialogs.Answer(input);
        dialogs.Answer(dir->File("nouveau.wkav"));
        dialogs.Answer(existing);
        dialogs.Cancel();

        window->browseInputButton->click();
        QCOMPARE(window->inputPathEdit->text(), Q(input));
        QCOMPARE(window->fileTypeValue->text(), Q("Image"));
        QVERIFY(window->compressButton->isEnabled());
        window->browseOutputButton->click();
        QCOMPARE(window->outputPathEdit->text(), Q(dir->File("nouveau.wkav")));
        QVERIFY(messages->Texts().empty());
        window->browseOutputButton->click();
        QCOMPARE(window->outputPathEdit->text(), Q(existing));
        window->browseOutputButton->click();  // cancelled: the name stays, and so does the warning
        QCOMPARE(messages->Texts(), std::vector<std::string>(2, gui::lzw_msg::kOutputExists));
        QCOMPARE(messages->Kinds()[0], platform::MessageKind::Plain);
        QCOMPARE(dialogs.Requests().size(), std::size_t(4));
        QCOMPARE(dialogs.Requests()[0].Kind, platform::FileDialogKind::Open);
        QCOMPARE(dialogs.Requests()[1].Kind, platform::FileDialogKind::Save);
        QVERIFY(dialogs.Requests()[0].Filter.empty());
    }

    // What the window compresses, the window restores: a compression's output name gets the
    // extension the decompression asks for, and the list says so.
    void compressionOutputGetsTheWkavExtension_data() {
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
        QCOMPARE(window->outputPathEdit->text(), Q(wkav));
        QVERIFY(std::filesystem::exists(wkav));
        QCOMPARE(std::filesystem::exists(dir->File(typed.toStdString())), typed == written);
        QCOMPARE(Lines(window->messageList)
                     .contains(Q("Extension .wkav ajoutée au nom de sortie : ") + written),
                 typed != written);

        const std::string restored = dir->File("restauré.txt");
        RunWindow(1, wkav, restored);
        QVERIFY2(messages->Texts().empty(), messages->Joined().c_str());
        QVERIFY(ReadFileBytes(restored) == original);
    }

    // The window warns of an existing output itself: the save dialog that Qt shows must not ask
    // its own question first, or the user answers twice.
    void outputDialogLeavesTheOverwriteQuestionToTheWindow() {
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
        window->browseOutputButton->click();
        QCOMPARE(asked, 0);
        QVERIFY(messages->Texts().empty());
    }

    // In COMPRESSION mode the name chosen gets its extension at once, so that the warning is
    // about the file the compression will replace; in DÉCOMPRESSION mode it stays as chosen.
    void browsingForACompressionNamesTheWkavFile() {
        Source("déjà.wkav", TextLike(8));
        platform::ScopedFileDialogAnswers dialogs;
        dialogs.Answer(dir->File("déjà"));
        dialogs.Answer(dir->File("restauré"));
        window->browseOutputButton->click();
        QCOMPARE(window->outputPathEdit->text(), Q(dir->File("déjà.wkav")));
        QCOMPARE(messages->Texts(), std::vector<std::string>{gui::lzw_msg::kOutputExists});

        window->SetModeIndex(1);
        window->browseOutputButton->click();
        QCOMPARE(window->outputPathEdit->text(), Q(dir->File("restauré")));
        QCOMPARE(messages->Texts().size(), std::size_t(1));
    }

    void converterHandsOverWkavFiles() {
        const std::string wkav = Source("reçu.wkav", TextLike(40));
        gui::OpenWkavInLzw(*window, wkav);
        QCOMPARE(window->inputPathEdit->text(), Q(wkav));
        QVERIFY(window->decompressButton->isEnabled());
        QCOMPARE(window->fileSizeValue->text(), Q("40"));
        QCOMPARE(window->fileTypeValue->text(), Q("Extension inconnue"));
        QVERIFY(messages->Texts().empty());

        const std::string picture = Source("photo.bmp", TextLike(300));
        gui::CompressToWkav(*window, picture, dir->File("photo.wkav"));
        QCOMPARE(window->inputPathEdit->text(), Q(picture));
        QCOMPARE(window->outputPathEdit->text(), Q(dir->File("photo.wkav")));
        QCOMPARE(window->fileTypeValue->text(), Q("Image"));
        QVERIFY(window->compressButton->isEnabled());
        QCOMPARE(messages->Texts(), std::vector<std::string>{gui::msg::kLzwReady});
        QCOMPARE(messages->Kinds()[0], platform::MessageKind::Plain);

        window->compressButton->click();  // and the hand-over compresses as it is
        QVERIFY(WaitForBackgroundWork());
        QVERIFY(std::filesystem::exists(dir->File("photo.wkav")));
    }
};

}  // namespace kav::test

QTEST_MAIN(kav::test::LzwWindowTest)
#include "lzw_window_test.moc"
