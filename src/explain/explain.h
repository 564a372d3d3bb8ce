#pragma once
// Where the bits go: a picture put through one technique, the file that `kav convert` (or, for
// WKAV, `kav convert` to a bitmap then `kav lzw compress`) writes for it, byte for byte, and
// the account of every bit of that file.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "explain/account.h"
#include "image/image.h"
#include "image/status.h"

namespace kav::explain {

enum class Method {
    Jkav,            // at a quality, 0 for the default tables
    Pkav,            //
    RkavHorizontal,  // row by row, at a repeat threshold
    RkavVertical,    // column by column
    Wkav,            // the picture's 24-bit bitmap, LZW with the default dictionary and packets
};

// The method's name on a command line: jkav, pkav, rkav-horizontal, rkav-vertical, wkav.
const char* MethodKey(Method method);
std::optional<Method> MethodFromKey(const std::string& key);

struct Options {
    Method method = Method::Jkav;
    std::int32_t quality = 80;   // JKAV: 1..100 (above 100 used as 100), 0 for the default tables
    std::int32_t threshold = 2;  // RKAV: 1..9
    std::int32_t block = 16;     // side of the grid's blocks, >= 1
};

struct Explanation {
    std::vector<std::uint8_t> file;  // the technique's file
    Account account;
};

// Writes the technique's file through the codec's own routine in a private scratch folder,
// reads it back and accounts for it. The codec's status when it refuses the picture.
Status Explain(const sImage& picture, const Options& options, Explanation& result);

// The account of a file already written.
Status AccountFile(const std::vector<std::uint8_t>& file, const Options& options,
                   const std::vector<std::uint8_t>& bitmap, Account& account);

}  // namespace kav::explain
