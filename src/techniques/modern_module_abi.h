#pragma once
// The boundary between the programs and the module of the newer formats' coders (JPEG 2000,
// AVIF, JPEG XL). The programs load the module only when a technique needs one of them: the
// libraries behind these coders take milliseconds to load (libjxl's vector library times its
// clock at load), which every command and every start of the workbench would pay otherwise.
// Plain C only: the module and the program may each hold a C++ run-time of their own (kav
// links its own in), so no C++ object, exception or allocation crosses.
#include <cstddef>
#include <cstdint>

extern "C" {

enum KavModernFormat {
    KAV_MODERN_JPEG2000 = 0,
    KAV_MODERN_AVIF = 1,
    KAV_MODERN_JXL = 2,
    KAV_MODERN_JXL_LOSSLESS = 3,
};

// A buffer of `size` bytes that the caller owns, or null when there is no room.
typedef unsigned char* (*KavModernAllocate)(void* owner, std::size_t size);

struct KavModernCoders {
    // Codes RGB rows from the top (three bytes a pixel) at quality 1..100 (ignored when
    // lossless) into a file's bytes, written into a buffer from allocate. Returns 0, or 1 with
    // the technique's row text in error (cut to errorSize, NUL included).
    int (*encode)(int format, const unsigned char* rgb, std::int32_t width, std::int32_t height,
                  std::int32_t quality, KavModernAllocate allocate, void* owner, char* error,
                  std::size_t errorSize);
    // Decodes a file's bytes into RGB rows (width x height x 3 bytes from allocate).
    int (*decode)(int format, const unsigned char* file, std::size_t fileSize,
                  KavModernAllocate allocate, void* owner, std::int32_t* width,
                  std::int32_t* height, char* error, std::size_t errorSize);
};

// The module's entry point. Programs that link the coders in (the tests) define it; the
// others find it in the module.
const KavModernCoders* kav_modern_coders_v1(void);

}  // extern "C"

namespace kav::techniques {
inline constexpr const char* kModernCodersEntry = "kav_modern_coders_v1";
}
