/*
 * Makes the images the comparison views paint from a single run of a technique. ToQImage draws an
 * sImage onto a new canvas image. DifferenceImage picks the heat map or the gain-scaled
 * difference. DecodeForViews runs the job's technique with KeepDecoded set, shares the decoded
 * picture, and converts both images. Its stop_token lets a run be abandoned partway.
 */
#include "gui/compare/view_pictures.h"

#include "gui/common/image_canvas.h"
#include "metrics/difference_picture.h"
#include "platform/draw_image.h"

namespace kav::gui {

QImage ToQImage(const sImage& picture) {
    QImage image = platform::NewCanvasImage(picture.Width, picture.Height);
    platform::ImageCanvas canvas(image);
    DrawImage(picture, canvas);
    return image;
}

QImage DifferenceImage(const sImage& original, const sImage& decoded, DifferenceStyle style) {
    const std::optional<sImage> difference =
        style.heatMap ? metrics::HeatMapPicture(original, decoded, style.gain)
                      : metrics::DifferencePicture(original, decoded, style.gain);
    // A missing difference, which happens when the sizes differ, gives a null QImage for the view.
    return difference ? ToQImage(*difference) : QImage();
}

DecodedPictures DecodeForViews(const sImage& original, const ComparisonJob& job,
                               DifferenceStyle style, std::stop_token stop) {
    techniques::RunOptions options = JobOptions({job.technique, job.rleThreshold, false});
    // The decoded picture is asked for so the callback can move it into a shared pointer.
    options.KeepDecoded = true;
    DecodedPictures pictures;
    techniques::RunTechniques(
        original, options,
        [&](techniques::TechniqueResult result) {
            // A failure records the error and leaves decoded null.
            if (!result.Ok()) {
                pictures.error = result.Error;
                return;
            }
            pictures.decoded = std::make_shared<const sImage>(std::move(result.Decoded));
        },
        stop);
    // A failed or stopped run skips both conversions; a stop that comes after decoding returns the
    // decoded picture with null images.
    if (!pictures.decoded || stop.stop_requested()) return pictures;
    pictures.decodedImage = ToQImage(*pictures.decoded);
    pictures.differenceImage = DifferenceImage(original, *pictures.decoded, style);
    return pictures;
}

}  // namespace kav::gui
