#pragma once
// Taking a copy of another window's picture without stalling the interface: the copy's memory
// is made and mapped on a worker thread (for a large picture most of the time goes to the
// kernel's page faults), then the pixels are copied on the interface thread, where the other
// window changes its picture, in one pass over memory that is ready.
#include <cstdint>

#include "image/image.h"

namespace kav::gui {

// A black picture of width x height whose memory is mapped already. Any thread.
sImage PreparedPicture(std::int32_t width, std::int32_t height);

// Copies source's pixels and description into target, which must have its size; false (and
// target untouched) when the sizes differ.
bool CopyPictureInto(const sImage& source, sImage& target);

}  // namespace kav::gui
