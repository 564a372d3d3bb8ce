#pragma once
// The pictures of the comparison window's three views, made on a worker thread: the decoded
// picture of one technique and the difference picture, both ready to paint.
#include <QImage>
#include <memory>
#include <stop_token>
#include <string>

#include "gui/compare/comparison_plan.h"
#include "image/image.h"

namespace kav::gui {

// How the difference is shown: each channel's difference times gain (1..32), or the largest
// channel's through the colour map.
struct DifferenceStyle {
    std::int32_t gain = 8;
    bool heatMap = false;
    bool operator==(const DifferenceStyle&) const = default;
};

struct DecodedPictures {
    std::shared_ptr<const sImage> decoded;  // null when the technique failed or was stopped
    QImage decodedImage;
    QImage differenceImage;
    std::string error;  // why there is no decoded picture (French); empty when stopped
};

// A picture as a 32-bit RGB image.
QImage ToQImage(const sImage& picture);

// The difference picture of decoded against original, as shown; a null image when the sizes
// differ.
QImage DifferenceImage(const sImage& original, const sImage& decoded, DifferenceStyle style);

// Runs job's technique once on original, keeping its decoded picture, and makes both images.
DecodedPictures DecodeForViews(const sImage& original, const ComparisonJob& job,
                               DifferenceStyle style, std::stop_token stop);

}  // namespace kav::gui
