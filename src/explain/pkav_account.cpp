// The PKAV account: pixels in the decoder's order, rebuilt as it rebuilds them so that every
// residual is known; a literal pixel's bits go to it, a run's to its pixels.
#include <algorithm>
#include <cstring>

#include "coding/bitstream.h"
#include "coding/huffman.h"
#include "explain/analysers.h"
#include "explain/messages.h"
#include "explain/picture_header.h"
#include "image/byte_order.h"
#include "image/messages.h"
#include "pkav/pkav.h"
#include "pkav/stream_format.h"

namespace kav::explain {
namespace {

using namespace pkav;

// An empty tag type, used only as the template argument of Segments below.
struct AccountFile {};

// The parts, in this order.
enum Kind { kRed, kGreen, kBlue, kZeroPixels, kShortRuns, kLongRuns, kKindCount };
// The keys follow the Kind order, so a Kind value is also an index into account.parts.
constexpr const char* kKindKeys[kKindCount] = {"R.residuals", "G.residuals", "B.residuals",
                                               "zero_pixels", "runs",        "long_runs"};

class PkavWalk {
  public:
    PkavWalk(std::span<const std::uint8_t> stream, Account& account)
        : in_(stream), account_(account) {
        // The picture is rebuilt pixel by pixel as the decoder rebuilds it, so PredictPixel sees
        // the same neighbours and every residual is exact.
        picture_.Pixels.Resize(account.width, account.height);
        picture_.Width = account.width;
        picture_.Height = account.height;
    }

    void Pixel(std::int32_t x, std::int32_t y) {
        segments_.StartPixel();
        const std::array<std::int32_t, 3> prediction = PredictPixel(picture_, y, x);
        std::array<std::int32_t, 3> value = prediction;
        // A pixel inside a run reads no bits and keeps its prediction; its bits were already
        // charged when the run began.
        if (run_ > 0) {
            --run_;
        } else {
            Literal(x, y, prediction, value);
        }
        for (std::size_t c = 0; c < 3; ++c) {
            // Masking wraps each channel to 0..255, so with a prediction in 0..255 the histogram
            // index value - prediction + 255 lies in 0..510.
            value[c] &= 0xFF;  // as the decoder stores it
            ++account_.pkav.residuals[c][std::size_t(value[c] - prediction[c] + 255)];
        }
        // The comparison adds 1 only when all three channels equal the prediction.
        account_.pkav.zeroPixels += value == prediction;
        picture_.Pixels[x][y] =
            RGB(std::uint8_t(value[0]), std::uint8_t(value[1]), std::uint8_t(value[2]));
    }
    bool PastEnd() const { return in_.PastEnd(); }
    std::uint64_t Position() const { return in_.Position(); }

  private:
    void Literal(std::int32_t x, std::int32_t y, const std::array<std::int32_t, 3>& prediction,
                 std::array<std::int32_t, 3>& value) {
        std::array<std::uint64_t, 3> bits{};
        std::int32_t zeros = 0;
        for (std::size_t c = 0; c < 3; ++c) {
            const std::uint64_t before = in_.Position();
            // Each channel is decoded on its own, so a run symbol can arrive on the first, second
            // or third channel.
            const std::int32_t symbol = coder_.Decode(in_);
            if (symbol == kShortRun || symbol == kLongRun) {
                // This pixel is the first of the run, which takes the bits read for it.
                const bool isShort = symbol == kShortRun;
                const std::int64_t length =
                    std::int64_t(in_.Read(isShort ? kShortRunBits : kLongRunBits)) + kRunBias;
                // run_ counts only the pixels after this one, which is the run's first.
                run_ = std::int32_t(length - 1);
                // The run's bits include any channels already read before its symbol.
                const double runBits =
                    double(in_.Position() - before + bits[0] + bits[1] + bits[2]);
                account_.parts[isShort ? kShortRuns : kLongRuns].bits += runBits;
                // The run's bits are spread from this pixel's row-order number over `length`
                // pixels, wrapping onto later rows. Length 5 at x 8 in a width of 10 covers x 8..9
                // of row y, then x 0..2 of row y + 1.
                account_.grid.AddRaster(isShort ? kShortRuns : kLongRuns,
                                        std::int64_t(y) * account_.width + x, length, runBits);
                return;  // channels read before the run symbol keep their values
            }
            if (symbol == kEscape) {
                // An escape reads the raw difference offset by 256 instead of a Huffman residual.
                value[c] = prediction[c] + std::int32_t(in_.Read(kEscapeBits)) - 256;
            } else {
                value[c] = prediction[c] + symbol - kResidualBias;
                zeros += symbol == kResidualBias;
            }
            bits[c] = in_.Position() - before;
        }
        // When all three symbols are the zero residual, the pixel's bits go to zero_pixels instead
        // of to the colour parts.
        const bool zeroPixel = zeros == 3;  // a pixel of a run of one or two
        for (std::size_t c = 0; c < 3; ++c) {
            const auto part = zeroPixel ? std::int32_t(kZeroPixels) : std::int32_t(c);
            account_.parts[std::size_t(part)].bits += double(bits[c]);
            account_.grid.AddPixel(part, x, y, double(bits[c]));
        }
        // Segments counts only literals that are not zero pixels.
        if (!zeroPixel) segments_.CountLiteral();
    }

    BitReader in_;
    Account& account_;
    sImage picture_;
    sHuffman coder_{kSymbolCount};
    Segments<AccountFile> segments_{coder_};
    std::int32_t run_ = 0;  // zero pixels still to come after the current one
};

}  // namespace

Status AccountPkav(std::span<const std::uint8_t> file, std::int32_t block, Account& account) {
    std::int32_t width = 0, height = 0;
    if (Status header = ReadPictureHeader(file, kMagic, std::size_t(kHeaderSize),
                                          kMaxPixelsPerFileByte, width, height);
        !header)
        return header;
    // The parts are created in kKindKeys order, matching Kind.
    if (Status started = account.Start(width, height, std::int64_t(file.size()), block,
                                       {std::begin(kKindKeys), std::end(kKindKeys)});
        !started)
        return started;

    PkavWalk walk(file.subspan(std::size_t(kHeaderSize)), account);
    for (std::int32_t y = 0; y < height; ++y) {
        for (std::int32_t x = 0; x < width; ++x) walk.Pixel(x, y);
        // The end of the stream is checked after each row, so a file cut short is caught at the
        // end of the row where it runs out.
        if (walk.PastEnd()) return Status::Failure(StatusKind::Damaged, msg::kDamaged);
    }
    // Bits left in the stream after the last pixel, such as a last byte's filler, are charged to
    // the header.
    const std::uint64_t streamBits = 8 * (file.size() - std::size_t(kHeaderSize));
    account.headerBits = 8.0 * kHeaderSize + double(streamBits - walk.Position());
    return {};
}

}  // namespace kav::explain
