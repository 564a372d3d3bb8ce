/*
 * Keeps one process-wide sink, a function-local static starting as the standard-error writer,
 * which ShowMessage calls.
 */
#include "platform/messages.h"

#include <cstdio>

namespace kav::platform {
namespace {

void WriteToStandardError(MessageKind, const std::string& text) {
    std::fprintf(stderr, "%s\n", text.c_str());
}

MessageSink& CurrentSink() {
    static MessageSink sink = WriteToStandardError;
    return sink;
}

}  // namespace

MessageSink SetMessageSink(MessageSink sink) {
    MessageSink previous = std::move(CurrentSink());
    // An empty sink would leave nothing to call, so the default takes its place.
    CurrentSink() = sink ? std::move(sink) : MessageSink(WriteToStandardError);
    return previous;
}

void ShowMessage(MessageKind kind, const std::string& text) {
    CurrentSink()(kind, text);
}

}  // namespace kav::platform
