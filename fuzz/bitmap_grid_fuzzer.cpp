// LoadBitmapGrid on any bytes: a message or a grid of the sizes it hands back.
#include "fuzz_support.h"
#include "image/bitmap.h"
#include "image/messages.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kav;
    const std::string path = fuzz::WriteInput(data, size, ".bmp");
    std::int32_t height = -7, width = -7, fileSize = -7, bits = -7;
    PixGrid grid(3, 2);
    fuzz::Recorder messages;
    const bool ok = LoadBitmapGrid(path, height, width, fileSize, bits, grid);

    fuzz::Check(ok == messages.Empty(), "false exactly when a message was shown");
    fuzz::Check(messages.Texts().size() <= 1, "one message at most");
    fuzz::Check(messages.OnlyFrom({msg::kFormatNotSupported, msg::kGeneralError}),
                "only the reader's two messages");
    fuzz::Check(fileSize == std::int32_t(size), "the file's size is handed back first");
    if (ok)
        fuzz::Check(grid.Columns() == width && grid.Rows() == height,
                    "a grid of the sizes handed back");
    else
        fuzz::Check(grid.IsNull() || (grid.Columns() == width && grid.Rows() == height),
                    "after a failure the grid is empty or of the header's sizes");
    return 0;
}
