/*
 * Keeps the file each form shows in a dynamic property and builds from it the title of the
 * sub-window holding the form. SubWindowOf climbs the parent chain to find that sub-window, and
 * the show helpers either show it and make it active in its area or, for a form outside any
 * sub-window, show and activate the form itself.
 */
#include "gui/common/mdi_child.h"

#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace kav::gui {
namespace {

constexpr const char* kShownFileProperty = "kavShownFile";

// Shows form and what holds it inside sub (closing a child hides what the sub-window holds).
void ShowUpTo(QWidget* form, QMdiSubWindow* sub) {
    // Stops before sub itself, since the callers then show the sub-window in the state they want
    // (maximised or as it is).
    for (QWidget* w = form; w && w != sub; w = w->parentWidget()) w->show();
}

}  // namespace

QString ChildTitle(QWidget* form) {
    const QString shown = form->property(kShownFileProperty).toString();
    // QFileInfo::fileName keeps only the last path component, so "/a/b/pic.bmp" gives "pic.bmp".
    return shown.isEmpty() ? form->windowTitle() : QFileInfo(shown).fileName();
}

QMdiSubWindow* SubWindowOf(QWidget* form) {
    for (QWidget* w = form; w; w = w->parentWidget()) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w)) return sub;
        // The climb stops at the first window, so a top-level dialog opened from a child is not
        // taken for part of that child's sub-window.
        if (w->isWindow()) return nullptr;
    }
    return nullptr;
}

void SetShownFile(QWidget* form, const QString& path) {
    if (!form) return;
    form->setProperty(kShownFileProperty, path);
    if (QMdiSubWindow* sub = SubWindowOf(form)) sub->setWindowTitle(ChildTitle(form));
}

void MaximiseAndRaise(QWidget* form) {
    if (!form) return;
    if (QMdiSubWindow* sub = SubWindowOf(form)) {
        ShowUpTo(form, sub);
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
        ShowUpTo(form, sub);
        sub->show();
        sub->mdiArea()->setActiveSubWindow(sub);
        return;
    }
    form->show();
    form->raise();
    form->activateWindow();
}

}  // namespace kav::gui
