// DecompressFile on any bytes, with a packet size taken from the input's length (any size
// must restore the same file): the coder's messages, an output only for a WKAV file.
#include <unistd.h>

#include <array>

#include "fuzz_support.h"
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
    lzw::LzwObserver observer;
    fuzz::Recorder messages;
    const std::int32_t growth = lzw::DecompressFile(input, output, options, &observer);

    const bool isWkav =
        size >= 4 && data[0] == 'W' && data[1] == 'K' && data[2] == 'A' && data[3] == 'V';
    const bool written = access(output.c_str(), F_OK) == 0;
    fuzz::Check(isWkav == written, "an output exactly for a WKAV file");
    if (!isWkav) {
        fuzz::Check(growth == 0 && messages.Texts().size() == 1, "one refusal, result 0");
        fuzz::Check(options.EndTime == options.StartTime, "a refusal takes no time");
    }
    unlink(output.c_str());
    return 0;
}
