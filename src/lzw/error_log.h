#pragma once
// The decoder's errors for one run. A damaged stream can raise the same error for every code;
// each distinct text is reported once (an error box in the LZW window), its repeats are counted
// and summed up at the end.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "lzw/observer.h"

namespace kav::lzw {

class LzwErrorLog {
  public:
    // observer may be null: the errors are then only counted.
    explicit LzwErrorLog(LzwObserver* observer = nullptr) : observer_(observer) {}

    // Reports text through the observer the first time it occurs in this run; counts it after.
    void Report(const std::string& text);
    // Reports one text listing every text that was repeated, with its count; nothing if none was.
    void ReportRepeats() const;
    // That text; empty when no text was repeated.
    std::string RepeatsSummary() const;
    // Errors met so far, reported or not.
    std::int64_t Total() const;
    // The distinct texts met so far, in the order they were first met.
    std::vector<std::string> Texts() const;

  private:
    LzwObserver* observer_;
    std::vector<std::pair<std::string, std::int64_t>> seen_;  // text, repeats not reported
};

}  // namespace kav::lzw
