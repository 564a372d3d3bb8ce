// MakeTRLE on any bytes, then both decoders on the record it made (they do not look at its
// direction): refusals with messages of the RLE subsystem only, grids of the record's sizes,
// nothing shown.
#include <sys/stat.h>

#include "fuzz_support.h"
#include "rle/messages.h"
#include "rle/rle.h"
#include "rle/trle.h"

namespace {

void CheckDecoded(const kav::Status& decoded, const kav::TRLE& R, const kav::PixGrid& grid) {
    using kav::fuzz::Check;
    namespace msg = kav::rle::msg;
    const bool sized = grid.Columns() == R.Width && grid.Rows() == R.Height;
    Check(!decoded || sized, "a decoding fills a grid of the record's sizes");
    Check(decoded || grid.IsNull(), "a refusal leaves the grid empty");
    Check(kav::fuzz::TextFrom(decoded, {msg::kHorzTooLarge, msg::kVertTooLarge}),
          "the decoders give only their size refusals");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kav;
    const std::string path = fuzz::WriteInput(data, size, ".rkav");
    fuzz::Recorder messages;
    TRLE R;
    const Status read = MakeTRLE(path, R);
    fuzz::Check(
        fuzz::TextFrom(read, {rle::msg::kUnreadable, rle::msg::kNotRkav, rle::msg::kEndsEarly,
                              ""}),  // "": no temporary file could be made
        "only the reader's messages");
    fuzz::Check(read || R.Direction == 0, "a refused file leaves no direction");
    if (!read) return 0;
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
    fuzz::Check(messages.Empty(), "nothing shown");
    return 0;
}
