#include "gui/converter/quality_dialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "gui/common/messages.h"
#include "gui/common/translation.h"
#include "platform/messages.h"

namespace kav::gui {
namespace {

// Room for the title bar's icon and buttons beside the caption.
constexpr int kTitleBarControls = 130;

}  // namespace

std::optional<int> ParseWholeNumber(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok) return std::nullopt;
    return value;
}

QualityDialog::QualityDialog(QWidget* parent) : QDialog(parent) {
    setObjectName("fmJpegOptions");  // the design's name of this window
    setWindowTitle(Tr(msg::kJpegOptionsCaption));
    createChoices();
    createButtons();
    layOut();
}

void QualityDialog::createChoices() {
    qualityGroup_ = new QGroupBox(Tr(msg::kQualiteGroup), this);
    qualityGroup_->setObjectName("rgQualite");
    rangeChoice_ = new QRadioButton(Tr(msg::kQualiteRange), qualityGroup_);
    rangeChoice_->setObjectName("rangeChoice");
    rangeChoice_->setChecked(true);
    defaultChoice_ = new QRadioButton(Tr(msg::kQualiteDefaut), qualityGroup_);
    defaultChoice_->setObjectName("defaultChoice");
    qualityEdit_ = new QLineEdit(Tr(msg::kQualiteInitial), qualityGroup_);
    qualityEdit_->setObjectName("edQualite");
    // Wide enough for "100" and more.
    qualityEdit_->setMinimumWidth(qualityEdit_->fontMetrics().horizontalAdvance("00000") + 12);
    auto* choices = new QGridLayout(qualityGroup_);
    choices->addWidget(rangeChoice_, 0, 0);
    choices->addWidget(qualityEdit_, 0, 1);
    choices->addWidget(defaultChoice_, 1, 0);
    connect(rangeChoice_, &QRadioButton::clicked, this, &QualityDialog::followChoice);
    connect(defaultChoice_, &QRadioButton::clicked, this, &QualityDialog::followChoice);
    connect(qualityEdit_, &QLineEdit::editingFinished, this, [this] { checkQuality(); });
    connect(qualityEdit_, &QLineEdit::textEdited, this, [this] { clampedUnseen_ = false; });
}

void QualityDialog::createButtons() {
    okButton_ = new QPushButton(Tr(msg::kOk), this);
    okButton_->setObjectName("Button1");
    okButton_->setDefault(true);
    cancelButton_ = new QPushButton(Tr(msg::kAnnuler), this);
    cancelButton_->setObjectName("Button2");
    connect(okButton_, &QPushButton::clicked, this, &QualityDialog::confirm);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
}

void QualityDialog::layOut() {
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(okButton_);
    buttons->addWidget(cancelButton_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(qualityGroup_);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // The caption must not be cut in the title bar.
    setMinimumWidth(
        std::max(162, fontMetrics().horizontalAdvance(windowTitle()) + kTitleBarControls));
}

int QualityDialog::choiceIndex() const {
    return defaultChoice_->isChecked() ? 1 : 0;
}

void QualityDialog::followChoice() {
    qualityEdit_->setEnabled(choiceIndex() == 0);
}

bool QualityDialog::checkQuality() {
    // The error box takes the focus away from the box; that second exit is the same one.
    if (checking_) return false;
    const std::optional<int> value = ParseWholeNumber(qualityEdit_->text());
    if (!value) {
        checking_ = true;
        ShowError(Tr(msg::kNotAnInteger).arg(qualityEdit_->text()).toStdString());
        checking_ = false;
        return false;
    }
    const int held = std::clamp(*value, 1, 100);
    if (held != *value) {
        qualityEdit_->setText(QString::number(held));
        clampedUnseen_ = true;
    }
    return true;
}

// OK leaves the quality box first; a text that is not a whole number keeps the dialog open, as
// the failed exit keeps the focus in the box. A value the exit has just clamped is shown before
// anything is saved with it.
void QualityDialog::confirm() {
    if (qualityEdit_->isEnabled()) {
        if (!checkQuality()) return;
        if (clampedUnseen_) {
            clampedUnseen_ = false;
            qualityEdit_->setFocus();
            qualityEdit_->selectAll();
            return;
        }
    }
    accept();
}

// Enter in the quality box has already checked it when it was left: a refused text is not
// checked a second time by the default button.
void QualityDialog::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && focusWidget() == qualityEdit_ && !ParseWholeNumber(qualityEdit_->text())) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

std::optional<int> QualityDialog::Quality() const {
    if (choiceIndex() == 1) return 0;
    const std::optional<int> value = ParseWholeNumber(qualityEdit_->text());
    if (!value) return std::nullopt;
    return std::clamp(*value, 1, 100);
}

QString QualityDialog::qualityText() const {
    return qualityEdit_->text();
}

}  // namespace kav::gui
