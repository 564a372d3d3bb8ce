/*
 * Helpers for the RLE windows: a label that emits clicked on a left press, the busy-scope factory,
 * screen centring, the save-name suffix rule with its overwrite question, and caption/value grids
 * whose value labels are sized from a sample text.
 */
#include "gui/rle/rle_widgets.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <algorithm>

#include "gui/common/modal.h"
#include "gui/common/translation.h"
#include "gui/rle/messages.h"

namespace kav::gui {

LinkLabel::LinkLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setCursor(Qt::PointingHandCursor);
    setAlignment(Qt::AlignCenter);
}

void LinkLabel::mousePressEvent(QMouseEvent* event) {
    // The press still goes on to QLabel afterwards, so the base class's own handling of it is
    // kept.
    if (event->button() == Qt::LeftButton) emit clicked();
    QLabel::mousePressEvent(event);
}

std::shared_ptr<BusyScope> RleBusy(const QObject* context) {
    return std::make_shared<BusyScope>(context, false);
}

void CentreOnScreen(QWidget* window) {
    // A window not yet on a screen falls back to the primary one; with no screen at all it is left
    // where it is.
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect available = screen->availableGeometry();
    QRect frame = window->frameGeometry();
    frame.moveCenter(available.center());
    // A window larger than the screen keeps its top-left corner (and title bar) on it.
    window->move(std::max(frame.left(), available.left()), std::max(frame.top(), available.top()));
}

std::string WithExactExtension(const std::string& name, const std::string& extension) {
    // The size test keeps compare from starting before the name's first character; "pic.rkav" with
    // ".rkav" comes back unchanged, "pic" becomes "pic.rkav".
    if (name.size() >= extension.size() &&
        name.compare(name.size() - extension.size(), extension.size(), extension) == 0)
        return name;
    return name + extension;
}

bool MayReplace(const std::string& name) {
    if (!QFileInfo::exists(QString::fromStdString(name))) return true;
    return platform::AskYesNo(
        Tr(rle_msg::kReplaceFile).arg(QString::fromStdString(name)).toStdString());
}

void AddInfoRows(QWidget* group, const QString& widest, std::initializer_list<InfoRow> rows,
                 int row, int column) {
    auto* grid = qobject_cast<QGridLayout*>(group->layout());
    if (!grid) grid = new QGridLayout(group);
    for (const InfoRow& info : rows) {
        grid->addWidget(new QLabel(Tr(info.caption), group), row, column);
        auto* value = new QLabel(widest, group);
        value->setObjectName(info.designName);
        // Polishing first applies the style's font, so sizeHint measures widest as it will be
        // drawn, and the minimum width still holds once the text becomes the placeholder.
        value->ensurePolished();
        value->setMinimumWidth(value->sizeHint().width());
        value->setText(rle_msg::kUnknown);
        grid->addWidget(value, row, column + 1);
        *info.value = value;
        ++row;
    }
    // Only the value column stretches, so spare width goes to the values and the captions keep
    // their own width.
    grid->setColumnStretch(column + 1, 1);
}

}  // namespace kav::gui
