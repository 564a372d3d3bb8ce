// LoadPKAV on any bytes: one of its two messages or a complete picture.
#include "fuzz_support.h"
#include "image/messages.h"
#include "pkav/pkav.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kav;
    // Width and height are the little-endian words at offsets 8 and 12, so 16 bytes are needed;
    // costly pictures return -1, which keeps the input out of the corpus.
    if (size >= 16 && fuzz::CostlyPicture(fuzz::Le32(data + 8), fuzz::Le32(data + 12), size))
        return -1;
    const std::string path = fuzz::WriteInput(data, size, ".pkav");
    // A 2x3 picture with one marked pixel, so that a refusal can be shown to leave it unchanged.
    sImage image;
    image.Pixels.Resize(2, 3);
    image.Pixels[1][2] = 0x123456;
    image.Width = 2;
    image.Height = 3;
    sFichier info;
    fuzz::ProgressLog progress;
    // Made before the load, so that it covers every message shown during it.
    fuzz::Recorder messages;
    const bool ok = LoadPKAV(path, image, std::ref(progress), &info);

    // Success and the absence of a message must go together, both ways.
    fuzz::Check(ok == messages.Empty(), "false exactly when a message was shown");
    fuzz::Check(messages.Texts().size() <= 1, "one message at most");
    fuzz::Check(messages.OnlyFrom({msg::kWrongFileType, msg::kGeneralError}),
                "only the reader's two messages");
    fuzz::Check(image.Pixels.Columns() == image.Width && image.Pixels.Rows() == image.Height,
                "sizes match the grid");
    if (!ok)
        fuzz::Check(image.Width == 2 && image.Height == 3 && image.Pixels[1][2] == 0x123456,
                    "a refused file leaves the picture as it was");
    fuzz::Check(progress.Ok(), "progress within 0..100");
    return 0;
}
