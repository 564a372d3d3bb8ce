// LoadJKAV on any bytes: a refusal with one of its two messages or a complete picture.
#include "fuzz_support.h"
#include "image/messages.h"
#include "jkav/jkav.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kav;
    if (size >= 16 && fuzz::CostlyPicture(fuzz::Le32(data, 8), fuzz::Le32(data, 12), size))
        return -1;
    fuzz::CheckPictureReader(fuzz::WriteInput(data, size, ".jkav"), LoadJKAV,
                             {msg::kWrongFileType, msg::kGeneralError});
    return 0;
}
