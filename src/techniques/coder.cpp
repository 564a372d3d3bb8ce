/*
 * Picks the coder for a technique and gives file-based coders their two halves. Encode writes the
 * picture as a bitmap and packs it into the compressed file. Decode unpacks into a separate
 * restored bitmap and reads that back. File names come from FileStem: the family key, plus "-q75"
 * for a family with quality at quality 75.
 */
#include "techniques/coder.h"

#include "techniques/picture_bytes.h"

namespace kav::techniques {

std::unique_ptr<Coder> MakeCoder(const Technique& technique, std::int32_t rleThreshold,
                                 const std::string& folder) {
    return IsStandard(technique.family) ? MakeStandardCoder(technique, folder)
                                        : MakeKavCoder(technique, rleThreshold, folder);
}

// The written bitmap and the restored one are different files, so Decode can only succeed from
// what Unpack produced, never from the bitmap Encode left behind.
BitmapFileCoder::BitmapFileCoder(const std::string& folder, const std::string& stem,
                                 const std::string& extension)
    : Coder(folder + "/" + stem + extension),
      bitmap_(folder + "/" + stem + ".bmp"),
      restored_(folder + "/" + stem + "-restored.bmp") {}

void BitmapFileCoder::Encode(const sImage& picture) {
    WriteBitmap(bitmap_, picture);
    Pack(bitmap_, CompressedPath());
}

void BitmapFileCoder::Decode(sImage& picture) {
    Unpack(CompressedPath(), restored_);
    ReadBitmap(restored_, picture);
}

std::string FileStem(const Technique& technique) {
    std::string stem = FamilyKey(technique.family);
    if (HasQuality(technique.family)) stem += "-q" + std::to_string(technique.quality);
    return stem;
}

}  // namespace kav::techniques
