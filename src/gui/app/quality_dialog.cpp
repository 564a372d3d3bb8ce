#include "gui/app/quality_dialog.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

#include "gui/app/messages.h"
#include "platform/messages.h"

namespace kav::gui {

std::optional<int> ParseWholeNumber(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok) return std::nullopt;
    return value;
}

QualityDialog::QualityDialog(QWidget* parent) : QDialog(parent) {
    setObjectName("fmJpegOptions");  // the design's name of this window
    setWindowTitle(msg::kJpegOptionsCaption);
    setFixedSize(162, 138);

    rgQualite = new QGroupBox(msg::kQualiteGroup, this);
    rgQualite->setGeometry(8, 4, 146, 88);
    rbQualite = new QRadioButton(msg::kQualiteRange, rgQualite);
    rbQualite->setGeometry(10, 24, 82, 22);
    rbQualite->setChecked(true);
    rbDefaut = new QRadioButton(msg::kQualiteDefaut, rgQualite);
    rbDefaut->setGeometry(10, 54, 82, 22);
    edQualite = new QLineEdit(msg::kQualiteInitial, rgQualite);
    edQualite->setGeometry(96, 23, 40, 24);
    connect(rbQualite, &QRadioButton::clicked, this, &QualityDialog::rgQualiteClick);
    connect(rbDefaut, &QRadioButton::clicked, this, &QualityDialog::rgQualiteClick);
    connect(edQualite, &QLineEdit::editingFinished, this, [this] { edQualiteExit(); });

    Button1 = new QPushButton(msg::kOk, this);
    Button1->setGeometry(8, 102, 70, 28);
    Button1->setDefault(true);
    Button2 = new QPushButton(msg::kAnnuler, this);
    Button2->setGeometry(84, 102, 70, 28);
    connect(Button1, &QPushButton::clicked, this, &QualityDialog::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

int QualityDialog::ItemIndex() const {
    return rbDefaut->isChecked() ? 1 : 0;
}

void QualityDialog::rgQualiteClick() {
    edQualite->setEnabled(ItemIndex() == 0);
}

bool QualityDialog::edQualiteExit() {
    // The error box takes the focus away from the box; that second exit is the same one.
    if (exiting_) return false;
    const std::optional<int> value = ParseWholeNumber(edQualite->text());
    if (!value) {
        exiting_ = true;
        ShowError(QString(msg::kNotAnInteger).arg(edQualite->text()).toStdString());
        exiting_ = false;
        return false;
    }
    if (*value <= 0) edQualite->setText("1");
    if (*value > 100) edQualite->setText("100");
    return true;
}

// Clicking OK leaves the quality box first; a text that is not a whole number keeps the
// dialog open, as the failed exit keeps the focus in the box.
void QualityDialog::Button1Click() {
    if (edQualite->isEnabled() && !edQualiteExit()) return;
    accept();
}

std::optional<int> QualityDialog::Quality() const {
    if (ItemIndex() == 1) return 0;
    const std::optional<int> value = ParseWholeNumber(edQualite->text());
    if (!value) return std::nullopt;
    return std::clamp(*value, 1, 100);
}

}  // namespace kav::gui
