/*
 * Builds the bits view's widgets in one grid and runs at most one current counting job for them.
 * showTechnique records the job, and start then runs MakeBitsPictures on a worker with a stop
 * token. If the view is hidden, pending_ holds the job until showEvent starts it. A reply is shown
 * only if the serial it captured still equals serial_, because setOriginal, showTechnique and
 * start all bump serial_. show keeps the returned account, which blockText reads later to describe
 * the block under the cursor.
 */
#include "gui/compare/bits_view.h"

#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QPixmap>
#include <algorithm>

#include "explain/bits_map.h"
#include "explain/figures.h"
#include "gui/common/background_task.h"
#include "gui/common/translation.h"
#include "gui/compare/messages.h"
#include "gui/compare/picture_view.h"

namespace kav::gui {

namespace text = compare_msg;

namespace {

// The parts named in the status line: the costliest of the block, at most this many.
constexpr std::size_t kStatusParts = 4;

QLabel* Caption(QWidget* parent) {
    auto* label = new QLabel(parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

// Fixed-point text in the current locale, so the decimal separator follows it: 2.5 with 2 decimals
// gives "2.50" or "2,50".
QString Number(double value, int decimals) {
    return QLocale().toString(value, 'f', decimals);
}

}  // namespace

BitsView::BitsView(SharedViewport* viewport, QWidget* parent) : QWidget(parent) {
    setObjectName("bitsView");
    mapCaption = Caption(this);
    mapCaption->setObjectName("bitsMapCaption");
    mapCaption->setText(Tr(text::kBitsTab));
    mapView = new PictureView(viewport, this);
    mapView->setObjectName("bitsMapView");
    insideCaption = Caption(this);
    insideCaption->setObjectName("bitsInsideCaption");
    insideView = new PictureView(viewport, this);
    insideView->setObjectName("bitsInsideView");
    chartLabel = new QLabel(this);
    chartLabel->setObjectName("bitsChart");
    chartLabel->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    chartLabel->setMinimumWidth(300);
    summaryLabel = new QLabel(this);
    summaryLabel->setObjectName("bitsSummary");
    summaryLabel->setWordWrap(true);

    // Captions sit in row 0 and pictures in row 1. The chart spans both rows in column 2, and the
    // summary spans all three columns in row 2. Only the picture row and the first two columns
    // stretch, so the chart and summary keep their natural size.
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 4, 0, 0);
    grid->addWidget(mapCaption, 0, 0);
    grid->addWidget(insideCaption, 0, 1);
    grid->addWidget(mapView, 1, 0);
    grid->addWidget(insideView, 1, 1);
    grid->addWidget(chartLabel, 0, 2, 2, 1);
    grid->addWidget(summaryLabel, 2, 0, 1, 3);
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    // An empty optional means the cursor left the picture, and it yields an empty status text.
    for (PictureView* view : {mapView, insideView})
        connect(view, &PictureView::hovered, this, [this](std::optional<QPoint> pixel) {
            emit statusChanged(pixel ? blockText(*pixel) : QString());
        });
    clear(Tr(text::kChooseTechnique));
}

BitsView::~BitsView() {
    // Tells a count still running on a worker that its result is no longer wanted.
    stop_.request_stop();
}

void BitsView::clear(const QString& placeholder) {
    // Without an account, blockText returns an empty string until new results arrive.
    account_.reset();
    mapView->setImage({});
    mapView->setPlaceholder(placeholder);
    insideView->setImage({});
    insideView->setPlaceholder({});
    insideCaption->clear();
    chartLabel->clear();
    summaryLabel->clear();
}

void BitsView::setOriginal(std::shared_ptr<const sImage> original) {
    // Bumped before anything else so that a reply already on its way fails the serial check in
    // start's callback.
    ++serial_;
    stop_.request_stop();
    original_ = std::move(original);
    job_.reset();
    pending_ = false;
    mapCaption->setText(Tr(text::kBitsTab));
    clear(Tr(text::kChooseTechnique));
}

void BitsView::showTechnique(const ComparisonJob& job, const QString& name) {
    if (!original_) return;
    // The same technique (compared with ==, quality included) at the same threshold is not counted
    // again. A new quality or threshold starts a new count.
    if (job_ && job_->technique == job.technique && job_->rleThreshold == job.rleThreshold) return;
    job_ = job;
    mapCaption->setText(Tr(text::kBitsOf).arg(name));
    clear(Tr(text::kBitsCounting));
    stop_.request_stop();
    ++serial_;
    pending_ = true;
    // Counts only when the view is visible within its window, for instance when its tab is
    // current. Otherwise pending_ stays true and showEvent starts the count.
    if (isVisibleTo(window())) start();
}

void BitsView::showEvent(QShowEvent*) {
    if (pending_) start();
}

void BitsView::start() {
    pending_ = false;
    if (!original_ || !job_) return;
    // A fresh stop_source is needed: the old one has already been asked to stop, and its tokens
    // would stop the new job at once.
    stop_ = std::stop_source();
    const unsigned serial = ++serial_;
    // tasks_ feeds isBusy. It drops again in the reply even when that reply is stale and
    // discarded.
    ++tasks_;
    platform::RunInBackground(
        this,
        [original = original_, job = *job_, stop = stop_.get_token()] {
            return MakeBitsPictures(*original, job, stop);
        },
        [this, serial](BitsPictures pictures) {
            --tasks_;
            if (serial == serial_) show(std::move(pictures));
        });
}

void BitsView::show(BitsPictures pictures) {
    // A missing account means the count failed: the translated error replaces the "counting"
    // placeholder set by clear.
    if (!pictures.account) {
        mapView->setPlaceholder(TranslateMessage(pictures.error));
        return;
    }
    account_ = pictures.account;
    const explain::Account& a = *account_;
    mapView->setImage(std::move(pictures.map));
    insideCaption->setText(pictures.insideTitle);
    insideView->setImage(std::move(pictures.inside));
    insideView->setPlaceholder(pictures.insideTitle.isEmpty() ? Tr(text::kBitsNoInside)
                                                              : QString());
    chartLabel->setPixmap(QPixmap::fromImage(pictures.chart));
    // Computed in double so that width times height cannot overflow an int. For example, 3000
    // bytes over 100×100 pixels gives 8·3000/10000 = 2.400 bits per pixel.
    const double pixels = double(a.width) * a.height;
    QString summary = Tr(text::kBitsSummary)
                          .arg(a.fileBytes)
                          .arg(Number(8.0 * double(a.fileBytes) / pixels, 3))
                          .arg(Number(a.headerBits, 0))
                          .arg(Number(explain::HighestBitsPerPixel(a), 2));
    QStringList parts;
    // Parts with no bits are left out. The rest are joined with " ; " on a second line.
    for (const explain::Part& part : a.parts)
        if (part.bits > 0)
            parts << Tr(text::kBitsStatusPart)
                         .arg(QString::fromStdString(explain::PartLabel(part.key)),
                              Number(part.bits, 0));
    summaryLabel->setText(summary + "\n" + parts.join(" ; "));
}

QString BitsView::blockText(QPoint pixel) const {
    // The pixel must lie inside the accounted picture's width and height, otherwise there is
    // nothing to say.
    if (!account_ || pixel.x() < 0 || pixel.y() < 0 || pixel.x() >= account_->width ||
        pixel.y() >= account_->height)
        return {};
    const explain::BlockGrid& grid = account_->grid;
    // Integer division finds the block: with blocks of 8, pixel (17, 5) falls in column 2, row 0.
    // Bits per pixel divide the block's bits by the pixel count the grid gives for that block.
    const std::int32_t c = pixel.x() / grid.Block(), r = pixel.y() / grid.Block();
    const double bits = grid.At(c, r);
    QString line = Tr(text::kBitsStatusBlock)
                       .arg(c)
                       .arg(r)
                       .arg(Number(bits, 1))
                       .arg(Number(bits / double(grid.PixelsIn(c, r)), 2));
    // The block's costliest parts.
    std::vector<std::pair<double, std::int32_t>> parts;
    for (std::int32_t p = 0; p < grid.Parts(); ++p)
        if (grid.At(c, r, p) > 0) parts.push_back({grid.At(c, r, p), p});
    // Sorting the (bits, index) pairs through reverse iterators orders them by bits, largest
    // first. The resize then keeps the kStatusParts costliest.
    std::sort(parts.rbegin(), parts.rend());
    if (parts.size() > kStatusParts) parts.resize(kStatusParts);
    for (const auto& [partBits, p] : parts)
        line += "    " + Tr(text::kBitsStatusPart)
                             .arg(QString::fromStdString(
                                      explain::PartLabel(account_->parts[std::size_t(p)].key)),
                                  Number(partBits, 1));
    return line;
}

}  // namespace kav::gui
