#pragma once
// Cutting a byte string in packets the way the file coders read a file.
#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "lzw/stream_coder.h"

namespace kav::lzw::lzwtest {

// Calls code(packet, kind) for each packet of packetSize bytes, the last one short (maybe
// empty), as the file coders do.
template <typename Code>
void ForEachPacket(std::span<const std::uint8_t> input, std::size_t packetSize, Code code) {
    std::size_t position = 0;
    for (bool first = true;; first = false) {
        const std::size_t n = std::min(packetSize, input.size() - position);
        const bool whole = n == packetSize;
        code(input.subspan(position, n), PacketKind(first, whole));
        position += n;
        if (!whole) return;
    }
}

// Records what a run reports while it goes on.
struct Recording {
    std::vector<std::string> lines;
    std::vector<std::int32_t> progress;
    std::vector<std::string> errors;

    // Callables that record here; the recording must outlive the run.
    LzwProgress Follow() {
        return {[this](std::int32_t percent) { progress.push_back(percent); },
                [this](const std::string& line) { lines.push_back(line); },
                [this](const std::string& text) { errors.push_back(text); }};
    }
};

inline std::vector<std::uint8_t> Compress(std::span<const std::uint8_t> input,
                                          std::int32_t dictionary, std::size_t packetSize,
                                          const LzwProgress& progress = {},
                                          bool showMessages = false) {
    LzwStream stream(progress, showMessages);
    stream.Start(dictionary);
    std::vector<std::uint8_t> output;
    ForEachPacket(input, packetSize, [&](auto packet, std::uint8_t kind) {
        stream.CompressPacket(packet, kind, output);
    });
    return output;
}

inline std::vector<std::uint8_t> Decompress(std::span<const std::uint8_t> stream,
                                            std::size_t packetSize,
                                            const LzwProgress& progress = {},
                                            bool showMessages = false) {
    LzwStream decoder(progress, showMessages);
    decoder.Start(0);
    std::vector<std::uint8_t> output;
    ForEachPacket(stream, packetSize, [&](auto packet, std::uint8_t kind) {
        decoder.DecompressPacket(packet, kind, output);
    });
    return output;
}

}  // namespace kav::lzw::lzwtest
