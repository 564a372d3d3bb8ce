#pragma once
// The message sink: where the system's user-facing texts go. The workbench routes them to
// modal message boxes, the command line to standard error, the tests to a recorder.
#include <functional>
#include <string>

namespace kav::platform {

enum class MessageKind {
    Error,        // error icon, one OK button
    Information,  // information icon, one OK button
    Plain,        // no icon, one OK button
};

using MessageSink = std::function<void(MessageKind, const std::string& text)>;

// Installs a sink and returns the previous one. An empty sink restores the default, which
// writes every message to standard error.
MessageSink SetMessageSink(MessageSink sink);

// Shows one message through the current sink and returns when the user has read it.
void ShowMessage(MessageKind kind, const std::string& text);

// Installs a sink for the lifetime of the object and restores the previous one after.
class ScopedMessageSink {
  public:
    explicit ScopedMessageSink(MessageSink sink) : previous_(SetMessageSink(std::move(sink))) {}
    ~ScopedMessageSink() { SetMessageSink(std::move(previous_)); }
    ScopedMessageSink(const ScopedMessageSink&) = delete;
    ScopedMessageSink& operator=(const ScopedMessageSink&) = delete;

  private:
    MessageSink previous_;
};

}  // namespace kav::platform

namespace kav {

// A modal error box with one OK button.
inline void ShowError(const std::string& text) {
    platform::ShowMessage(platform::MessageKind::Error, text);
}

}  // namespace kav
