#include "gui/common/qt_messages.h"

#include <QApplication>
#include <QMessageBox>

#include "gui/common/background_task.h"
#include "gui/common/translation.h"
#include "platform/messages.h"

namespace kav::platform {

void InstallMessageBoxSink(QWidget* parent, const char* caption) {
    const QString boxTitle = caption ? Tr(caption) : QString();
    SetMessageSink([parent, boxTitle](MessageKind kind, const std::string& text) {
        // A box is a widget: one asked for by a worker is shown by the interface thread, and
        // the worker waits until the user has closed it.
        RunOnInterfaceThread([&] {
            QWidget* owner = parent ? parent : QApplication::activeWindow();
            const QString body = TranslateMessage(text);
            const QString title =
                boxTitle.isEmpty() ? QApplication::applicationDisplayName() : boxTitle;
            switch (kind) {
                case MessageKind::Error:
                    QMessageBox::critical(owner, title, body);
                    break;
                case MessageKind::Information:
                    QMessageBox::information(owner, title, body);
                    break;
                case MessageKind::Plain: {
                    QMessageBox box(QMessageBox::NoIcon, title, body, QMessageBox::Ok, owner);
                    box.exec();
                    break;
                }
            }
        });
    });
}

}  // namespace kav::platform
