// LoadBitmap on any bytes: a refusal with one of its two messages or a picture, never a crash;
// the image's sizes always match its grid, and a file refused as "not supported" leaves it as
// it was.
#include "fuzz_support.h"
#include "image/bitmap.h"
#include "image/messages.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kav;
    fuzz::CheckPictureReader(fuzz::WriteInput(data, size, ".bmp"), LoadBitmap,
                             {msg::kFormatNotSupported, msg::kGeneralError},
                             msg::kFormatNotSupported);
    return 0;
}
