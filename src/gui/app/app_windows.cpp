#include "gui/app/app_windows.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QHash>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QScrollBar>

#include "gui/app/main_frame.h"

namespace kav::gui {
namespace {

constexpr const char* kShownFileProperty = "kavShownFile";

// What holds a form inside its sub-window: a scroll area that passes a close on to the form,
// so that the form still learns that the user closed its window.
class ChildScrollArea : public QScrollArea {
  public:
    ChildScrollArea(QWidget* form, ChildScrolling scrolling) {
        setObjectName(form->objectName() + "Scroll");
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        // A form whose controls sit at fixed places is never made smaller than its own size
        // (its layout, when it has one, says how small it may be).
        if (scrolling == ChildScrolling::Whole && !form->layout())
            form->setMinimumSize(form->size());
        setWidget(form);
        // Big enough for the form at its own size, scroll bars included, so the sub-window
        // opens at that size.
        resize(form->size() + QSize(verticalScrollBar()->sizeHint().width(),
                                    horizontalScrollBar()->sizeHint().height()));
    }

  protected:
    void closeEvent(QCloseEvent* event) override {
        QWidget* form = widget();
        event->setAccepted(!form || form->close());
    }
};

// The title of form's sub-window: the name of the file it shows, or its own caption.
QString ChildTitle(QWidget* form) {
    const QString shown = form->property(kShownFileProperty).toString();
    return shown.isEmpty() ? form->windowTitle() : QFileInfo(shown).fileName();
}

// Shows form and what holds it inside sub (closing a child hides what the sub-window holds).
void ShowUpTo(QWidget* form, QMdiSubWindow* sub) {
    for (QWidget* w = form; w && w != sub; w = w->parentWidget()) w->show();
}

RaisedWindows*& CurrentRaiseLog() {
    static RaisedWindows* log = nullptr;
    return log;
}

}  // namespace

void NoteRaised(QWidget* form, bool maximised) {
    if (RaisedWindows* log = CurrentRaiseLog()) log->raised_.push_back({form, maximised});
}

RaisedWindows::RaisedWindows() : previous_(CurrentRaiseLog()) {
    CurrentRaiseLog() = this;
}

RaisedWindows::~RaisedWindows() {
    CurrentRaiseLog() = previous_;
}

void RaisedWindows::RaiseAgain() {
    const std::vector<Raised> raised = std::move(raised_);
    for (const Raised& r : raised) {
        if (!r.form) continue;
        if (r.maximised)
            MaximiseAndRaise(r.form);
        else
            ShowAndRaise(r.form);
    }
}

QMdiSubWindow* SubWindowOf(QWidget* form) {
    for (QWidget* w = form; w; w = w->parentWidget()) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w)) return sub;
        if (w->isWindow()) return nullptr;
    }
    return nullptr;
}

void SetShownFile(QWidget* form, const QString& path) {
    if (!form) return;
    form->setProperty(kShownFileProperty, path);
    if (QMdiSubWindow* sub = SubWindowOf(form)) sub->setWindowTitle(ChildTitle(form));
}

AppWindows& Windows() {
    static AppWindows windows;
    return windows;
}

namespace {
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

QMdiSubWindow* AddMdiChild(QWidget* form, ChildState state, ChildScrolling scrolling) {
    MainFrame* frame = Windows().frame;
    if (!form || !frame) return nullptr;
    auto* holder = new ChildScrollArea(form, scrolling);
    QMdiSubWindow* sub = frame->MdiArea()->addSubWindow(holder);
    sub->setAttribute(Qt::WA_DeleteOnClose, false);
    sub->installEventFilter(frame);  // keeps the other children inside when this one hides
    sub->setWindowTitle(ChildTitle(form));
    sub->setWindowIcon(form->windowIcon());
    QObject::connect(form, &QWidget::windowTitleChanged, sub,
                     [form, sub] { sub->setWindowTitle(ChildTitle(form)); });
    sub->resize(sub->sizeHint().expandedTo(holder->size()));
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
    NoteRaised(form, true);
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
    NoteRaised(form, false);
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
