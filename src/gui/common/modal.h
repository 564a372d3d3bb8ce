#pragma once
// Modal windows and yes/no questions, replaceable so that tests can answer them: a test
// installs a runner that inspects the dialog, clicks what it wants and returns a result,
// instead of a nested event loop that nobody would end.
#include <functional>
#include <string>

class QDialog;
class QWidget;

namespace kav::platform {

// Shows dialog modally and returns its result (QDialog::Accepted or QDialog::Rejected).
int ExecModal(QDialog& dialog);

using ModalRunner = std::function<int(QDialog&)>;
// Installs a runner and returns the previous one; an empty runner restores QDialog::exec().
ModalRunner SetModalRunner(ModalRunner runner);

// Asks a yes/no question (question icon, "Oui" and "Non"); true for yes.
bool AskYesNo(const std::string& text, QWidget* parent = nullptr);

// The title of the question boxes; the application's display name until set.
void SetQuestionTitle(const std::string& title);

using QuestionHandler = std::function<bool(const std::string& text)>;
// Installs a handler and returns the previous one; an empty handler restores the message box.
QuestionHandler SetQuestionHandler(QuestionHandler handler);

// Installs a modal runner for the lifetime of the object.
class ScopedModalRunner {
  public:
    explicit ScopedModalRunner(ModalRunner runner) : previous_(SetModalRunner(std::move(runner))) {}
    ~ScopedModalRunner() { SetModalRunner(std::move(previous_)); }
    ScopedModalRunner(const ScopedModalRunner&) = delete;
    ScopedModalRunner& operator=(const ScopedModalRunner&) = delete;

  private:
    ModalRunner previous_;
};

}  // namespace kav::platform
