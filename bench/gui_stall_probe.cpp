// gui_stall_probe [WIDTH HEIGHT]: how long the workbench's interface thread goes without
// handling events while each window's long operations run on one large picture (4000x3000 by
// default). A 1 ms timer on the interface thread notes when it fires; the longest gap between
// two firings (and from the start of an operation to the first, from the last to its end) is
// the longest stall: what the user feels as a frozen window. Not a test: it prints a table.
// With KAV_STALL_EVENTS=MS in the environment, every stall of MS ms or more, and every event
// that takes as long to handle (its type, and the class and name of the object it went to), is
// written on standard error with its time since the start: what the interface thread was doing.
// KAV_STALL_ONLY=WINDOW measures that window's operations alone (and the converter's, which open
// the picture the others take).
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "gui/common/background_task.h"
#include "gui/common/file_dialog.h"
#include "gui/common/mdi_child.h"
#include "gui/common/modal.h"
#include "gui/compare/compared_views.h"
#include "gui/compare/comparison_plan.h"
#include "gui/compare/comparison_window.h"
#include "gui/compare/picture_view.h"
#include "gui/compare/technique_table_model.h"
#include "gui/converter/converter_window.h"
#include "gui/converter/quality_dialog.h"
#include "gui/lzw/lzw_window.h"
#include "gui/rle/rle_compression_window.h"
#include "gui/rle/rle_decompression_window.h"
#include "gui/rle/rle_results_window.h"
#include "gui/shell/main_frame.h"
#include "gui/shell/shell.h"
#include "gui/shell/startup.h"
#include "gui/workbench/block_walk_window.h"
#include "gui/workbench/quantisation_window.h"
#include "image/bitmap.h"
#include "jkav/jkav.h"
#include "lzw/wkav.h"
#include "pkav/pkav.h"
#include "platform/messages.h"
#include "rle/rkav_image.h"
#include "support/find_child.h"

namespace {

using namespace kav;

// Since the probe started, and the shortest event or stall named (0: none is).
QElapsedTimer sinceStart;
int namedFrom = 0;

// An application that times the handling of each event, when asked.
class TimedApplication : public QApplication {
  public:
    TimedApplication(int& argc, char** argv) : QApplication(argc, argv) {}
    bool notify(QObject* receiver, QEvent* event) override {
        if (namedFrom <= 0) return QApplication::notify(receiver, event);
        const qint64 start = sinceStart.elapsed();
        const int type = event->type();  // the event may be gone once handled
        const QByteArray what = QByteArray(receiver->metaObject()->className()) + " \"" +
                                receiver->objectName().toUtf8() + "\"";
        const bool handled = QApplication::notify(receiver, event);
        if (const qint64 took = sinceStart.elapsed() - start; took >= namedFrom)
            std::fprintf(stderr, "event at %lld ms: %lld ms, type %d, to %s\n",
                         static_cast<long long>(start), static_cast<long long>(took), type,
                         what.constData());
        return handled;
    }
};

// Notes the longest time between two firings of a 1 ms timer while it runs.
class StallMeter {
  public:
    StallMeter() {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(1);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
    }
    void Start() {
        longest_ = 0;
        clock_.start();
        last_ = 0;
        timer_.start();
    }
    void Stop() {
        Tick();
        timer_.stop();
    }
    qint64 Longest() const { return longest_; }
    qint64 Total() const { return clock_.elapsed(); }

  private:
    void Tick() {
        const qint64 now = clock_.elapsed();
        if (namedFrom > 0 && now - last_ >= namedFrom)
            std::fprintf(stderr, "stall at %lld ms: %lld ms\n",
                         static_cast<long long>(sinceStart.elapsed() - (now - last_)),
                         static_cast<long long>(now - last_));
        longest_ = std::max(longest_, now - last_);
        last_ = now;
    }
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 last_ = 0, longest_ = 0;
};

// A photograph-like picture: smooth gradients, a few shapes and, unless asked not to, some grain
// (without it, runs are long enough for the run-length format's size limit).
sImage MakePicture(int width, int height, bool grainy = true) {
    sImage image;
    image.Width = width;
    image.Height = height;
    image.NbColors = 16777216;
    image.BitsPerPixel = 24;
    image.Pixels.Resize(width, height);
    std::mt19937 random(7);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int grain = grainy ? int(random() % 9) - 4 : 0;
            auto channel = [&](int v) { return std::uint32_t(std::clamp(v + grain, 0, 255)); };
            const int r = 40 + 180 * x / width, g = 60 + 150 * y / height;
            const int b = ((x / 200 + y / 150) % 2) ? 200 : 90;
            image.Pixels[x][y] = channel(r) | (channel(g) << 8) | (channel(b) << 16);
        }
    return image;
}

// The work is done once every background task has handed its result back (its continuation
// has run) and the frame is enabled again.
QWidget* probedFrame = nullptr;  // the frame of the workbench the probe started

bool Idle() {
    return (!probedFrame || probedFrame->isEnabled()) && platform::BackgroundTasksPending() == 0 &&
           QThreadPool::globalInstance()->activeThreadCount() == 0;
}

// A point on the way of an operation (the comparison's first row): when it first holds.
struct Milestone {
    const char* name;
    std::function<bool()> reached;
    qint64 at = -1;
};

// Runs trigger from the event loop and returns once done() holds (polled every millisecond),
// noting when each milestone is reached.
void Measure(const char* window, const char* operation, const std::function<void()>& trigger,
             const std::function<bool()>& done = Idle, std::vector<Milestone> milestones = {}) {
    if (const char* only = std::getenv("KAV_STALL_ONLY");
        only && std::string(window) != only && std::string(window) != "Fichiers")
        return;
    StallMeter meter;
    bool triggered = false;
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(1);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!triggered) return;
        for (Milestone& m : milestones)
            if (m.at < 0 && m.reached()) m.at = meter.Total();
        if (done()) loop.quit();
    });
    meter.Start();
    poll.start();
    QTimer::singleShot(0, [&] {
        triggered = true;  // before: an operation may wait for the user in an event loop of its own
        trigger();
    });
    loop.exec();
    meter.Stop();
    std::printf("%-16s %-34s %8lld %10lld\n", window, operation,
                static_cast<long long>(meter.Total()), static_cast<long long>(meter.Longest()));
    for (const Milestone& m : milestones)
        std::printf("%-16s   %-32s %8lld\n", window, m.name, static_cast<long long>(m.at));
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char* argv[]) {
    sinceStart.start();
    if (const char* ms = std::getenv("KAV_STALL_EVENTS")) namedFrom = std::atoi(ms);
    TimedApplication app(argc, argv);
    const int width = argc > 2 ? std::atoi(argv[1]) : 4000;
    const int height = argc > 2 ? std::atoi(argv[2]) : 3000;

    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("kav-stall-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // What the windows remember (settings) goes to the probe's own folder.
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((dir / "config").string()));
    auto file = [&](const char* name) { return (dir / name).string(); };
    const sImage picture = MakePicture(width, height);
    for (const Status& written :
         {SaveBitmap(file("source.bmp"), picture), SaveJKAV(file("source.jkav"), picture, 80),
          SavePKAV(file("source.pkav"), picture),
          SaveRKAV(file("source.rkav"), MakePicture(width, height, false), false, 2)})
        if (!written) {
            std::fprintf(stderr, "cannot write the pictures: %s\n", written.Message().c_str());
            return 1;
        }

    platform::ScopedMessageSink quiet([](platform::MessageKind, const std::string&) {});
    platform::ScopedFileDialogAnswers dialogs;
    platform::ScopedModalRunner runner([](QDialog&) { return int(QDialog::Accepted); });
    platform::SetQuestionHandler([](const std::string&) { return true; });

    gui::StartupOptions options;
    options.ProgramPath = file("kav-studio");
    options.DataHome = file("data");
    options.IconFolder = file("data/icons");
    auto shell = std::make_unique<gui::Shell>(options);
    const gui::ShellWindows& w = shell->windows();
    probedFrame = w.frame;

    std::printf("picture %dx%d\n%-16s %-34s %8s %10s\n", width, height, "window", "operation",
                "total ms", "stall ms");
    gui::ConverterWindow* files = w.converterWindow;
    Measure("Fichiers", "Ouvrir (bmp)", [&] { files->openFile(file("source.bmp")); });
    Measure("Fichiers", "Ouvrir (jkav)", [&] { files->openFile(file("source.jkav")); });
    Measure("Fichiers", "Ouvrir (pkav)", [&] { files->openFile(file("source.pkav")); });
    Measure("Fichiers", "Enregistrer (bmp)", [&] {
        dialogs.Answer(file("saved.bmp"), 1);
        files->save();
    });
    Measure("Fichiers", "Enregistrer (jkav)", [&] {
        dialogs.Answer(file("saved.jkav"), 2);
        files->save();
    });
    Measure("Fichiers", "Enregistrer (pkav)", [&] {
        dialogs.Answer(file("saved.pkav"), 3);
        files->save();
    });

    gui::RleCompressionWindow* rle = w.rle.compression;
    Measure("RLE", "Ouvrir une image", [&] {
        dialogs.Answer(file("source.bmp"));
        rle->findChild<QPushButton*>("BtnLoad")->click();
    });
    rle->findChild<QCheckBox*>("CheckAuto")->setChecked(true);
    // The results window compresses at once when it is shown.
    Measure("RLE", "Compresser (both directions)",
            [&] { rle->findChild<QPushButton*>("BtnCompress")->click(); });
    w.rle.results->hide();
    Measure("RLE", "Enregistrer (rkav)", [&] {
        dialogs.Answer(file("saved.rkav"));
        w.rle.results->saveHorizontal();
    });
    Measure("RLE", "Décompresser (rkav)",
            [&] { w.rle.decompression->readFile(file("source.rkav"), true); });
    Measure("RLE", "Enregistrer (bmp)", [&] {
        dialogs.Answer(file("decoded.bmp"));
        w.rle.decompression->saveBitmap();
    });

    gui::LzwWindow* lzw = w.lzwWindow;
    // A run goes on a worker thread: done once its results are shown.
    auto lzwDone = [&] { return Idle() && !lzw->Running(); };
    auto lzwRun = [&](int mode, const char* input, const char* output) {
        return [&, mode, input, output] {
            lzw->SetModeIndex(mode);
            lzw->SetInputPath(QString::fromStdString(file(input)));
            lzw->SetOutputPath(QString::fromStdString(file(output)));
            test::Child<QPushButton>(lzw, mode == 0 ? "Button1" : "Button3")->click();
        };
    };
    Measure("LZW", "Compresser le fichier", lzwRun(0, "source.bmp", "source.wkav"), lzwDone);
    Measure("LZW", "Décompresser le fichier", lzwRun(1, "source.wkav", "restored.bmp"), lzwDone);
    test::Child<QCheckBox>(lzw, "CheckBox1")->setChecked(true);
    test::Child<QCheckBox>(lzw, "CheckBox2")->setChecked(true);
    Measure("LZW", "Compresser (messages, barre)", lzwRun(0, "source.bmp", "source.wkav"), lzwDone);

    // The workbenches' steps are started as the user starts them, by their buttons.
    const auto press = [](QWidget* window, const char* button) {
        test::Child<QPushButton>(window, button)->click();
    };
    gui::BlockWalkWindow* tests = w.blockWalkWindow;
    bool blockShown = false;
    QObject::connect(tests, &gui::BlockWalkWindow::BlockShown, [&] { blockShown = true; });
    Measure(
        "Essais JPEG 1", "Ouvrir (first block)",
        [&] {
            dialogs.Answer(file("source.bmp"));
            press(tests, "btnOuvrir");
        },
        [&] {
            if (blockShown) tests->stopWalk();
            return blockShown && Idle();
        });
    Measure("Essais JPEG 1", "EQM (bmp, jkav)", [&] {
        dialogs.Answer(file("source.bmp"));
        dialogs.Answer(file("source.jkav"));
        press(tests, "Button1");  // EQM
    });

    gui::QuantisationWindow* essais = w.quantisationWindow;
    Measure("Essais JPEG 2", "Ouvrir", [&] {
        dialogs.Answer(file("source.bmp"));
        press(essais, "Button6");  // Ouvrir
    });
    press(essais, "Button2");  // Qualité auto, luminance
    press(essais, "Button3");  // Qualité auto, chrominance
    Measure("Essais JPEG 2", "Quantification", [&] { press(essais, "Button5"); });
    test::Child<QLineEdit>(essais, "Edit5")->setText("2");  // the scale
    Measure("Essais JPEG 2", "Lum + Chrom", [&] { press(essais, "Button1"); });
    Measure("Essais JPEG 2", "Lum", [&] { press(essais, "Button8"); });
    Measure("Essais JPEG 2", "Chrom", [&] { press(essais, "Button9"); });
    test::Child<QLineEdit>(essais, "Edit3")->setText("1");  // the zoom factor
    Measure("Essais JPEG 2", "Zoom (x1)", [&] { press(essais, "Button7"); });

    // The comparison takes the converter's picture (the last one opened there) when shown.
    gui::ComparisonWindow* comparison = w.comparisonWindow;
    const auto compared = [&] { return !comparison->isComputing(); };
    const auto* rows = test::Child<gui::TechniqueTableModel>(comparison, "tableModel");
    const int tableRows = int(gui::TableTechniques(gui::ComparisonSettings{}).size());
    Measure("Comparaison", "Tableau et courbes",
            [&] { w.frame->findChild<QAction*>("comparisonAction")->trigger(); }, compared,
            {{"premiere ligne", [&] { return rows->rowCount() >= 1; }},
             {"tableau complet", [&] { return rows->rowCount() >= tableRows; }}});
    Measure(
        "Comparaison", "Gain x32",
        [&] { test::Child<QSlider>(comparison, "gainSlider")->setValue(32); }, compared);
    Measure(
        "Comparaison", "Ligne PKAV", [&] { comparison->showTechnique({techniques::Family::Pkav}); },
        compared);
    Measure(
        "Comparaison", "Qualite 50 (2 lignes)",
        [&] { test::Child<QSpinBox>(comparison, "qualityBox")->setValue(50); }, compared);
    // Twenty zoom steps about the views' centre, one every 20 ms, each painted at once.
    int steps = 0;
    QTimer zoomer;
    zoomer.setInterval(20);
    QObject::connect(&zoomer, &QTimer::timeout, [&] {
        auto* views = test::Child<gui::ComparedViews>(comparison, "comparedViews");
        gui::SharedViewport* viewport = views->sharedViewport();
        viewport->setZoom(viewport->zoom() * (steps < 10 ? 2.0 : 0.5));
        views->repaint();
        if (++steps == 20) zoomer.stop();
    });
    Measure(
        "Comparaison", "Zoom x2 puis /2 (20 pas)", [&] { zoomer.start(); },
        [&] { return steps == 20; });

    shell.reset();
    std::filesystem::remove_all(dir);
    return 0;
}
