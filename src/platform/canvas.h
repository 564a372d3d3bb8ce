#pragma once
// A surface that pictures are painted on. The workbench backs it with a QImage; tests may
// back it with a plain grid. Rows are the fast path: SetRow writes a run of pixels at once.
#include <cstdint>
#include <span>

#include "image/colour.h"

namespace kav::platform {

class Canvas {
  public:
    virtual ~Canvas() = default;
    virtual std::int32_t Width() const = 0;
    virtual std::int32_t Height() const = 0;
    // Pixels outside the canvas are ignored (writes) or read as black.
    virtual void SetPixel(std::int32_t x, std::int32_t y, TColor colour) = 0;
    virtual TColor GetPixel(std::int32_t x, std::int32_t y) const = 0;
    // Writes colours to (x0, y), (x0 + 1, y), ...; the part outside the canvas is dropped.
    virtual void SetRow(std::int32_t x0, std::int32_t y, std::span<const TColor> colours) {
        for (std::size_t i = 0; i < colours.size(); ++i)
            SetPixel(x0 + std::int32_t(i), y, colours[i]);
    }
};

}  // namespace kav::platform
