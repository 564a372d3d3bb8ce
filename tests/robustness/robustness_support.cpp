/*
 * Builds file headers byte by byte so the tests can claim any sides and sizes, writes files that
 * report a large size without filling the disk, and caps file growth for one scope. Every
 * multi-byte field goes through Put, lowest byte first. FileSizeLimit saves the old limit and
 * SIGXFSZ action when built and puts both back when destroyed.
 */
#include "robustness_support.h"

#include <fcntl.h>
#include <unistd.h>

#include <stdexcept>

namespace kav::test {
namespace {

// Writes only the low `bytes` bytes of value; 0x0102 with 3 bytes gives 02 01 00.
void Put(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(std::uint8_t(value >> (8 * i)));
}

}  // namespace

// SIGXFSZ is ignored before the limit drops, so a write past it fails with EFBIG instead of ending
// the process; only the soft limit changes, which needs no privileges.
FileSizeLimit::FileSizeLimit(rlim_t bytes) {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &previousAction_);
    getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit limit = previous_;
    limit.rlim_cur = bytes;
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) throw std::runtime_error("setrlimit");
}

// The limit is restored before the signal action, so no write can raise SIGXFSZ with its default
// action back in place.
FileSizeLimit::~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &previous_);
    sigaction(SIGXFSZ, &previousAction_, nullptr);
}

// A 14-byte file header (size, zero reserved field, pixel offset 54) then a 40-byte info header;
// the six zero fields close it at 54 bytes.
std::vector<std::uint8_t> BitmapHeader(std::int32_t width, std::int32_t height,
                                       std::uint32_t fileSize) {
    std::vector<std::uint8_t> out = {'B', 'M'};
    Put(out, fileSize, 4);
    Put(out, 0, 4);
    Put(out, 54, 4);
    Put(out, 40, 4);
    Put(out, std::uint32_t(width), 4);
    Put(out, std::uint32_t(height), 4);
    Put(out, 1, 2);   // planes
    Put(out, 24, 2);  // bits per pixel
    for (int i = 0; i < 6; ++i) Put(out, 0, 4);
    return out;
}

std::vector<std::uint8_t> JkavHeader(std::int32_t width, std::int32_t height,
                                     std::uint32_t fileSize) {
    std::vector<std::uint8_t> out = {'J', 'K', 'A', 'V'};
    Put(out, fileSize, 4);
    Put(out, std::uint32_t(width), 4);
    Put(out, std::uint32_t(height), 4);
    out.push_back(50);
    return out;
}

std::vector<std::uint8_t> PkavHeader(std::int32_t width, std::int32_t height,
                                     std::uint32_t fileSize) {
    std::vector<std::uint8_t> out = {'P', 'K', 'A', 'V'};
    Put(out, fileSize, 4);
    Put(out, std::uint32_t(width), 4);
    Put(out, std::uint32_t(height), 4);
    return out;
}

// 4 magic + 3 size + 2 + 2 + 1 direction = 12 bytes; a data size above 2^24 - 1 loses its high
// byte.
std::vector<std::uint8_t> RkavHeader(std::uint32_t dataSize, std::uint16_t width,
                                     std::uint16_t height, std::uint8_t direction) {
    std::vector<std::uint8_t> out = {'R', 'K', 'A', 'V'};
    Put(out, dataSize, 3);
    Put(out, width, 2);
    Put(out, height, 2);
    out.push_back(direction);
    return out;
}

std::vector<std::uint8_t> PaddedTo(std::vector<std::uint8_t> bytes, std::size_t size) {
    bytes.resize(size, 0);
    return bytes;
}

// ftruncate extends the file with a hole past head, so it reports size bytes without writing them;
// the descriptor is closed before any throw.
void WriteSparseFile(const std::string& path, const std::vector<std::uint8_t>& head,
                     std::int64_t size) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) throw std::runtime_error("cannot create " + path);
    const bool ok =
        write(fd, head.data(), head.size()) == ssize_t(head.size()) && ftruncate(fd, size) == 0;
    close(fd);
    if (!ok) throw std::runtime_error("cannot write " + path);
}

}  // namespace kav::test
