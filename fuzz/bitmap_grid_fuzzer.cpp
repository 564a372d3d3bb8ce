// LoadBitmapGrid on any bytes: a refusal with its message or a grid of the sizes it hands back.
#include "fuzz_support.h"
#include "image/bitmap.h"
#include "image/messages.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kav;
    const std::string path = fuzz::WriteInput(data, size, ".bmp");
    // The -7 values show whether the reader wrote each field; fileSize is checked even after a
    // refusal.
    std::int32_t height = -7, width = -7, fileSize = -7, bits = -7;
    // A non-empty 3x2 grid, so that a failure must either empty it or resize it to the header's
    // sizes.
    PixGrid grid(3, 2);
    // Records anything shown during the call; the reader must show nothing.
    fuzz::Recorder messages;
    const Status status = LoadBitmapGrid(path, height, width, fileSize, bits, grid);

    fuzz::Check(messages.Empty(), "the reader shows nothing");
    fuzz::Check(fuzz::TextFrom(status, {msg::kFormatNotSupported, msg::kGeneralError}) &&
                    (status.Ok() || !status.Text().empty()),
                "a refusal carries one of the reader's two messages");
    fuzz::Check(fileSize == std::int32_t(size), "the file's size is handed back first");
    if (status)
        fuzz::Check(grid.Columns() == width && grid.Rows() == height,
                    "a grid of the sizes handed back");
    else
        fuzz::Check(grid.IsNull() || (grid.Columns() == width && grid.Rows() == height),
                    "after a failure the grid is empty or of the header's sizes");
    return 0;
}
