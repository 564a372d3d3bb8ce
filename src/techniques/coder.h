#pragma once
// One technique as two halves over files in the run's private folder: Encode writes the
// compressed file from a picture, Decode reads it back into a picture. A coder lives for one
// technique of one run; the runner times each half.
#include <memory>
#include <string>

#include "image/image.h"
#include "image/status.h"
#include "techniques/technique.h"
#include "techniques/technique_failure.h"

namespace kav::techniques {

class Coder {
  public:
    virtual ~Coder() = default;
    virtual void Encode(const sImage& picture) = 0;
    // Replaces picture with the decoded one.
    virtual void Decode(sImage& picture) = 0;
    // The compressed file: its size is the technique's.
    const std::string& CompressedPath() const { return compressed_; }

  protected:
    explicit Coder(std::string compressedPath) : compressed_(std::move(compressedPath)) {}

  private:
    std::string compressed_;
};

// A coder of files put to work on the picture's 24-bit bitmap: the bitmap is written and packed,
// and the unpacked bitmap read back.
class BitmapFileCoder : public Coder {
  public:
    BitmapFileCoder(const std::string& folder, const std::string& stem,
                    const std::string& extension);
    void Encode(const sImage& picture) final;
    void Decode(sImage& picture) final;

  protected:
    virtual void Pack(const std::string& bitmap, const std::string& packed) = 0;
    virtual void Unpack(const std::string& packed, const std::string& restored) = 0;

  private:
    std::string bitmap_;
    std::string restored_;
};

// The coder of a technique whose files go into folder (which must exist). rleThreshold is the
// RKAV repeat threshold, 1..9.
std::unique_ptr<Coder> MakeCoder(const Technique& technique, std::int32_t rleThreshold,
                                 const std::string& folder);

// This workbench's own coders and the standard ones (kav_coders.cpp, standard_coders.cpp).
std::unique_ptr<Coder> MakeKavCoder(const Technique& technique, std::int32_t rleThreshold,
                                    const std::string& folder);
std::unique_ptr<Coder> MakeStandardCoder(const Technique& technique, const std::string& folder);

// The file name stem of a technique: its key, and its quality when it has one.
std::string FileStem(const Technique& technique);

// Runs a codec routine of this workbench: throws TechniqueFailure with the message of the status
// it returned (or `otherwise` when that has none) when it failed.
template <typename Routine>
void RunChecked(Routine routine, const char* otherwise) {
    const Status status = routine();
    if (status) return;
    const std::string text = status.Message();
    throw TechniqueFailure(text.empty() ? otherwise : text);
}

}  // namespace kav::techniques
