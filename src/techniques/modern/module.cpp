// The module's entry point: the C boundary around the coders of rgb_coders.h. Nothing thrown
// leaves it; a failure becomes the text of the technique's row.
#include <algorithm>
#include <cstring>
#include <exception>
#include <new>
#include <string>

#include "techniques/messages.h"
#include "techniques/modern/rgb_coders.h"
#include "techniques/technique_failure.h"

namespace kav::techniques::modern {

// Rejects a zero or negative size as a decode failure before asking the program's allocator for
// width x height x 3 bytes. The size is stored only once the buffer exists, so Width and Height
// stay 0 if this throws.
std::uint8_t* RgbDestination::Pixels(std::int32_t width, std::int32_t height) {
    if (width <= 0 || height <= 0) throw TechniqueFailure(msg::kDecodeFailed);
    std::uint8_t* pixels = allocate_(owner_, std::size_t(width) * std::size_t(height) * 3);
    if (!pixels) throw TechniqueFailure(msg::kOutOfMemory);
    width_ = width;
    height_ = height;
    return pixels;
}

namespace {

void Tell(const char* text, char* error, std::size_t errorSize) {
    // With no room even for the NUL, the buffer is left untouched.
    if (errorSize == 0) return;
    // One byte is kept for the NUL: a 10-character text in 5 bytes keeps its first 4 characters.
    const std::size_t n = std::min(std::strlen(text), errorSize - 1);
    std::memcpy(error, text, n);
    error[n] = '\0';
}

// Runs work, turning whatever it throws into the row's text: 0 when it finished.
template <class Work>
int Guarded(Work work, char* error, std::size_t errorSize) {
    try {
        work();
        return 0;
    } catch (const TechniqueFailure& failure) {
        // The technique's own text passes through unchanged. bad_alloc is caught before
        // std::exception because it derives from it. The final catch-all makes sure nothing thrown
        // crosses the C boundary.
        Tell(failure.what(), error, errorSize);
    } catch (const std::bad_alloc&) {
        Tell(msg::kOutOfMemory, error, errorSize);
    } catch (const std::exception& e) {
        Tell((msg::kUnexpected + std::string(e.what())).c_str(), error, errorSize);
    } catch (...) {
        Tell(msg::kUnexpected, error, errorSize);
    }
    return 1;
}

int Encode(int format, const unsigned char* rgb, std::int32_t width, std::int32_t height,
           std::int32_t quality, KavModernAllocate allocate, void* owner, char* error,
           std::size_t errorSize) {
    return Guarded(
        [&] {
            // The picture only points at the caller's bytes; the module never owns them.
            const RgbPicture picture{rgb, width, height};
            std::vector<std::uint8_t> file;
            switch (format) {
                case KAV_MODERN_JPEG2000:
                    file = EncodeJpeg2000(picture, quality);
                    break;
                case KAV_MODERN_AVIF:
                    file = EncodeAvif(picture, quality);
                    break;
                case KAV_MODERN_JXL:
                    file = EncodeJxl(picture, quality, false);
                    break;
                case KAV_MODERN_JXL_LOSSLESS:
                    file = EncodeJxl(picture, quality, true);
                    break;
                default:
                    // An unknown format value fails the row instead of picking a coder.
                    throw TechniqueFailure(msg::kEncodeFailed);
            }
            std::uint8_t* out = allocate(owner, file.size());
            // A null buffer is accepted only for an empty file, where std::copy writes nothing.
            if (!out && !file.empty()) throw TechniqueFailure(msg::kOutOfMemory);
            std::copy(file.begin(), file.end(), out);
        },
        error, errorSize);
}

int Decode(int format, const unsigned char* file, std::size_t fileSize, KavModernAllocate allocate,
           void* owner, std::int32_t* width, std::int32_t* height, char* error,
           std::size_t errorSize) {
    return Guarded(
        [&] {
            const std::span<const std::uint8_t> bytes(file, fileSize);
            // Decoders get their buffer through out.Pixels, and the caller's width and height are
            // written only after the decoder returns without throwing.
            RgbDestination out(allocate, owner);
            switch (format) {
                case KAV_MODERN_JPEG2000:
                    DecodeJpeg2000(bytes, out);
                    break;
                case KAV_MODERN_AVIF:
                    DecodeAvif(bytes, out);
                    break;
                case KAV_MODERN_JXL:
                // Both JPEG XL values share one decoder; lossless only changes which encoder
                // setting is used.
                case KAV_MODERN_JXL_LOSSLESS:
                    DecodeJxl(bytes, out);
                    break;
                default:
                    throw TechniqueFailure(msg::kDecodeFailed);
            }
            *width = out.Width();
            *height = out.Height();
        },
        error, errorSize);
}

// A constant with static storage, so the pointer handed out by the entry point stays valid for as
// long as the module is loaded.
constexpr KavModernCoders kCoders = {Encode, Decode};

}  // namespace
}  // namespace kav::techniques::modern

// extern "C" keeps the name unmangled, and default visibility exports it, so that
// modern_module.cpp can find it by kModernCodersEntry with dlsym, or through its weak reference
// when the coders are linked in.
extern "C" [[gnu::visibility("default")]] const KavModernCoders* kav_modern_coders_v1(void) {
    return &kav::techniques::modern::kCoders;
}
