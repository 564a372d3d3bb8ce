/*
 * Helpers shared by the tests. A message recorder swaps in its own sink for as long as it lives. A
 * temporary folder is created in its constructor and removed with its contents in its destructor.
 * Seeded generators give the same pictures and bytes on every run. There are file read and write
 * helpers, and a builder for a tiny but valid PNG whose declared size its data cannot fill.
 */
#include "support/test_support.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <random>

namespace kav::test {

// The sink appends each kind and text together, so Kinds()[i] always belongs to Texts()[i]. scope_
// is declared after both vectors, so it is built after them and destroyed before them, and the
// sink never writes into a vector that is not alive.
MessageRecorder::MessageRecorder()
    : scope_([this](platform::MessageKind kind, const std::string& text) {
          kinds_.push_back(kind);
          texts_.push_back(text);
      }) {}

std::string MessageRecorder::Joined() const {
    std::string all;
    // No separator goes before the first piece: {"a", "b"} gives "a | b" and no texts gives "".
    // The test is on all.empty(), so {"", "b"} gives "b".
    for (const std::string& text : texts_) all += (all.empty() ? "" : " | ") + text;
    return all;
}

TempDir::TempDir() {
    // mkdtemp replaces the six X's in place, so the pattern must be a writable buffer. path_ then
    // holds the name it created.
    std::string pattern = (std::filesystem::temp_directory_path() / "kav-test-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
}

TempDir::~TempDir() {
    std::error_code ignored;
    // The error_code overload keeps the destructor from throwing, and a failed removal is ignored.
    std::filesystem::remove_all(path_, ignored);
}

sImage MakePhotoLikeImage(std::int32_t width, std::int32_t height, std::uint32_t seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> noise(-6, 6);
    return MakeImage(width, height, [&](std::int32_t x, std::int32_t y) {
        // u and v run from 0 up to, but not including, 1. std::max guards a zero width or height.
        // Worked example: at u = 0.7, v = 0.3, above the hill, sun is 1 and r is 90 + 120 + 28 =
        // 238 plus noise.
        const double u = double(x) / std::max(width, 1), v = double(y) / std::max(height, 1);
        const double sun = std::exp(-((u - 0.7) * (u - 0.7) + (v - 0.3) * (v - 0.3)) * 18.0);
        const double hill = v > 0.6 + 0.1 * std::sin(u * 9.0) ? 1.0 : 0.0;
        auto clamp = [](double c) { return std::uint8_t(std::min(255.0, std::max(0.0, c))); };
        // Each pixel draws noise three times, in MakeImage's order (rows outer, columns inner).
        // The same seed and size therefore give the same picture.
        const double r = 90 + 120 * sun + 40 * u - 50 * hill + noise(random);
        const double g =
            130 + 80 * sun + 60 * hill * (0.5 + 0.5 * std::sin(x * 0.05)) + noise(random);
        const double b = 200 - 90 * v - 120 * hill + 30 * std::cos(y * 0.02) + noise(random);
        return RGB(clamp(r), clamp(g), clamp(b));
    });
}

sImage MakeNoiseImage(std::int32_t width, std::int32_t height, std::uint32_t seed) {
    std::mt19937 random(seed);
    // Each 32-bit draw keeps its low 24 bits as one colour, so no pixel has bits above the RGB
    // range.
    return MakeImage(width, height,
                     [&](std::int32_t, std::int32_t) { return TColor(random() & 0xFFFFFF); });
}

CommandOutcome RunCommand(int (*command)(std::span<const std::string>),
                          const std::vector<std::string>& args) {
    // Both streams must be captured before the command runs and collected right after it, because
    // the command runs inside this process.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int status = command(args);
    return {status, testing::internal::GetCapturedStdout(), testing::internal::GetCapturedStderr()};
}

std::vector<std::uint8_t> RandomBytes(std::size_t size, std::uint32_t seed) {
    std::mt19937 random(seed);
    std::vector<std::uint8_t> bytes(size);
    // Each byte keeps the low 8 bits of one draw.
    for (auto& b : bytes) b = std::uint8_t(random());
    return bytes;
}

std::vector<std::uint8_t> ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A missing file gives an empty vector, because the failed stream yields an empty range.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    // trunc replaces whatever the file held before.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

namespace {

// This is the CRC-32 that PNG chunks carry, computed bit by bit. 0u - (crc & 1) is all ones when
// the low bit is set and zero otherwise, so it decides whether the polynomial is XORed in.
std::uint32_t Crc32(std::span<const std::uint8_t> bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::uint8_t byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

void AppendBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
    // Most significant byte first: 0x01020304 is appended as 01 02 03 04.
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(std::uint8_t(value >> shift));
}

// The chunk layout is a length that counts the data only, then the 4-byte type, the data, and a
// CRC taken over type and data together.
void AppendChunk(std::vector<std::uint8_t>& out, const char* type,
                 const std::vector<std::uint8_t>& data) {
    AppendBigEndian(out, std::uint32_t(data.size()));
    std::vector<std::uint8_t> typed(type, type + 4);
    typed.insert(typed.end(), data.begin(), data.end());
    out.insert(out.end(), typed.begin(), typed.end());
    AppendBigEndian(out, Crc32(typed));
}

}  // namespace

// For example, PngClaiming(100000, 100000) declares 100000 × 100000 RGB pixels but carries only 8
// zero bytes of data.
std::vector<std::uint8_t> PngClaiming(std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    AppendBigEndian(header, width);
    AppendBigEndian(header, height);
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, no filter, no interlace
    AppendChunk(png, "IHDR", header);
    // A zlib stream of one stored block of 8 zero bytes.
    AppendChunk(png, "IDAT", {0x78, 0x01, 0x01, 0x08, 0x00, 0xF7, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0});
    AppendChunk(png, "IEND", {});
    return png;
}

}  // namespace kav::test
