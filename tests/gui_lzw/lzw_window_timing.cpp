// lzw_window_timing INPUT WKAV RESTORED [messages] [progress]: what the LZW window costs over
// the bare file coders. Compresses and restores INPUT three times each way, alternately through
// the window (its start button clicked and the run's results shown, display options as given,
// off by default) and through
// CompressFile / DecompressFile with nothing following them, in the same process, and prints the
// best CPU time of each (the machine may be shared: CPU time is steadier than wall time, and both
// sides pay the same file I/O). Used by bench/lzw_window_vs_cli.sh; not a test.
#include <QApplication>
#include <QCheckBox>
#include <QEventLoop>
#include <QLineEdit>
#include <QPushButton>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>

#include "gui/common/background_task.h"
#include "gui/lzw/lzw_window.h"
#include "lzw/wkav.h"
#include "support/find_child.h"

namespace {

// CPU time of this process (user and system), in milliseconds.
qint64 CpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

qint64 BestOfThree(const std::function<void()>& run) {
    qint64 best = -1;
    for (int i = 0; i < 3; ++i) {
        const qint64 start = CpuMilliseconds();
        run();
        const qint64 ms = CpuMilliseconds() - start;
        if (best < 0 || ms < best) best = ms;
    }
    return best;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s INPUT WKAV RESTORED [messages] [progress]\n", argv[0]);
        return 2;
    }
    bool messages = false, progress = false;
    for (int i = 4; i < argc; ++i) {
        messages = messages || std::strcmp(argv[i], "messages") == 0;
        progress = progress || std::strcmp(argv[i], "progress") == 0;
    }
    QApplication app(argc, argv);
    kav::gui::LzwWindow window;
    using kav::test::Child;
    for (const char* name : {"CheckBox1", "CheckBox3"})
        Child<QCheckBox>(&window, name)->setChecked(progress);
    for (const char* name : {"CheckBox2", "CheckBox4"})
        Child<QCheckBox>(&window, name)->setChecked(messages);
    window.show();

    const QString input = QString::fromLocal8Bit(argv[1]);
    const QString wkav = QString::fromLocal8Bit(argv[2]);
    const QString restored = QString::fromLocal8Bit(argv[3]);
    // The run goes on a worker thread; the event loop runs until its results are shown.
    auto runWindow = [&](int mode, const QString& from, const QString& to) {
        window.SetModeIndex(mode);
        window.SetInputPath(from);
        window.SetOutputPath(to);
        QEventLoop untilShown;
        QObject::connect(&kav::platform::BackgroundTasks::Instance(),
                         &kav::platform::BackgroundTasks::idle, &untilShown, &QEventLoop::quit);
        Child<QPushButton>(&window, mode == 0 ? "Button1" : "Button3")->click();
        if (kav::platform::BackgroundTasksPending() > 0) untilShown.exec();
    };
    auto runCoder = [&](bool compress, const char* from, const char* to) {
        kav::lzw::CDCType options;
        options.Compress = compress;
        const kav::Status status = (compress ? kav::lzw::CompressFile(from, to, options)
                                             : kav::lzw::DecompressFile(from, to, options))
                                       .status;
        if (!status) std::fprintf(stderr, "%s\n", status.Message().c_str());
    };

    qint64 windowPack = -1, coderPack = -1, windowUnpack = -1, coderUnpack = -1;
    // Alternate, so that both sides meet the same state of the machine and of the disk cache.
    for (int round = 0; round < 2; ++round) {
        const qint64 w = BestOfThree([&] { runWindow(0, input, wkav); });
        const qint64 c = BestOfThree([&] { runCoder(true, argv[1], argv[2]); });
        const qint64 wu = BestOfThree([&] { runWindow(1, wkav, restored); });
        const qint64 cu = BestOfThree([&] { runCoder(false, argv[2], argv[3]); });
        auto keep = [](qint64& best, qint64 value) {
            if (best < 0 || value < best) best = value;
        };
        keep(windowPack, w);
        keep(coderPack, c);
        keep(windowUnpack, wu);
        keep(coderUnpack, cu);
    }
    std::printf(
        "window compress ms %lld coder compress ms %lld window restore ms %lld coder "
        "restore ms %lld\n",
        static_cast<long long>(windowPack), static_cast<long long>(coderPack),
        static_cast<long long>(windowUnpack), static_cast<long long>(coderUnpack));
    return 0;
}
