/*
 * Routes modal dialogs and yes/no questions through two replaceable std::function objects, held in
 * function-local statics that default to QDialog::exec and a QMessageBox question. Each setter
 * installs a new callable and returns the old one so that a caller can put it back, and an empty
 * callable restores the default.
 */
#include "gui/common/modal.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>

#include "gui/common/translation.h"

namespace kav::platform {
namespace {

int RunDialog(QDialog& dialog) {
    return dialog.exec();
}

QString& QuestionTitle() {
    // Created on first use and empty until SetQuestionTitle sets it, which makes the application's
    // display name the title.
    static QString title;
    return title;
}

bool AskWithMessageBox(const std::string& text) {
    const QString title =
        QuestionTitle().isEmpty() ? QApplication::applicationDisplayName() : QuestionTitle();
    const QMessageBox::StandardButton answer =
        QMessageBox::question(QApplication::activeWindow(), title, TranslateMessage(text),
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    return answer == QMessageBox::Yes;
}

ModalRunner& CurrentRunner() {
    static ModalRunner runner = RunDialog;
    return runner;
}

QuestionHandler& CurrentQuestionHandler() {
    static QuestionHandler handler = AskWithMessageBox;
    return handler;
}

}  // namespace

int ExecModal(QDialog& dialog) {
    return CurrentRunner()(dialog);
}

ModalRunner SetModalRunner(ModalRunner runner) {
    // Moving the old runner out before assigning lets the previous one be returned even when the
    // new runner is empty.
    ModalRunner previous = std::move(CurrentRunner());
    CurrentRunner() = runner ? std::move(runner) : ModalRunner(RunDialog);
    return previous;
}

// The parent argument is not passed on; the default handler parents the box to the active window
// instead.
bool AskYesNo(const std::string& text, QWidget*) {
    return CurrentQuestionHandler()(text);
}

void SetQuestionTitle(const std::string& title) {
    QuestionTitle() = QString::fromStdString(title);
}

QuestionHandler SetQuestionHandler(QuestionHandler handler) {
    QuestionHandler previous = std::move(CurrentQuestionHandler());
    CurrentQuestionHandler() = handler ? std::move(handler) : QuestionHandler(AskWithMessageBox);
    return previous;
}

}  // namespace kav::platform
