// The LZW window on a real offscreen application: its start state, its two modes, the input's
// description, its refusals, whole runs through the WKAV coders, and the converter's
// hand-overs.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <filesystem>
#include <random>

#include "gui/app/app_windows.h"
#include "gui/app/handover.h"
#include "gui/app/messages.h"
#include "gui/lzw/lzw_window.h"
#include "lzw/messages.h"
#include "platform/qt/beep.h"
#include "platform/qt/file_dialog.h"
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
        window.ListBox1->viewport()->installEventFilter(this);
        window.ProgressBar1->installEventFilter(this);
    }
    std::vector<int> listCounts;
    std::vector<int> barValues;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            if (watched == window_.ProgressBar1)
                barValues.push_back(window_.ProgressBar1->value());
            else
                listCounts.push_back(window_.ListBox1->count());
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

    // Names the files, chooses the mode and clicks the visible start button.
    void RunWindow(int mode, const std::string& input, const std::string& output) {
        window->SetRadioItemIndex(mode);
        window->Edit1->setText(Q(input));
        window->Edit3->setText(Q(output));
        QPushButton* start = mode == 0 ? window->Button1 : window->Button3;
        QVERIFY(start->isVisible());
        QVERIFY(start->isEnabled());
        QTest::mouseClick(start, Qt::LeftButton);
    }

  private slots:
    void init() {
        dir = std::make_unique<TempDir>();
        messages = std::make_unique<MessageRecorder>();
        window = std::make_unique<gui::LzwWindow>();
        window->show();
    }

    void cleanup() {
        gui::ForgetWindows();
        window.reset();
        messages.reset();
        dir.reset();
    }

    void startState() {
        QCOMPARE(window->windowTitle(), Q("Compression LZW"));
        QCOMPARE(window->RadioCompression->title(), Q(" Action "));
        QCOMPARE(window->RadioItemIndex(), 0);
        QCOMPARE(window->rbCompression->text(), Q("COMPRESSION"));
        QCOMPARE(window->rbDecompression->text(), Q("DÉCOMPRESSION"));
        for (QComboBox* combo : {window->ComboSizeDico, window->ComboPacksC, window->ComboPacksD}) {
            QCOMPARE(combo->currentText(), Q("4096"));
            QCOMPARE(combo->count(), 4);
            QCOMPARE(combo->itemText(0), Q("1024"));
            QCOMPARE(combo->itemText(3), Q("8192"));
        }
        QVERIFY(!window->ComboSizeDico->isEditable());
        QVERIFY(!window->ComboPacksC->isEditable());
        QVERIFY(window->ComboPacksD->isEditable());
        QVERIFY(window->CompressPanel->isVisible());
        QVERIFY(!window->DecompressPanel->isVisible());
        QVERIFY(window->Button1->isVisible());
        QVERIFY(!window->Button1->isEnabled());
        QVERIFY(!window->Button3->isVisible());
        QVERIFY(!window->Button3->isEnabled());
        QCOMPARE(window->Button1->text(), Q("Compresser le fichier"));
        QCOMPARE(window->Button3->text(), Q("Décompresser le fichier"));
        QCOMPARE(window->Button2->text(), Q("Parcourir"));
        QCOMPARE(window->Button5->text(), Q("Parcourir"));
        QCOMPARE(window->Label1->text(), Q("Fichier à coder :"));
        QCOMPARE(window->Label2->text(), Q("Sauvegarder le fichier compressé sous :"));
        QCOMPARE(window->Label3->text(), Q("Taille du dictionnaire :"));
        QCOMPARE(window->Label5->text(), Q("Paquets d'entrée :"));
        QCOMPARE(window->Label7->text(), Q("Paquets d'entrée :"));
        for (QCheckBox* box : {window->CheckBox1, window->CheckBox3})
            QCOMPARE(box->text(), Q("Afficher ProgressBar (+ lent)"));
        for (QCheckBox* box : {window->CheckBox2, window->CheckBox4})
            QCOMPARE(box->text(), Q("Afficher Messages (+ lent)"));
        QCOMPARE(window->GroupInformations->title(), Q(" Informations "));
        QCOMPARE(window->Label8->text(), Q("Taille du fichier :"));
        QCOMPARE(window->Label9->text(), Q("Type de fichier :"));
        QCOMPARE(window->FileSize->text(), Q("_____"));
        QCOMPARE(window->FileType->text(), Q("_____"));
        QCOMPARE(Lines(window->ListBox1), QStringList({"Informations :", ""}));
        QCOMPARE(window->ProgressBar1->minimum(), 0);
        QCOMPARE(window->ProgressBar1->maximum(), 100);
        QCOMPARE(window->GroupResults->title(), Q(" Résultats "));
        QCOMPARE(window->Label4->text(), Q("Temps de calcul : "));
        QCOMPARE(window->Label6->text(), Q("Gain de compression :"));
        QCOMPARE(window->LabelB->text(), Q("???"));
        QCOMPARE(window->LabelC->text(), Q("???"));
        QCOMPARE(window->Label10->text(),
                 Q("Pour observer les résultats de l'algorithme LZW, nous avons créé un "
                   "dictionnaire à taille variable. Retrouvez tous les détails sur le CD"));
    }

    void modeSwitchChangesCaptionsPanelsAndButtonKeepingNames() {
        const std::string input = Source("notes.txt", TextLike(100));
        window->Edit1->setText(Q(input));
        window->Edit3->setText("sortie.wkav");

        QTest::mouseClick(window->rbDecompression, Qt::LeftButton);
        QCOMPARE(window->RadioItemIndex(), 1);
        QCOMPARE(window->Label1->text(), Q("Fichier à décompresser :"));
        QCOMPARE(window->Label2->text(), Q("Enregistré le fichier restauré sous :"));
        QVERIFY(!window->Button1->isVisible());
        QVERIFY(window->Button3->isVisible());
        QVERIFY(window->Button3->isEnabled());
        QVERIFY(!window->CompressPanel->isVisible());
        QVERIFY(window->DecompressPanel->isVisible());
        QCOMPARE(window->Button3->pos(), window->Button1->pos());

        QTest::mouseClick(window->rbCompression, Qt::LeftButton);
        QCOMPARE(window->Label1->text(), Q("Fichier à compresser :"));
        QCOMPARE(window->Label2->text(), Q("Enregistré le fichier WKAV sous :"));
        QVERIFY(window->Button1->isVisible());
        QVERIFY(!window->Button3->isVisible());
        QVERIFY(window->CompressPanel->isVisible());
        QVERIFY(!window->DecompressPanel->isVisible());
        QCOMPARE(window->Edit1->text(), Q(input));
        QCOMPARE(window->Edit3->text(), Q("sortie.wkav"));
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
    }

    void inputNameDescribesTheFile() {
        QFETCH(QString, name);
        QFETCH(QString, kind);
        const std::string path = Source(name.toStdString(), TextLike(1234));
        QTest::keyClicks(window->Edit1, Q(path));  // typed, as a user would
        QVERIFY(window->Button1->isEnabled());
        QVERIFY(window->Button3->isEnabled());
        QCOMPARE(window->FileSize->text(), Q("1234"));
        QCOMPARE(window->FileType->text(), kind);
        QCOMPARE(window->CDC.InputSize, 1234);

        window->Edit1->clear();
        QVERIFY(!window->Button1->isEnabled());
        QVERIFY(!window->Button3->isEnabled());
        QCOMPARE(window->FileSize->text(), Q("_____"));
        QCOMPARE(window->FileType->text(), Q("_____"));
    }

    void aFolderIsNotAnInputFile() {
        window->Edit1->setText(Q(dir->Path().string()));
        QVERIFY(!window->Button1->isEnabled());
        QCOMPARE(window->FileSize->text(), Q("_____"));
    }

    void missingOutputNameRunsNothing() {
        const std::string input = Source("a.txt", TextLike(500));
        for (int mode : {0, 1}) {
            const std::string name = mode == 0 ? input : Source("a.wkav", TextLike(50));
            window->Edit1->setText(Q(name));
            window->SetRadioItemIndex(mode);
            (mode == 0 ? window->Button1 : window->Button3)->click();
        }
        QCOMPARE(messages->Texts(), std::vector<std::string>(2, lzw::msg::kNoOutputName));
        QCOMPARE(messages->Kinds()[0], platform::MessageKind::Error);
        QCOMPARE(window->LabelB->text(), Q("???"));
        QCOMPARE(window->LabelC->text(), Q("???"));
    }

    void decompressingANameNotEndingInWkavIsRefused() {
        const std::string input = Source("a.txt", TextLike(500));
        const std::string output = dir->File("restored.txt");
        RunWindow(1, input, output);
        QCOMPARE(messages->Texts(), std::vector<std::string>{lzw::msg::kInputNotWkav});
        QCOMPARE(messages->Kinds()[0], platform::MessageKind::Error);
        QVERIFY(!std::filesystem::exists(output));
        QCOMPARE(window->LabelC->text(), Q("???"));
    }

    void compressionAndDecompressionRestoreTheFile() {
        const std::vector<std::uint8_t> original = TextLike(30000);
        const std::string input = Source("livre.txt", original);
        const std::string packed = dir->File("livre.WKAV");
        const std::string restored = dir->File("livre-restauré.txt");
        window->ComboSizeDico->setCurrentIndex(3);  // 8192
        window->ComboPacksC->setCurrentIndex(0);    // packets of 1024
        window->CheckBox1->setChecked(true);
        window->CheckBox2->setChecked(true);
        const int beeps = platform::BeepCount();

        RunWindow(0, input, packed);
        QVERIFY2(messages->Texts().empty(), messages->Joined().c_str());
        const std::vector<std::uint8_t> wkav = ReadFileBytes(packed);
        QCOMPARE(std::vector<std::uint8_t>(wkav.begin(), wkav.begin() + 8),
                 std::vector<std::uint8_t>({'W', 'K', 'A', 'V', 0x00, 0x20, 0, 0}));
        const std::int64_t coded = std::int64_t(wkav.size()) - 8;
        QCOMPARE(window->LabelC->text(), QString::number((30000 - coded) * 100 / 30000) + "%");
        QVERIFY(window->LabelB->text().endsWith(" ms."));
        QCOMPARE(platform::BeepCount(), beeps + 1);
        const QStringList lines = Lines(window->ListBox1);
        QCOMPARE(lines.mid(0, 3), QStringList({"Informations :", "", "Compression Paquet 1"}));
        QVERIFY(lines.contains("Compression Paquet 30"));
        QVERIFY(lines.contains(Q("Passage à 10 bits")));
        QCOMPARE(window->ProgressBar1->value(), 100);
        QVERIFY(window->Button1->isEnabled());  // the run gave the controls back

        window->ComboPacksD->setCurrentIndex(1);  // a packet size other than the coder's
        window->CheckBox4->setChecked(true);      // messages of the decompression only
        RunWindow(1, packed, restored);
        QVERIFY2(messages->Texts().empty(), messages->Joined().c_str());
        QVERIFY(ReadFileBytes(restored) == original);
        const std::int64_t whole = std::int64_t(wkav.size());
        QCOMPARE(window->LabelC->text(), QString::number((30000 - whole) * 100 / whole) + "%");
        QCOMPARE(Lines(window->ListBox1).mid(0, 3),
                 QStringList({"Informations :", "", Q("Décompression Paquet 1")}));
        QCOMPARE(window->ProgressBar1->value(), 0);  // CheckBox3 is off
        QCOMPARE(platform::BeepCount(), beeps + 2);
    }

    void aFileEndingInWkavThatIsNotOneShowsZero() {
        const std::string fake = Source("faux.wkav", TextLike(5000));
        const std::string output = dir->File("faux.txt");
        window->CheckBox4->setChecked(true);
        RunWindow(1, fake, output);
        QCOMPARE(messages->Texts(), std::vector<std::string>{lzw::msg::kNotWkav});
        QCOMPARE(window->LabelB->text(), Q("0 ms."));
        QCOMPARE(window->LabelC->text(), Q("0%"));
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
        QVERIFY(lzw::CompressFile(Source("source", TextLike(3000)), packed, options).Ok());
        window->ListBox1->addItem("ligne d'un essai précédent");
        window->ComboPacksD->setEditText(typed);
        RunWindow(1, packed, output);
        QCOMPARE(messages->Texts(),
                 std::vector<std::string>{lzw::msg::kBadPacketSize + typed.toStdString()});
        QCOMPARE(messages->Kinds()[0], platform::MessageKind::Error);
        QVERIFY(!std::filesystem::exists(output));
        QCOMPARE(window->ListBox1->count(), 3);  // nothing cleared: nothing ran
        QCOMPARE(window->LabelC->text(), Q("???"));
    }

    void typedPacketSizeThatIsNotANumberMeans4096() {
        const std::vector<std::uint8_t> original = TextLike(9000);
        const std::string packed = dir->File("a.wkav");
        const std::string output = dir->File("a.txt");
        lzw::CDCType options;
        QVERIFY(lzw::CompressFile(Source("source", original), packed, options).Ok());
        window->ComboPacksD->setEditText("beaucoup");
        window->CheckBox4->setChecked(true);
        RunWindow(1, packed, output);
        QVERIFY2(messages->Texts().empty(), messages->Joined().c_str());
        QCOMPARE(window->CDC.PacketSize, 4096);
        QVERIFY(ReadFileBytes(output) == original);
        // 4096-byte packets of a file of about 4 KB: two packets at most.
        QVERIFY(!Lines(window->ListBox1).contains(Q("Décompression Paquet 3")));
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

    // Each option on its own, so that neither widget is painted along with the other.
    void listAndBarArePaintedDuringTheRun() {
        const std::string input = Source("trois.txt", TextLike(2500));
        window->ComboPacksC->setCurrentIndex(0);  // 1024: packets of 1024, 1024 and 452
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        PaintProbe probe(*window);

        window->CheckBox2->setChecked(true);
        RunWindow(0, input, dir->File("trois.wkav"));
        // Painted with the first packet's line, long before the run's end.
        QVERIFY(std::find(probe.listCounts.begin(), probe.listCounts.end(), 3) !=
                probe.listCounts.end());
        QVERIFY(Lines(window->ListBox1).contains("Compression Paquet 3"));

        window->CheckBox2->setChecked(false);
        window->CheckBox1->setChecked(true);
        RunWindow(0, input, dir->File("trois.wkav"));
        QVERIFY(std::find(probe.barValues.begin(), probe.barValues.end(), 33) !=
                probe.barValues.end());
        QCOMPARE(window->ProgressBar1->value(), 100);
    }

    // The decoder's error box runs an event loop in the middle of the run: neither a click nor a
    // hand-over reaching the window from there may start a second run or change the record.
    void nothingStartsWhileARunShowsAnError() {
        std::vector<std::uint8_t> damaged(400, 0xFF);  // code 511 again and again: no such entry
        const std::uint8_t header[] = {'W', 'K', 'A', 'V', 0x00, 0x10, 0, 0};
        std::copy(std::begin(header), std::end(header), damaged.begin());
        const std::string packed = Source("abîmé.wkav", damaged);
        const std::string output = dir->File("abîmé.out");
        const std::string other = Source("autre.txt", TextLike(10));
        std::vector<bool> seen;  // running, start button enabled, second run refused
        platform::ScopedMessageSink sink([&](platform::MessageKind, const std::string&) {
            seen = {window->Running(), window->Button3->isEnabled()};
            window->Button3Click();
            window->Edit1->setText(Q(other));
            seen.push_back(window->CDC.InputName == packed);
        });
        RunWindow(1, packed, output);
        QCOMPARE(seen, std::vector<bool>({true, false, true}));
        QVERIFY(std::filesystem::exists(output));
        // Once the run is over the window follows Edit1 again.
        QVERIFY(!window->Running());
        QCOMPARE(window->CDC.InputName, other);
        QCOMPARE(window->FileType->text(), Q("Document Texte"));
        QVERIFY(window->Button3->isEnabled());
    }

    void browsingFillsTheNamesAndWarnsOfAnExistingOutput() {
        const std::string input = Source("image.bmp", TextLike(64));
        const std::string existing = Source("déjà.wkav", TextLike(8));
        platform::ScopedFileDialogAnswers dialogs;
        dialogs.Answer(input);
        dialogs.Answer(dir->File("nouveau.wkav"));
        dialogs.Answer(existing);
        dialogs.Cancel();

        window->Button2->click();
        QCOMPARE(window->Edit1->text(), Q(input));
        QCOMPARE(window->FileType->text(), Q("Image"));
        QVERIFY(window->Button1->isEnabled());
        window->Button5->click();
        QCOMPARE(window->Edit3->text(), Q(dir->File("nouveau.wkav")));
        QVERIFY(messages->Texts().empty());
        window->Button5->click();
        QCOMPARE(window->Edit3->text(), Q(existing));
        window->Button5->click();  // cancelled: the name stays, and so does the warning
        QCOMPARE(messages->Texts(), std::vector<std::string>(2, lzw::msg::kOutputExists));
        QCOMPARE(messages->Kinds()[0], platform::MessageKind::Plain);
        QCOMPARE(dialogs.Requests().size(), std::size_t(4));
        QCOMPARE(dialogs.Requests()[0].Kind, platform::FileDialogKind::Open);
        QCOMPARE(dialogs.Requests()[1].Kind, platform::FileDialogKind::Save);
        QVERIFY(dialogs.Requests()[0].Filter.empty());
    }

    void converterHandsOverWkavFiles() {
        gui::Register(gui::Windows().lzwWindow, window.get());
        const std::string wkav = Source("reçu.wkav", TextLike(40));
        gui::OpenWkavInLzw(wkav);
        QCOMPARE(window->Edit1->text(), Q(wkav));
        QVERIFY(window->Button3->isEnabled());
        QCOMPARE(window->FileSize->text(), Q("40"));
        QCOMPARE(window->FileType->text(), Q("Extension inconnue"));
        QVERIFY(messages->Texts().empty());

        const std::string picture = Source("photo.bmp", TextLike(300));
        gui::CompressToWkav(picture, dir->File("photo.wkav"));
        QCOMPARE(window->Edit1->text(), Q(picture));
        QCOMPARE(window->Edit3->text(), Q(dir->File("photo.wkav")));
        QCOMPARE(window->FileType->text(), Q("Image"));
        QVERIFY(window->Button1->isEnabled());
        QCOMPARE(messages->Texts(), std::vector<std::string>{gui::msg::kLzwReady});
        QCOMPARE(messages->Kinds()[0], platform::MessageKind::Plain);

        window->Button1->click();  // and the hand-over compresses as it is
        QVERIFY(std::filesystem::exists(dir->File("photo.wkav")));
    }
};

}  // namespace kav::test

QTEST_MAIN(kav::test::LzwWindowTest)
#include "lzw_window_test.moc"
