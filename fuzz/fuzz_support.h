#pragma once
// What every fuzz target shares: the input written to a private file (the readers take paths),
// a message sink that records anything shown (the codecs must show nothing: they return their
// status), and a check that stops the run.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "image/byte_order.h"
#include "image/image.h"
#include "image/status.h"
#include "platform/messages.h"

namespace kav::fuzz {

// A folder of our own (mode 0700, removed at exit) for the inputs and outputs of this process.
const std::string& WorkFolder();

// Writes data to WorkFolder()/input<extension> (replacing the previous input) and returns
// its path.
std::string WriteInput(const std::uint8_t* data, std::size_t size, const std::string& extension);

// Records the messages shown while it lives.
class Recorder {
  public:
    Recorder();
    const std::vector<std::string>& Texts() const { return texts_; }
    bool Empty() const { return texts_.empty(); }
    // True when every recorded text is one of allowed (or starts with one of the prefixes).
    bool OnlyFrom(std::initializer_list<std::string_view> allowed) const;
    bool OnlyPrefixedBy(std::initializer_list<std::string_view> prefixes) const;

  private:
    std::vector<std::string> texts_;
    platform::ScopedMessageSink scope_;
};

// Progress values as a reader reports them: every value must lie within 0..100.
class ProgressLog {
  public:
    void operator()(std::int32_t percent) {
        if (percent < 0 || percent > 100) bad_ = true;
    }
    bool Ok() const { return !bad_; }

  private:
    bool bad_ = false;
};

// The little-endian 32-bit field at data[at].
inline std::int32_t Le32(const std::uint8_t* data, std::size_t at) {
    return std::int32_t(ReadLittleEndian(std::span(data, at + 4), at, 4));
}

// The shared contract of a status: an Ok status carries no text, a refusal one of `allowed`
// (list "" for a refusal that may have no text of its own).
bool TextFrom(const Status& status, std::initializer_list<std::string_view> allowed);

// True for a header whose picture is accepted and larger than 2^12 pixels. Decoding costs time
// in proportion to the pixels, and any file may claim up to 2^20 of them; the targets skip
// such inputs (the limits have tests of their own) so that fuzzing explores the streams.
bool CostlyPicture(std::int64_t width, std::int64_t height, std::size_t fileSize);

// Stops the process (a finding) when a reader broke its contract.
void Check(bool condition, const char* what);

// A picture reader as the converter calls it.
using PictureReader =
    std::function<Status(const std::string&, sImage&, const ProgressProc&, sFichier*)>;

// Runs read on path over a known earlier picture and checks the readers' shared contract:
// nothing shown, a refusal carrying one of its `messages` (an Ok status none), sizes matching
// the grid, progress within 0..100, and the earlier picture kept after a refusal (after any
// refusal, or only after the refusal with message `keptOn` when it is given).
void CheckPictureReader(const std::string& path, const PictureReader& read,
                        std::initializer_list<std::string_view> messages,
                        std::optional<std::string_view> keptOn = std::nullopt);

}  // namespace kav::fuzz
