#include "gui/rle/rle_widgets.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QScreen>
#include <algorithm>

#include "gui/rle/messages.h"
#include "platform/qt/modal.h"

namespace kav::gui {

LinkLabel::LinkLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setCursor(Qt::PointingHandCursor);
    setAlignment(Qt::AlignCenter);
}

void LinkLabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit clicked();
    QLabel::mousePressEvent(event);
}

ProgressProc BarProgress(QProgressBar* bar) {
    if (!bar) return {};
    return [bar](std::int32_t percent) {
        if (bar->value() == percent) return;
        bar->setValue(percent);
        bar->repaint();
    };
}

void CentreOnScreen(QWidget* window) {
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect available = screen->availableGeometry();
    QRect frame = window->frameGeometry();
    frame.moveCenter(available.center());
    // A window larger than the screen keeps its top-left corner (and title bar) on it.
    window->move(std::max(frame.left(), available.left()), std::max(frame.top(), available.top()));
}

std::string WithExactExtension(const std::string& name, const std::string& extension) {
    if (name.size() >= extension.size() &&
        name.compare(name.size() - extension.size(), extension.size(), extension) == 0)
        return name;
    return name + extension;
}

bool MayReplace(const std::string& chosen, const std::string& name) {
    if (name == chosen || !QFileInfo::exists(QString::fromStdString(name))) return true;
    return platform::AskYesNo(
        QString(rlemsg::kReplaceFile).arg(QString::fromStdString(name)).toStdString());
}

void AddInfoRows(QWidget* group, int x, int y, int captionWidth, int valueWidth,
                 std::initializer_list<std::pair<const char*, QLabel**>> rows) {
    for (const auto& [caption, value] : rows) {
        auto* label = new QLabel(QString::fromUtf8(caption), group);
        label->setGeometry(x, y, captionWidth, 20);
        *value = new QLabel(rlemsg::kUnknown, group);
        (*value)->setGeometry(x + captionWidth, y, valueWidth, 20);
        y += 21;
    }
}

}  // namespace kav::gui
