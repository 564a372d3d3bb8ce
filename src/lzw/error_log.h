#pragma once
// The decoder's error boxes for one run. A damaged stream can raise the same error for every
// code; each distinct text is shown once, its repeats are counted and summed up at the end.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace kav::lzw {

class LzwErrorLog {
  public:
    // Shows text in an error box the first time it occurs in this run; counts it afterwards.
    void Show(const std::string& text);
    // One error box listing every text that was repeated, with its count; nothing if none was.
    void ShowRepeats() const;
    // Errors met so far, shown or not.
    std::int64_t Total() const;

  private:
    std::vector<std::pair<std::string, std::int64_t>> seen_;  // text, repeats not shown
};

}  // namespace kav::lzw
