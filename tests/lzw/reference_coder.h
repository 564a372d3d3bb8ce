#pragma once
// The LZW coder written the slow, obvious way: the table is scanned from the newest entry to
// the oldest for every input byte, the prefix is copied into the current string every time,
// and the prefix's code is looked up again at the start of every packet. The fast coder must
// produce the same bytes.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace kav::lzw::lzwtest {

// The table as a list of stored strings, each with its length byte in front.
class ReferenceTable {
  public:
    void Reset();
    void Set(std::span<const std::uint8_t> bytes, std::int32_t entry);
    // FindEntry by a scan of entries count - 1 down to 0.
    std::uint16_t Find(std::span<const std::uint8_t> bytes, std::int32_t count) const;
    // The bytes a code stands for: a literal's byte, an entry's string as its length byte reads
    // back (a length byte of 0 as one byte), nothing for an empty entry.
    std::vector<std::uint8_t> Get(std::uint16_t code) const;

  private:
    std::vector<std::vector<std::uint8_t>> entries_ = std::vector<std::vector<std::uint8_t>>(8192);
};

struct Code {
    std::uint32_t value;
    std::int32_t width;
    bool operator==(const Code&) const = default;
};

// Codes `input` cut in packets of packetSize with a dictionary of maxSize; returns the stream
// (last byte completed with zeros) and, in codes, every code written with its width.
std::vector<std::uint8_t> ReferenceCompress(std::span<const std::uint8_t> input,
                                            std::int32_t maxSize, std::size_t packetSize,
                                            std::vector<Code>* codes = nullptr);

// What a decoder restores from a code stream, read as one continuous stream, with every error
// it meets (the message texts in order, repeats included).
struct Restored {
    std::vector<std::uint8_t> bytes;
    std::vector<std::string> errors;
};
Restored ReferenceDecompress(std::span<const std::uint8_t> stream);

// Reads a code stream back as codes, following the widths that 256 and 257 set.
std::vector<Code> ListCodes(std::span<const std::uint8_t> stream);

std::vector<std::uint8_t> Bytes(const std::string& text);

}  // namespace kav::lzw::lzwtest
