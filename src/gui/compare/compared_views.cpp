/*
 * Shows the original, the decoded picture and their difference in three PictureViews that share
 * one SharedViewport, so zoom and pan move them together. setOriginal converts the original on a
 * worker. showTechnique decodes the chosen technique with the current difference style and gets
 * both pictures back. Later gain or heat-map changes only redraw the difference through
 * makeDifference. Every background task goes through inBackground, which keeps tasks_ for isBusy,
 * and each reply compares its captured serial with serial_ to drop results for an older original
 * or technique.
 */
#include "gui/compare/compared_views.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSlider>

#include "gui/common/background_task.h"
#include "gui/common/translation.h"
#include "gui/compare/messages.h"
#include "gui/compare/picture_view.h"
#include "metrics/difference_picture.h"

namespace kav::gui {

namespace text = compare_msg;

namespace {

// Top of the gain slider's range. The gain label's minimum width is measured on "Gain ×32" to
// match it.
constexpr int kMaxGain = 32;

QLabel* Caption(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

// nullopt when the view has no image yet or the pixel lies outside it, so pixelText leaves that
// value out.
std::optional<QRgb> PixelOf(const QImage& image, QPoint pixel) {
    if (image.isNull() || !image.valid(pixel)) return std::nullopt;
    return image.pixel(pixel);
}

QString Channels(QRgb c) {
    return QString("(%1, %2, %3)").arg(qRed(c)).arg(qGreen(c)).arg(qBlue(c));
}

// A signed difference as people write it: +3, −2, 0.
QString Signed(int v) {
    if (v > 0) return QString("+%1").arg(v);
    if (v < 0) return QString("−%1").arg(-v);
    return "0";
}

// Decoded minus original, channel by channel: a red of 100 decoded as 97 reads "−3".
QString Gaps(QRgb original, QRgb decoded) {
    return QString("(%1, %2, %3)")
        .arg(Signed(qRed(decoded) - qRed(original)), Signed(qGreen(decoded) - qGreen(original)),
             Signed(qBlue(decoded) - qBlue(original)));
}

}  // namespace

// changeDifferenceStyle runs after the signals are connected to set the gain label and caption. At
// that point decoded_ is null, so it draws nothing.
ComparedViews::ComparedViews(QWidget* parent) : QWidget(parent) {
    setObjectName("comparedViews");
    createViews();
    createControls();
    layOut();
    connectControls();
    changeDifferenceStyle();
    updateZoomLabel();
}

void ComparedViews::createViews() {
    // Made first because each PictureView takes the viewport in its constructor.
    viewport = new SharedViewport(this);
    viewport->setObjectName("sharedViewport");
    originalView = new PictureView(viewport, this);
    originalView->setObjectName("originalView");
    decodedView = new PictureView(viewport, this);
    decodedView->setObjectName("decodedView");
    decodedView->setPlaceholder(Tr(text::kChooseTechnique));
    differenceView = new PictureView(viewport, this);
    differenceView->setObjectName("differenceView");
    decodedCaption = Caption(Tr(text::kDecoded), this);
    decodedCaption->setObjectName("decodedCaption");
    differenceCaption = Caption(Tr(text::kDifference), this);
    differenceCaption->setObjectName("differenceCaption");
}

void ComparedViews::createControls() {
    gainSlider = new QSlider(Qt::Horizontal, this);
    gainSlider->setObjectName("gainSlider");
    gainSlider->setRange(1, kMaxGain);
    gainSlider->setValue(metrics::kDefaultGain);
    gainSlider->setMaximumWidth(220);
    gainLabel = new QLabel(this);
    gainLabel->setObjectName("gainLabel");
    // Sized for the widest expected text so that the label does not change width as the gain
    // moves. The zoom label below works the same way with "3200 %".
    gainLabel->setMinimumWidth(gainLabel->fontMetrics().horizontalAdvance("Gain ×32") + 4);
    heatMapBox = new QCheckBox(Tr(text::kHeatMap), this);
    heatMapBox->setObjectName("heatMapBox");
    zoomLabel = new QLabel(this);
    zoomLabel->setObjectName("zoomLabel");
    zoomLabel->setMinimumWidth(zoomLabel->fontMetrics().horizontalAdvance("3200 %") + 4);
    zoomLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    fitButton = new QPushButton(Tr(text::kFit), this);
    fitButton->setObjectName("fitButton");
    actualSizeButton = new QPushButton(Tr(text::kActualSize), this);
    actualSizeButton->setObjectName("actualSizeButton");
}

void ComparedViews::layOut() {
    auto* controls = new QHBoxLayout;
    controls->addWidget(gainLabel);
    controls->addWidget(gainSlider);
    controls->addSpacing(12);
    controls->addWidget(heatMapBox);
    controls->addStretch(1);
    controls->addWidget(zoomLabel);
    controls->addWidget(fitButton);
    controls->addWidget(actualSizeButton);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 4, 0, 0);
    // The original's caption is not kept in a member because its text never changes.
    grid->addWidget(Caption(Tr(text::kOriginal), this), 0, 0);
    grid->addWidget(decodedCaption, 0, 1);
    grid->addWidget(differenceCaption, 0, 2);
    grid->addWidget(originalView, 1, 0);
    grid->addWidget(decodedView, 1, 1);
    grid->addWidget(differenceView, 1, 2);
    grid->addLayout(controls, 2, 0, 1, 3);
    grid->setRowStretch(1, 1);
    for (int c = 0; c < 3; ++c) grid->setColumnStretch(c, 1);
}

void ComparedViews::connectControls() {
    connect(gainSlider, &QSlider::valueChanged, this, &ComparedViews::changeDifferenceStyle);
    connect(heatMapBox, &QCheckBox::toggled, this, &ComparedViews::changeDifferenceStyle);
    connect(fitButton, &QPushButton::clicked, viewport, &SharedViewport::fit);
    // Zoom 1, which updateZoomLabel shows as 100 %.
    connect(actualSizeButton, &QPushButton::clicked, viewport, [this] { viewport->setZoom(1); });
    connect(viewport, &SharedViewport::changed, this, &ComparedViews::updateZoomLabel);
    for (PictureView* view : {originalView, decodedView, differenceView})
        connect(view, &PictureView::hovered, this, &ComparedViews::showHover);
}

ComparedViews::~ComparedViews() {
    // Asks a decode still running on a worker to stop.
    decodeStop_.request_stop();
}

DifferenceStyle ComparedViews::style() const {
    // Compared with shownStyle_ to decide whether the difference must be made again.
    return {gainSlider->value(), heatMapBox->isChecked()};
}

template <class Work, class Done>
void ComparedViews::inBackground(Work work, Done done) {
    // tasks_ drops before done runs, so a done that starts another task (as makeDifference does)
    // leaves the count correct.
    ++tasks_;
    platform::RunInBackground(this, std::move(work), [this, done = std::move(done)](auto result) {
        --tasks_;
        done(std::move(result));
    });
}

void ComparedViews::setOriginal(std::shared_ptr<const sImage> original) {
    // The new serial makes every reply for the previous original or technique stale. The
    // conversion below captures it too.
    const unsigned serial = ++serial_;
    decodeStop_.request_stop();
    original_ = std::move(original);
    decoded_.reset();
    job_.reset();
    decodedCaption->setText(Tr(text::kDecoded));
    for (PictureView* view : {originalView, decodedView, differenceView}) view->setImage({});
    decodedView->setPlaceholder(Tr(text::kChooseTechnique));
    differenceView->setPlaceholder({});
    // With no original, the views stay empty and the viewport keeps its previous picture size.
    if (!original_) return;
    // The viewport takes the size from the sImage at once, without waiting for the converted
    // QImage.
    viewport->setPictureSize(QSize(original_->Width, original_->Height));
    inBackground([picture = original_] { return ToQImage(*picture); },
                 [this, serial](QImage image) {
                     if (serial == serial_) originalView->setImage(std::move(image));
                 });
}

std::optional<techniques::Technique> ComparedViews::technique() const {
    return job_ ? std::optional(job_->technique) : std::nullopt;
}

void ComparedViews::showTechnique(const ComparisonJob& job, const QString& name) {
    if (!original_) return;
    // Same technique and threshold as shown: nothing is decoded again.
    if (job_ && job_->technique == job.technique && job_->rleThreshold == job.rleThreshold) return;
    job_ = job;
    decoded_.reset();
    decodedCaption->setText(Tr(text::kDecodedOf).arg(name));
    for (PictureView* view : {decodedView, differenceView}) {
        view->setImage({});
        view->setPlaceholder(Tr(text::kDecoding));
    }
    decodeStop_.request_stop();
    // A new source is needed, since the previous one was just asked to stop.
    decodeStop_ = std::stop_source();
    // The original stays: its serial must not drop the original's picture still being made.
    const unsigned serial = ++serial_;
    inBackground(
        [original = original_, job, style = style(), stop = decodeStop_.get_token()] {
            return std::pair(DecodeForViews(*original, job, style, stop), style);
        },
        [this, serial](std::pair<DecodedPictures, DifferenceStyle> made) {
            if (serial != serial_) return;
            auto& [pictures, madeStyle] = made;
            // Decode failure: the message goes to the decoded view. decoded_ stays null, so
            // makeDifference does nothing until a new technique is shown.
            if (!pictures.decoded) {
                decodedView->setPlaceholder(TranslateMessage(pictures.error));
                differenceView->setPlaceholder({});
                return;
            }
            decoded_ = pictures.decoded;
            shownStyle_ = madeStyle;
            decodedView->setImage(std::move(pictures.decodedImage));
            differenceView->setImage(std::move(pictures.differenceImage));
            makeDifference();
        });
}

// The caption names the heat map when it is on, otherwise the gain label's text.
void ComparedViews::changeDifferenceStyle() {
    gainLabel->setText(Tr(text::kGain).arg(gainSlider->value()));
    differenceCaption->setText(
        heatMapBox->isChecked() ? QString("%1 (%2)").arg(Tr(text::kDifference), Tr(text::kHeatMap))
                                : QString("%1 (%2)").arg(Tr(text::kDifference), gainLabel->text()));
    makeDifference();
}

// One difference picture at a time: a slider dragged across its range makes the first and
// the last, not every step between.
void ComparedViews::makeDifference() {
    // Returns when nothing is decoded, when one difference is already being made (its reply calls
    // back here), or when the shown style is the wanted one.
    if (!decoded_ || differencing_ || shownStyle_ == style()) return;
    differencing_ = true;
    const DifferenceStyle wanted = style();
    // serial_ is not bumped here: only a new original or technique makes this reply stale.
    const unsigned serial = serial_;
    inBackground([original = original_, decoded = decoded_,
                  wanted] { return DifferenceImage(*original, *decoded, wanted); },
                 [this, serial, wanted](QImage image) {
                     // Cleared even for a stale reply so that a later request can start. The call
                     // below picks up changes made while this picture was made. For example, a
                     // drag from 8 to 20 makes gain 9, skips 10 to 19, then makes 20.
                     differencing_ = false;
                     if (serial == serial_) {
                         differenceView->setImage(std::move(image));
                         shownStyle_ = wanted;
                     }
                     makeDifference();
                 });
}

void ComparedViews::updateZoomLabel() {
    // Below 10 % one decimal is kept: zoom 0.05 shows 5.0, zoom 0.5 shows 50.
    const double percent = viewport->zoom() * 100;
    zoomLabel->setText(
        Tr(text::kZoomLevel).arg(QLocale().toString(percent, 'f', percent < 10 ? 1 : 0)));
}

// Values come from the QImages the views hold. The gap is given only when both the original and
// the decoded pixel exist.
QString ComparedViews::pixelText(QPoint pixel) const {
    const auto original = PixelOf(originalView->image(), pixel);
    const auto decoded = PixelOf(decodedView->image(), pixel);
    const auto difference = PixelOf(differenceView->image(), pixel);
    QStringList parts{Tr(text::kStatusPixel).arg(pixel.x()).arg(pixel.y())};
    if (original) parts << Tr(text::kStatusOriginal).arg(Channels(*original));
    if (decoded) parts << Tr(text::kStatusDecoded).arg(Channels(*decoded));
    if (difference) parts << Tr(text::kStatusDifference).arg(Channels(*difference));
    if (original && decoded) parts << Tr(text::kStatusGap).arg(Gaps(*original, *decoded));
    return parts.join("    ");
}

void ComparedViews::showHover(std::optional<QPoint> pixel) {
    emit statusChanged(pixel ? pixelText(*pixel) : QString());
}

}  // namespace kav::gui
