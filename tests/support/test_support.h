#pragma once
// Helpers shared by the tests: a recorder for the message sink, a temporary folder, and
// synthetic pictures.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "image/image.h"
#include "platform/messages.h"

namespace kav::test {

// Records every message shown while it lives (instead of printing it).
class MessageRecorder {
  public:
    MessageRecorder();
    const std::vector<std::string>& Texts() const { return texts_; }
    const std::vector<platform::MessageKind>& Kinds() const { return kinds_; }
    std::string Joined() const;  // all texts, separated by " | "

  private:
    std::vector<std::string> texts_;
    std::vector<platform::MessageKind> kinds_;
    platform::ScopedMessageSink scope_;
};

// A fresh folder under the system's temporary directory, removed with its contents.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return path_; }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

  private:
    std::filesystem::path path_;
};

// An image of the given size whose pixels come from f(x, y).
template <typename F>
sImage MakeImage(std::int32_t width, std::int32_t height, F f) {
    sImage image;
    image.Pixels.Resize(width, height);
    image.Width = width;
    image.Height = height;
    image.NbColors = 16777216;
    for (std::int32_t y = 0; y < height; ++y)
        for (std::int32_t x = 0; x < width; ++x) image.Pixels[x][y] = f(x, y);
    return image;
}

// A photograph-like picture: smooth gradients, soft shapes and a little noise (deterministic).
sImage MakePhotoLikeImage(std::int32_t width, std::int32_t height, std::uint32_t seed = 1);
// Random pixels (deterministic for a seed).
sImage MakeNoiseImage(std::int32_t width, std::int32_t height, std::uint32_t seed = 1);

// A `kav` command run in this process, its standard output and error captured.
struct CommandOutcome {
    int status;
    std::string out, err;
};
CommandOutcome RunCommand(int (*command)(std::span<const std::string>),
                          const std::vector<std::string>& args);

// Random bytes (deterministic for a seed).
std::vector<std::uint8_t> RandomBytes(std::size_t size, std::uint32_t seed);

// A PNG of any declared size (8-bit RGB) whose few data bytes cannot fill it: what a hostile
// file looks like (a real picture of that size would need far more bytes).
std::vector<std::uint8_t> PngClaiming(std::uint32_t width, std::uint32_t height);

std::vector<std::uint8_t> ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace kav::test
