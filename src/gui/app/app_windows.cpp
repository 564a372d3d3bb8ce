/*
 * Keeps the single AppWindows registry, a map from each registered window's address to its widget,
 * and the placing of forms in the frame's multi-document area. Both the registry and the map are
 * function-local statics, built on first use and emptied together by ForgetWindows. The show and
 * raise commands take one path for a form inside a sub-window and another for a top-level window.
 */
#include "gui/app/app_windows.h"

#include <QHash>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "gui/app/main_frame.h"

namespace kav::gui {
namespace {

// The sub-window that holds form inside the frame, or null for a top-level window.
QMdiSubWindow* SubWindowOf(QWidget* form) {
    return form ? qobject_cast<QMdiSubWindow*>(form->parentWidget()) : nullptr;
}

}  // namespace

AppWindows& Windows() {
    static AppWindows windows;
    return windows;
}

namespace {
// The map is keyed by an untyped address, so a caller that sees only a forward declaration can
// still look up the window's widget.
QHash<const void*, QWidget*>& Widgets() {
    static QHash<const void*, QWidget*> widgets;
    return widgets;
}
}  // namespace

void RememberWidget(const void* window, QWidget* widget) {
    if (window) Widgets().insert(window, widget);
}

QWidget* AsWidget(const void* window) {
    return window ? Widgets().value(window, nullptr) : nullptr;
}

void ForgetWindows() {
    Windows() = AppWindows{};
    Widgets().clear();
}

bool& JpegWalkStop() {
    static bool stop = false;
    return stop;
}

QMdiSubWindow* AddMdiChild(QWidget* form, ChildState state) {
    MainFrame* frame = Windows().frame;
    if (!form || !frame) return nullptr;
    const QSize size = form->size();
    QMdiSubWindow* sub = frame->MdiArea()->addSubWindow(form);
    // With delete-on-close off, closing a child only hides it, so its form and its registry entry
    // stay valid.
    sub->setAttribute(Qt::WA_DeleteOnClose, false);
    sub->setWindowTitle(form->windowTitle());
    sub->setWindowIcon(form->windowIcon());
    QObject::connect(form, &QWidget::windowTitleChanged, sub, &QWidget::setWindowTitle);
    // expandedTo keeps the larger value in each dimension: a 400x300 form with a 420x280 size hint
    // gives 420x300.
    sub->resize(sub->sizeHint().expandedTo(size));
    switch (state) {
        case ChildState::Hidden:
            sub->hide();
            break;
        case ChildState::Normal:
            sub->show();
            break;
        case ChildState::Maximised:
            sub->showMaximized();
            break;
    }
    return sub;
}

void MaximiseAndRaise(QWidget* form) {
    if (!form) return;
    if (QMdiSubWindow* sub = SubWindowOf(form)) {
        // A widget that was hidden on its own stays hidden when its parent is shown, so the form
        // is shown as well as its sub-window.
        form->show();
        sub->showMaximized();
        sub->mdiArea()->setActiveSubWindow(sub);
        return;
    }
    form->showMaximized();
    form->raise();
    form->activateWindow();
}

void ShowAndRaise(QWidget* form) {
    if (!form) return;
    if (QMdiSubWindow* sub = SubWindowOf(form)) {
        form->show();
        sub->show();
        sub->mdiArea()->setActiveSubWindow(sub);
        return;
    }
    form->show();
    form->raise();
    form->activateWindow();
}

}  // namespace kav::gui
