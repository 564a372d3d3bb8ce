/*
 * Gathers every picture measure into one Comparison; MeasureError's size check decides for all of
 * them at once.
 */
#include "metrics/comparison.h"

#include "image/compare.h"
#include "metrics/ssim.h"

namespace kav::metrics {

std::optional<Comparison> ComparePictures(const sImage& a, const sImage& b) {
    const std::optional<PictureError> error = MeasureError(a, b);
    if (!error) return std::nullopt;
    Comparison comparison;
    comparison.Eqm = CompareImages(a, b);
    comparison.Error = *error;
    comparison.Psnr = Psnr(error->Mse);
    // The sizes already match here, so this optional always holds a value.
    comparison.Ssim = *StructuralSimilarity(a, b);
    return comparison;
}

}  // namespace kav::metrics
