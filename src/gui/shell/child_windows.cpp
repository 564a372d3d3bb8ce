#include "gui/shell/child_windows.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QScrollBar>

#include "gui/common/mdi_child.h"
#include "gui/shell/main_frame.h"

namespace kav::gui {
namespace {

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

}  // namespace

QMdiSubWindow* AddMdiChild(MainFrame& frame, QWidget* form, ChildState state,
                           ChildScrolling scrolling) {
    auto* holder = new ChildScrollArea(form, scrolling);
    QMdiSubWindow* sub = frame.MdiArea()->addSubWindow(holder);
    sub->setAttribute(Qt::WA_DeleteOnClose, false);
    sub->installEventFilter(&frame);  // keeps the other children inside when this one hides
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

}  // namespace kav::gui
