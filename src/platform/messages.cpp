#include "platform/messages.h"

#include <cstdio>

namespace kav::platform {
namespace {

void WriteToStandardError(MessageKind, const std::string& text) {
    std::fprintf(stderr, "%s\n", text.c_str());
}

thread_local ThreadMessageCapture* threadCapture = nullptr;

MessageSink& CurrentSink() {
    static MessageSink sink = WriteToStandardError;
    return sink;
}

}  // namespace

MessageSink SetMessageSink(MessageSink sink) {
    MessageSink previous = std::move(CurrentSink());
    CurrentSink() = sink ? std::move(sink) : MessageSink(WriteToStandardError);
    return previous;
}

void ShowMessage(MessageKind kind, const std::string& text) {
    if (threadCapture) {
        if (kind == MessageKind::Error) threadCapture->errors_.push_back(text);
        return;
    }
    CurrentSink()(kind, text);
}

ThreadMessageCapture::ThreadMessageCapture() : outer_(threadCapture) { threadCapture = this; }

ThreadMessageCapture::~ThreadMessageCapture() { threadCapture = outer_; }

}  // namespace kav::platform
