// MakeTRLE on any bytes, then both decoders on the record it made (they do not look at its
// direction): messages of the RLE subsystem only, grids of the record's sizes.
#include <sys/stat.h>

#include "fuzz_support.h"
#include "rle/messages.h"
#include "rle/rle.h"
#include "rle/trle.h"

namespace {

void CheckDecoded(bool complete, const kav::TRLE& R, const kav::PixGrid& grid) {
    using kav::fuzz::Check;
    const bool sized = grid.Columns() == R.Width && grid.Rows() == R.Height;
    Check(!complete || sized, "a complete decoding fills a grid of the record's sizes");
    Check(sized || grid.IsNull(), "the grid is of the record's sizes or empty");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kav;
    const std::string path = fuzz::WriteInput(data, size, ".rkav");
    fuzz::Recorder messages;
    TRLE R;
    MakeTRLE(path, R);
    fuzz::Check(
        messages.OnlyFrom({rle::msg::kUnreadable, rle::msg::kNotRkav, rle::msg::kEndsEarly}),
        "only the reader's messages");
    fuzz::Check(messages.Texts().size() <= 1, "one message at most");
    if (R.Direction == 0) return 0;
    fuzz::Check(messages.Empty(), "a record made shows no message");
    fuzz::Check(std::int64_t(R.DataSize) + kRkavHeaderSize == std::int64_t(size),
                "the file is exactly 12 bytes longer than its packets");
    struct stat packets {};
    fuzz::Check(stat(R.TempName.c_str(), &packets) == 0 && packets.st_size == R.DataSize,
                "the temporary file holds the packets");

    fuzz::ProgressLog progress;
    PixGrid grid(1, 1);
    CheckDecoded(ELRHorz(R, grid, std::ref(progress)), R, grid);
    CheckDecoded(ELRVert(R, grid, std::ref(progress)), R, grid);
    fuzz::Check(progress.Ok(), "progress within 0..100");
    fuzz::Check(messages.OnlyFrom({rle::msg::kHorzTooLarge, rle::msg::kVertTooLarge}),
                "the decoders show only their size refusals");
    return 0;
}
