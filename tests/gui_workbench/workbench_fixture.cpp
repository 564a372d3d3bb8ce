#include "workbench_fixture.h"

#include <stdexcept>

#include "gui/app/app_windows.h"
#include "gui/app/startup.h"
#include "gui/workbench/block_walk_window.h"
#include "gui/workbench/quantisation_window.h"
#include "image/bitmap.h"
#include "platform/qt/image_canvas.h"

namespace kav::test {

Workbench::Workbench() : runner_([this](QDialog& dialog) { return modal ? modal(dialog) : 0; }) {
    gui::StartupOptions options;
    options.ProgramPath = dir.File("kav-studio");
    options.DataHome = dir.File("data");
    options.IconFolder = dir.File("icons");
    options.Registry = &registry_;
    gui::CreateApplicationWindows(options);
}

Workbench::~Workbench() {
    gui::DestroyApplicationWindows();
}

gui::BlockWalkWindow& Workbench::Tests() const {
    return *gui::Windows().blockWalkWindow;
}

gui::QuantisationWindow& Workbench::Essais() const {
    return *gui::Windows().quantisationWindow;
}

std::string Workbench::Bitmap(const std::string& name, const sImage& image) const {
    const std::string path = dir.File(name);
    if (!SaveBitmap(path, image)) throw std::runtime_error("cannot write " + path);
    return path;
}

WalkDriver::WalkDriver(gui::BlockWalkWindow& window, std::function<void(int, int)> action) {
    // Queued: the action runs inside the walk's wait, as a user's click would.
    connection_ = QObject::connect(&window, &gui::BlockWalkWindow::BlockShown, &window, std::move(action),
                                   Qt::QueuedConnection);
    watchdog_.setSingleShot(true);
    QObject::connect(&watchdog_, &QTimer::timeout, [this] {
        fired_ = true;
        gui::JpegWalkStop() = true;
    });
    watchdog_.start(10000);
}

WalkDriver::~WalkDriver() {
    QObject::disconnect(connection_);
}

TColor PixelAt(const QImage& image, int x, int y) {
    return platform::FromQRgb(image.pixel(x, y));
}

sImage SolidImage(std::int32_t width, std::int32_t height, TColor colour) {
    return MakeImage(width, height, [colour](int, int) { return colour; });
}

}  // namespace kav::test
