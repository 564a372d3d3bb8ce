// DecompressFile on any bytes, with a packet size taken from the input's length (any size
// must restore the same file): the coder's refusal or its errors, each heard once as it came and
// all returned, an output only for a WKAV file, nothing shown.
#include <unistd.h>

#include <array>

#include "fuzz_support.h"
#include "lzw/messages.h"
#include "lzw/wkav.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kav;
    static constexpr std::array<std::int32_t, 4> kPacketSizes = {4096, 1, 13, 8192};
    const std::string input = fuzz::WriteInput(data, size, ".wkav");
    const std::string output = fuzz::WorkFolder() + "/restored";
    lzw::CDCType options;
    options.Compress = false;
    options.PacketSize = kPacketSizes[size % kPacketSizes.size()];
    options.ShowMessages = true;
    options.ShowProgress = true;
    std::size_t heard = 0;
    lzw::LzwProgress progress;
    progress.Error = [&heard](const std::string&) { ++heard; };
    fuzz::Recorder messages;
    const lzw::LzwOutcome outcome = lzw::DecompressFile(input, output, options, progress);
    const Status& status = outcome.status;

    const bool isWkav =
        size >= 4 && data[0] == 'W' && data[1] == 'K' && data[2] == 'A' && data[3] == 'V';
    const bool written = access(output.c_str(), F_OK) == 0;
    fuzz::Check(messages.Empty(), "nothing shown");
    fuzz::Check(isWkav == written, "an output exactly for a WKAV file");
    if (!isWkav) {
        fuzz::Check(status.Text() == lzw::msg::kNotWkav && outcome.result.Gain == 0,
                    "one refusal, result 0");
        fuzz::Check(outcome.result.EndTime == outcome.result.StartTime, "a refusal takes no time");
    } else {
        fuzz::Check(status.Ok() == outcome.errors.empty(), "damaged exactly when errors came");
        fuzz::Check(heard == outcome.errors.size(), "each error heard once");
    }
    unlink(output.c_str());
    return 0;
}
