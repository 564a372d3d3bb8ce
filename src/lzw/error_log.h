#pragma once
// The decoder's errors for one run, as values. A damaged stream can raise the same error for
// every code: each distinct text is kept once, with the number of times the run met it.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "lzw/progress.h"

namespace kav::lzw {

struct LzwError {
    std::string Text;        // the decoder's message, word for word
    std::int64_t Count = 1;  // times the run met it, 1 or more
};
using LzwErrors = std::vector<LzwError>;

class LzwErrorLog {
  public:
    // firstMet, when set, hears each text the first time it is met.
    explicit LzwErrorLog(LzwTextProc firstMet = {}) : firstMet_(std::move(firstMet)) {}

    void Report(const std::string& text);
    // The distinct texts met so far, in the order they were first met.
    const LzwErrors& List() const { return errors_; }
    // Errors met so far, repeats included.
    std::int64_t Total() const;

  private:
    LzwTextProc firstMet_;
    LzwErrors errors_;
};

// The closing text of a damaged run: every text met more than once, with its repeats beyond
// the first; empty when none was repeated.
std::string RepeatsSummary(const LzwErrors& errors);

}  // namespace kav::lzw
