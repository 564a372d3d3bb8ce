#include "metrics/ssim.h"

#include <array>
#include <cmath>
#include <vector>

namespace kav::metrics {
namespace {

constexpr int kRadius = 5;
constexpr int kWindow = 2 * kRadius + 1;
constexpr double kSigma = 1.5;
constexpr double kC1 = (0.01 * 255) * (0.01 * 255);
constexpr double kC2 = (0.03 * 255) * (0.03 * 255);

// The local statistics, in this order in every buffer below.
enum Statistic { kMeanA, kMeanB, kSquareA, kSquareB, kProduct, kStatistics };

using Weights = std::array<double, kWindow>;

Weights GaussianWeights() {
    Weights weights{};
    double total = 0;
    for (int k = 0; k < kWindow; ++k) {
        const double d = k - kRadius;
        weights[k] = std::exp(-d * d / (2 * kSigma * kSigma));
        total += weights[k];
    }
    for (double& w : weights) w /= total;
    return weights;
}

double Luma(TColor c) {
    return 0.299 * GetRValue(c) + 0.587 * GetGValue(c) + 0.114 * GetBValue(c);
}

double SsimOf(double meanA, double meanB, double squareA, double squareB, double product) {
    const double varianceA = squareA - meanA * meanA;
    const double varianceB = squareB - meanB * meanB;
    const double covariance = product - meanA * meanB;
    return ((2 * meanA * meanB + kC1) * (2 * covariance + kC2)) /
           ((meanA * meanA + meanB * meanB + kC1) * (varianceA + varianceB + kC2));
}

// The whole picture as one window of equal weights.
double WholePictureSsim(const sImage& a, const sImage& b) {
    const double n = double(a.Width) * a.Height;
    double sumA = 0, sumB = 0;
    for (std::int32_t y = 0; y < a.Height; ++y)
        for (std::int32_t x = 0; x < a.Width; ++x) {
            sumA += Luma(a.Pixels.Row(y)[x]);
            sumB += Luma(b.Pixels.Row(y)[x]);
        }
    const double meanA = sumA / n, meanB = sumB / n;
    // Centred sums, so that a small variance is not lost beside a large mean.
    double varianceA = 0, varianceB = 0, covariance = 0;
    for (std::int32_t y = 0; y < a.Height; ++y)
        for (std::int32_t x = 0; x < a.Width; ++x) {
            const double da = Luma(a.Pixels.Row(y)[x]) - meanA;
            const double db = Luma(b.Pixels.Row(y)[x]) - meanB;
            varianceA += da * da;
            varianceB += db * db;
            covariance += da * db;
        }
    varianceA /= n;
    varianceB /= n;
    covariance /= n;
    return ((2 * meanA * meanB + kC1) * (2 * covariance + kC2)) /
           ((meanA * meanA + meanB * meanB + kC1) * (varianceA + varianceB + kC2));
}

// The Gaussian filter applied separably: each row of the five statistics is filtered
// horizontally once, into a ring of the last kWindow rows, and every output row is the
// vertical filter of the ring. Memory: kWindow rows, whatever the picture's height.
class WindowedSsim {
  public:
    WindowedSsim(const sImage& a, const sImage& b)
        : a_(a),
          b_(b),
          width_(a.Width),
          outWidth_(a.Width - 2 * kRadius),
          weights_(GaussianWeights()),
          products_(std::size_t(kStatistics) * width_),
          ring_(std::size_t(kWindow) * kStatistics * outWidth_),
          vertical_(std::size_t(kStatistics) * outWidth_) {}

    double Mean() {
        const std::int32_t outHeight = a_.Height - 2 * kRadius;
        double total = 0;
        for (std::int32_t y = 0; y < a_.Height; ++y) {
            FilterRow(y);
            if (y >= 2 * kRadius) total += OutputRow(y - 2 * kRadius);
        }
        return total / (double(outWidth_) * outHeight);
    }

  private:
    double* Products(int statistic) { return products_.data() + std::size_t(statistic) * width_; }
    double* Ring(std::int32_t row, int statistic) {
        return ring_.data() + (std::size_t(row % kWindow) * kStatistics + statistic) * outWidth_;
    }
    double* Vertical(int statistic) {
        return vertical_.data() + std::size_t(statistic) * outWidth_;
    }

    // Row y's statistics, filtered horizontally into its ring slot.
    void FilterRow(std::int32_t y) {
        const auto rowA = a_.Pixels.Row(y);
        const auto rowB = b_.Pixels.Row(y);
        double *meanA = Products(kMeanA), *meanB = Products(kMeanB);
        double *squareA = Products(kSquareA), *squareB = Products(kSquareB);
        double* product = Products(kProduct);
        for (std::int32_t x = 0; x < width_; ++x) {
            const double la = Luma(rowA[x]), lb = Luma(rowB[x]);
            meanA[x] = la;
            meanB[x] = lb;
            squareA[x] = la * la;
            squareB[x] = lb * lb;
            product[x] = la * lb;
        }
        for (int s = 0; s < kStatistics; ++s) {
            const double* in = Products(s);
            double* out = Ring(y, s);
            for (std::int32_t x = 0; x < outWidth_; ++x) {  // x + 2 * kRadius < width_
                double sum = weights_[kRadius] * in[x + kRadius];
                for (int k = 0; k < kRadius; ++k)
                    sum += weights_[k] * (in[x + k] + in[x + 2 * kRadius - k]);
                out[x] = sum;
            }
        }
    }

    // The mean SSIM of output row r, whose window covers input rows r to r + 2 * kRadius.
    double OutputRow(std::int32_t r) {
        for (int s = 0; s < kStatistics; ++s) {
            std::array<const double*, kWindow> rows;
            for (int k = 0; k < kWindow; ++k) rows[k] = Ring(r + k, s);
            double* out = Vertical(s);
            for (std::int32_t x = 0; x < outWidth_; ++x) {
                double sum = weights_[kRadius] * rows[kRadius][x];
                for (int k = 0; k < kRadius; ++k)
                    sum += weights_[k] * (rows[k][x] + rows[2 * kRadius - k][x]);
                out[x] = sum;
            }
        }
        const double *meanA = Vertical(kMeanA), *meanB = Vertical(kMeanB);
        const double *squareA = Vertical(kSquareA), *squareB = Vertical(kSquareB);
        const double* product = Vertical(kProduct);
        double total = 0;
        for (std::int32_t x = 0; x < outWidth_; ++x)
            total += SsimOf(meanA[x], meanB[x], squareA[x], squareB[x], product[x]);
        return total;
    }

    const sImage& a_;
    const sImage& b_;
    const std::int32_t width_;
    const std::int32_t outWidth_;  // positions of the window along a row
    const Weights weights_;
    std::vector<double> products_;  // one input row of each statistic
    std::vector<double> ring_;      // the last kWindow rows, filtered horizontally
    std::vector<double> vertical_;  // one output row of each statistic
};

}  // namespace

std::optional<double> StructuralSimilarity(const sImage& a, const sImage& b) {
    if (a.Width != b.Width || a.Height != b.Height) return std::nullopt;
    if (a.Width == 0 || a.Height == 0) return 1.0;
    if (a.Width < kWindow || a.Height < kWindow) return WholePictureSsim(a, b);
    return WindowedSsim(a, b).Mean();
}

}  // namespace kav::metrics
