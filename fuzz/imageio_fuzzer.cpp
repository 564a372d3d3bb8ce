// The general picture reader on any bytes: a picture whose sizes match its grid, or a refusal
// naming the file that leaves the earlier picture as it was; never a crash, a hang or an
// allocation beyond the pixel cap. Built once for every format (KAV_FUZZ_FORMAT, e.g. "png":
// other inputs are left out, so that each run spends its time in one decoder) and once for all.
#include <cstring>

#include "fuzz_support.h"
#include "imageio/general_image.h"

namespace {

// Decoding a picture costs time and memory in proportion to its pixels: pictures declared
// above 2^16 pixels but within the cap are left out (the limits have tests of their own);
// those above the cap stay in, as their refusal must come from the header alone.
// Inputs of another format than the target's are left out too.
bool LeftOut(const std::uint8_t* data, std::size_t size) {
    kav::imageio::PictureOutline outline;
    const bool known = kav::imageio::Recognise(std::span(data, size), &outline);
#ifdef KAV_FUZZ_FORMAT
    if (!known || outline.format.rfind(KAV_FUZZ_FORMAT, 0) != 0) return true;
#endif
    const std::int64_t pixels = std::int64_t(outline.width) * outline.height;
    return known && pixels > (std::int64_t(1) << 16) && pixels <= kav::kMaxImagePixels;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kav;
    if (LeftOut(data, size)) return -1;
    sImage image;
    image.Pixels.Resize(2, 3);
    image.Width = 2;
    image.Height = 3;
    image.Pixels[1][2] = 0x123456;
    const sImage before = image;
    sFichier info;
    const Status status = imageio::ReadPictureBytes(std::span(data, size), "entrée", image, &info);
    fuzz::Check(image.Pixels.Columns() == image.Width && image.Pixels.Rows() == image.Height,
                "sizes match the grid");
    if (status.Ok()) {
        fuzz::Check(image.Width > 0 && image.Height > 0 && image.NbColors == 16777216,
                    "a picture read has pixels and 2^24 colours");
        fuzz::Check(info.Format.rfind("Image ", 0) == 0, "the format is named");
        fuzz::Check(std::int64_t(image.Width) * image.Height <= kMaxImagePixels, "within the cap");
    } else {
        fuzz::Check(status.Text().find("« entrée »") != std::string::npos,
                    "the refusal names the file");
        fuzz::Check(image.Pixels == before.Pixels && image.Width == 2,
                    "a refusal keeps the picture");
        fuzz::Check(info.Name.empty(), "a refusal leaves the description");
    }
    return 0;
}
