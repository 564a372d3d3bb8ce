#pragma once
// A message's text from its key: the French pattern with %1, %2... in place of its arguments.
#include <initializer_list>
#include <string>
#include <string_view>

namespace kav {

// Replaces each %N of pattern (N from 1 to 9) by the N-th argument, in one pass, so that an
// argument holding "%2" stays as it is; a %N without its argument is kept.
std::string FillMessage(std::string_view pattern,
                        std::initializer_list<std::string_view> arguments);

}  // namespace kav
