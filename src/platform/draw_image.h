#pragma once
// Painting an image on a canvas: the workbench's way from a picture in memory to the screen.
#include "image/image.h"
#include "platform/canvas.h"

namespace kav {

// Paints every pixel of Image at the same coordinates of the canvas. Progress is reported
// before each column, round(x * 100 / Width).
void DrawImage(const sImage& Image, platform::Canvas& Canvas, const ProgressProc& Progress = {});

}  // namespace kav
