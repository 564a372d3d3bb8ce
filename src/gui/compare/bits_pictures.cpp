/*
 * Builds the "Où vont les bits" pictures for one technique. ExplainOptionsFor maps the job's
 * family to an explanation method, Explain produces the account, and the shared account then feeds
 * the bits map, a per-method inside picture and a chart drawn with BarChart or CurveChart. A stop
 * request between the steps returns an empty result, whose empty error tells the caller it was
 * stopped rather than failed.
 */
#include "gui/compare/bits_pictures.h"

#include <algorithm>

#include "explain/bits_map.h"
#include "explain/figures.h"
#include "gui/common/translation.h"
#include "gui/compare/bits_charts.h"
#include "gui/compare/messages.h"
#include "gui/compare/view_pictures.h"

namespace kav::gui {

namespace text = compare_msg;
using explain::Account;
using explain::Method;
using techniques::Family;

namespace {

const QColor kRed(200, 60, 60), kGreen(60, 160, 80), kBlue(60, 90, 200), kGrey(120, 120, 120);

// JKAV: the bits of each component's kinds of symbols, in the order of the parts.
QImage JkavChart(const Account& a) {
    std::vector<Bar> bars;
    const QColor colours[3] = {kGrey, kBlue, kRed};
    const char* components[3] = {"Y", "Cb", "Cr"};
    const QString kinds[4] = {Tr(text::kBitsShortValues), Tr(text::kBitsShortZeros),
                              Tr(text::kBitsShortRuns), Tr(text::kBitsShortEscapes)};
    // Part i is kind i % 4 of component i / 4, so at most 12 parts are drawn, coloured by
    // component.
    for (std::size_t i = 0; i < a.parts.size() && i < 12; ++i)
        bars.push_back({QString("%1\n%2").arg(kinds[i % 4], components[i / 4]), a.parts[i].bits,
                        colours[i / 4]});
    QStringList zeros;
    for (std::size_t c = 0; c < 3; ++c)
        zeros << QString::number(
            a.jkav.coded[c] ? 100.0 * double(a.jkav.zeros[c]) / double(a.jkav.coded[c]) : 0, 'f',
            1);
    return BarChart(Tr(text::kBitsJkavChart).arg(zeros[0], zeros[1], zeros[2]), bars);
}

// PKAV: how often each residual comes, -64 to 64, per channel, with the entropy.
QImage PkavChart(const Account& a) {
    std::vector<Curve> curves;
    const QColor colours[3] = {kRed, kGreen, kBlue};
    const QString names[3] = {Tr(text::kRedChannel), Tr(text::kGreenChannel),
                              Tr(text::kBlueChannel)};
    double top = 0, entropy = 0;
    for (std::size_t c = 0; c < 3; ++c) {
        const auto& counts = a.pkav.residuals[c];
        Curve curve{names[c], colours[c], {}, 0};
        for (int r = -64; r <= 64; ++r)
            curve.values.push_back(double(counts[std::size_t(r + 255)]));
        // One top for all three channels keeps their heights comparable.
        top = std::max(top, *std::max_element(curve.values.begin(), curve.values.end()));
        // The title shows the mean of the three channels' entropies.
        entropy += explain::Entropy(counts) / 3;
        curves.push_back(std::move(curve));
    }
    for (Curve& curve : curves) curve.top = top;
    return CurveChart(Tr(text::kBitsPkavChart).arg(entropy, 0, 'f', 2), Tr(text::kBitsResidualAxis),
                      curves, {64});
}

// RKAV: how many runs of each length.
QImage RkavChart(const Account& a) {
    std::vector<Bar> bars;
    for (const explain::RunBucket& b : explain::RunBuckets(a.rkav.runLengths))
        bars.push_back(
            {b.low == b.high ? QString::number(b.low) : QString("%1-%2").arg(b.low).arg(b.high),
             double(b.runs), kBlue});
    return BarChart(Tr(text::kBitsRkavChart).arg(a.rkav.literalPackets).arg(a.rkav.literalPixels),
                    bars);
}

// WKAV: the code width and the dictionary's fill along the stream, resets marked.
QImage WkavChart(const Account& a) {
    Curve fill{Tr(text::kBitsDictionaryFill), kBlue, {}, 0},
        width{Tr(text::kBitsCodeWidth), kGreen, {}, 14};
    std::vector<double> resets;
    for (const auto& step : a.wkav.steps) {
        // A fall in the entry count marks a reset at that step: going from 4000 entries to 300 at
        // step 120 puts a mark at 120.
        if (!fill.values.empty() && step.entries < fill.values.back())
            resets.push_back(double(fill.values.size()));
        fill.values.push_back(step.entries);
        width.values.push_back(step.width);
        fill.top = std::max(fill.top, double(step.entries));
    }
    // Mean code width in bits; 0 when the stream has no codes.
    const double mean = a.wkav.codes ? double(a.wkav.codeBits) / double(a.wkav.codes) : 0;
    return CurveChart(Tr(text::kBitsWkavChart).arg(mean, 0, 'f', 2).arg(a.wkav.resets),
                      Tr(text::kBitsCodeAxis), {fill, width}, resets);
}

}  // namespace

std::optional<explain::Options> ExplainOptionsFor(const ComparisonJob& job) {
    explain::Options options;
    options.quality = job.technique.quality;
    // Quality and threshold are copied for every family; each method reads what it needs.
    options.threshold = job.rleThreshold;
    switch (job.technique.family) {
        case Family::Jkav:
            options.method = Method::Jkav;
            return options;
        case Family::Pkav:
            options.method = Method::Pkav;
            return options;
        case Family::RkavRows:
            options.method = Method::RkavHorizontal;
            return options;
        case Family::RkavColumns:
            options.method = Method::RkavVertical;
            return options;
        case Family::Wkav:
            options.method = Method::Wkav;
            return options;
        default:
            // Every other family is a standard codec, which has no account here.
            return std::nullopt;
    }
}

BitsPictures MakeBitsPictures(const sImage& original, const ComparisonJob& job,
                              std::stop_token stop) {
    BitsPictures pictures;
    const std::optional<explain::Options> options = ExplainOptionsFor(job);
    if (!options) {
        // Translated with TrStd, so this message comes in the interface's language.
        pictures.error = TrStd(text::kBitsNotOurs);
        return pictures;
    }
    explain::Explanation explanation;
    if (Status explained = explain::Explain(original, *options, explanation); !explained) {
        pictures.error = explained.Message();
        return pictures;
    }
    // An empty result, including its error, means stopped.
    if (stop.stop_requested()) return {};
    // Shared and const so that the caller can keep the account after the pictures are made.
    const auto account = std::make_shared<const Account>(std::move(explanation.account));
    pictures.map = ToQImage(explain::BitsMap(original, *account));
    if (stop.stop_requested()) return {};
    switch (options->method) {
        case Method::Jkav:
            pictures.inside = ToQImage(explain::ZeroCoefficientMap(original, *account));
            pictures.insideTitle = Tr(text::kBitsZeros);
            pictures.chart = JkavChart(*account);
            break;
        case Method::Pkav:
            pictures.inside = ToQImage(explain::ResidualPicture(original));
            pictures.insideTitle = Tr(text::kBitsResiduals);
            pictures.chart = PkavChart(*account);
            break;
        case Method::RkavHorizontal:
        case Method::RkavVertical:
            pictures.inside = ToQImage(explain::RunsPicture(original, *account));
            pictures.insideTitle = Tr(text::kBitsRuns);
            pictures.chart = RkavChart(*account);
            break;
        case Method::Wkav:
            // WKAV has no inside picture: inside stays null and insideTitle empty.
            pictures.chart = WkavChart(*account);
            break;
    }
    pictures.account = account;
    return pictures;
}

}  // namespace kav::gui
