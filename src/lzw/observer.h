#pragma once
// How the LZW coders report to the LZW window: its message list, its progress bar and the
// error boxes of a damaged stream. The defaults do nothing, so the command line and the tests
// can pass a plain LzwObserver (or none).
#include <cstdint>
#include <string>

namespace kav::lzw {

class LzwObserver {
  public:
    virtual ~LzwObserver() = default;
    // Appends one line to the message list. Called only when the run shows messages.
    virtual void AddMessage(const std::string& /*line*/) {}
    // Scrolls the message list to its last line and repaints it. Called after every widening
    // and reset of the code table, and after every packet line.
    virtual void ScrollAndRepaint() {}
    // Moves the progress bar (0 to 100) and repaints it. Called only when the run shows progress.
    virtual void SetProgress(std::int32_t /*percent*/) {}
    // An error of the decoder, to be shown at once (an error box, one OK button): each distinct
    // text of a run once, then the summary of the repeats at the end of the run.
    virtual void ReportError(const std::string& /*text*/) {}
};

}  // namespace kav::lzw
