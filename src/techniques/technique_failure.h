#pragma once
// What a coder throws when it cannot do its work (alone, for the module of the newer formats'
// coders, which sees nothing else of this library).
#include <stdexcept>

namespace kav::techniques {

// what() is the text of the technique's row.
class TechniqueFailure : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace kav::techniques
