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

    qualityGroup = new QGroupBox(Tr(msg::kQualiteGroup), this);
    qualityGroup->setObjectName("rgQualite");
    rangeChoice = new QRadioButton(Tr(msg::kQualiteRange), qualityGroup);
    rangeChoice->setObjectName("rangeChoice");
    rangeChoice->setChecked(true);
    defaultChoice = new QRadioButton(Tr(msg::kQualiteDefaut), qualityGroup);
    defaultChoice->setObjectName("defaultChoice");
    qualityEdit = new QLineEdit(Tr(msg::kQualiteInitial), qualityGroup);
    qualityEdit->setObjectName("edQualite");
    // Wide enough for "100" and more.
    qualityEdit->setMinimumWidth(qualityEdit->fontMetrics().horizontalAdvance("00000") + 12);
    auto* choices = new QGridLayout(qualityGroup);
    choices->addWidget(rangeChoice, 0, 0);
    choices->addWidget(qualityEdit, 0, 1);
    choices->addWidget(defaultChoice, 1, 0);
    connect(rangeChoice, &QRadioButton::clicked, this, &QualityDialog::followChoice);
    connect(defaultChoice, &QRadioButton::clicked, this, &QualityDialog::followChoice);
    connect(qualityEdit, &QLineEdit::editingFinished, this, [this] { checkQuality(); });
    connect(qualityEdit, &QLineEdit::textEdited, this, [this] { clampedUnseen_ = false; });

    okButton = new QPushButton(Tr(msg::kOk), this);
    okButton->setObjectName("Button1");
    okButton->setDefault(true);
    cancelButton = new QPushButton(Tr(msg::kAnnuler), this);
    cancelButton->setObjectName("Button2");
    connect(okButton, &QPushButton::clicked, this, &QualityDialog::confirm);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(qualityGroup);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // The caption must not be cut in the title bar.
    setMinimumWidth(
        std::max(162, fontMetrics().horizontalAdvance(windowTitle()) + kTitleBarControls));
}

int QualityDialog::choiceIndex() const {
    return defaultChoice->isChecked() ? 1 : 0;
}

void QualityDialog::followChoice() {
    qualityEdit->setEnabled(choiceIndex() == 0);
}

bool QualityDialog::checkQuality() {
    // The error box takes the focus away from the box; that second exit is the same one.
    if (checking_) return false;
    const std::optional<int> value = ParseWholeNumber(qualityEdit->text());
    if (!value) {
        checking_ = true;
        ShowError(Tr(msg::kNotAnInteger).arg(qualityEdit->text()).toStdString());
        checking_ = false;
        return false;
    }
    const int held = std::clamp(*value, 1, 100);
    if (held != *value) {
        qualityEdit->setText(QString::number(held));
        clampedUnseen_ = true;
    }
    return true;
}

// OK leaves the quality box first; a text that is not a whole number keeps the dialog open, as
// the failed exit keeps the focus in the box. A value the exit has just clamped is shown before
// anything is saved with it.
void QualityDialog::confirm() {
    if (qualityEdit->isEnabled()) {
        if (!checkQuality()) return;
        if (clampedUnseen_) {
            clampedUnseen_ = false;
            qualityEdit->setFocus();
            qualityEdit->selectAll();
            return;
        }
    }
    accept();
}

// Enter in the quality box has already checked it when it was left: a refused text is not
// checked a second time by the default button.
void QualityDialog::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && focusWidget() == qualityEdit && !ParseWholeNumber(qualityEdit->text())) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

std::optional<int> QualityDialog::Quality() const {
    if (choiceIndex() == 1) return 0;
    const std::optional<int> value = ParseWholeNumber(qualityEdit->text());
    if (!value) return std::nullopt;
    return std::clamp(*value, 1, 100);
}

}  // namespace kav::gui
