/*
 * Starts the whole application for one test, with every folder inside a temporary directory, and
 * stops it when the Workbench is destroyed. Modal dialogs are routed to the test's `modal`
 * callback, and registry writes are swallowed. The two workbench windows are reached through the
 * shell's windows. The remaining helpers write test pictures, drive a block walk under a watchdog,
 * read a file dialog's filter, and read pixels as TColor.
 */
#include "workbench_fixture.h"

#include <QTest>
#include <stdexcept>

#include "gui/common/background_task.h"
#include "gui/common/image_canvas.h"
#include "gui/common/mdi_child.h"
#include "gui/shell/startup.h"
#include "gui/workbench/block_walk_window.h"
#include "gui/workbench/quantisation_window.h"
#include "image/bitmap.h"

namespace kav::test {

// With no `modal` callback set, every modal dialog is answered 0.
Workbench::Workbench() : runner_([this](QDialog& dialog) { return modal ? modal(dialog) : 0; }) {
    gui::StartupOptions options;
    // Every path points inside the test's temporary directory, so no real user folders are
    // touched.
    options.ProgramPath = dir.File("kav-studio");
    options.DataHome = dir.File("data");
    options.IconFolder = dir.File("icons");
    // The quiet registry reports success without writing anything.
    options.Registry = &registry_;
    shell_.Start(options);
}

Workbench::~Workbench() {
    // The shell is stopped explicitly in the body, while the modal runner, the dialog answers and
    // the recorder are still alive during shutdown.
    shell_.Stop();
}

gui::BlockWalkWindow& Workbench::Tests() const {
    return *Windows().blockWalkWindow;
}

gui::QuantisationWindow& Workbench::Essais() const {
    return *Windows().quantisationWindow;
}

std::string Workbench::Bitmap(const std::string& name, const sImage& image) const {
    const std::string path = dir.File(name);
    // Throwing stops the test at once, instead of handing it a path to a missing file.
    if (!SaveBitmap(path, image)) throw std::runtime_error("cannot write " + path);
    return path;
}

WalkDriver::WalkDriver(gui::BlockWalkWindow& window, std::function<void(int, int)> action) {
    // Queued: the action runs inside the walk's wait, as a user's click would.
    connection_ = QObject::connect(&window, &gui::BlockWalkWindow::BlockShown, &window,
                                   std::move(action), Qt::QueuedConnection);
    // The watchdog fires once after 10 seconds. It stops the walk and records that it had to.
    watchdog_.setSingleShot(true);
    QObject::connect(&watchdog_, &QTimer::timeout, [this, &window] {
        fired_ = true;
        window.stopWalk();
    });
    watchdog_.start(10000);
}

WalkDriver::~WalkDriver() {
    // Disconnecting stops the action from running once the driver is gone. The watchdog timer is
    // destroyed with the driver.
    QObject::disconnect(connection_);
}

std::string DialogFilter(Workbench& app, QPushButton* button) {
    // Counting requests first makes a button that opens no dialog yield an empty filter.
    const std::size_t asked = app.dialogs.Requests().size();
    // The dialog is cancelled, so the click loads nothing.
    app.dialogs.Cancel();
    button->click();
    if (app.dialogs.Requests().size() != asked + 1) return {};
    return app.dialogs.Requests().back().Filter;
}

bool WaitForWalkEnd(const gui::BlockWalkWindow& window, int timeoutMs) {
    // Both conditions are needed, because background tasks can still be pending after the walk has
    // ended, and the reverse can also happen.
    return QTest::qWaitFor(
        [&] { return platform::BackgroundTasksPending() == 0 && !window.Walking(); }, timeoutMs);
}

bool SavePng(const std::string& path, const sImage& image) {
    // The picture is written row by row from sImage's [x][y] layout.
    QImage picture(image.Width, image.Height, QImage::Format_RGB32);
    for (int y = 0; y < image.Height; ++y)
        for (int x = 0; x < image.Width; ++x)
            picture.setPixel(x, y, platform::ToQRgb(image.Pixels[x][y]));
    return picture.save(QString::fromStdString(path), "PNG");
}

TColor PixelAt(const QImage& image, int x, int y) {
    return platform::FromQRgb(image.pixel(x, y));
}

sImage SolidImage(std::int32_t width, std::int32_t height, TColor colour) {
    return MakeImage(width, height, [colour](int, int) { return colour; });
}

}  // namespace kav::test
