/*
 * Builds the modal about box: a sunken panel of credits, two columns of algorithms and formats,
 * then the web and mail links from AboutSettings, with the version and OK button below. The
 * constructor builds the panel, then the button row, then stacks both; addCredits runs before
 * addLinks, so the links sit under the texts. A minimum-size layout constraint keeps the box at
 * least kClientSize while letting it grow to fit.
 */
#include "gui/shell/about_box.h"

#include <QDesktopServices>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "gui/common/messages.h"
#include "gui/common/translation.h"
#include "kav_version.h"

namespace kav::gui {
namespace {

// A pointSize of 0 or less keeps the inherited size; bold is always set, so false clears any
// inherited boldness.
QLabel* Text(const QString& text, QWidget* parent, int pointSize = 0, bool bold = false) {
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    if (pointSize > 0) font.setPointSize(pointSize);
    font.setBold(bold);
    label->setFont(font);
    label->setWordWrap(true);
    return label;
}

// A blue underlined label with a hand cursor that opens url with the desktop's handler.
QLabel* Link(const QString& text, const QString& url, const QString& hint, QWidget* parent) {
    // Address and text are HTML-escaped before going into the anchor, so an ampersand or angle
    // bracket in a setting does not break the rich text.
    auto* label = new QLabel(QString("<a href=\"%1\" style=\"color:#0000ff\">%2</a>")
                                 .arg(url.toHtmlEscaped(), text.toHtmlEscaped()),
                             parent);
    label->setTextFormat(Qt::RichText);
    label->setToolTip(hint);
    label->setCursor(Qt::PointingHandCursor);
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    // Off so that a click only emits linkActivated, and the handler below does the opening.
    label->setOpenExternalLinks(false);
    // Nothing is reported when no program handles the address.
    QObject::connect(label, &QLabel::linkActivated,
                     [](const QString& link) { QDesktopServices::openUrl(QUrl(link)); });
    return label;
}

QWidget* Column(const QString& title, const QStringList& items, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    // The leading <u> tag makes Qt's automatic format detection treat the title as rich text.
    layout->addWidget(Text("<u>" + title + "</u>", box, 0, true));
    for (const QString& item : items) layout->addWidget(Text(item, box));
    return box;
}

// Minimum and starting size of the box: 460 wide, 380 high.
constexpr QSize kClientSize(460, 380);

}  // namespace

AboutBox::AboutBox(const AboutSettings& settings, QWidget* parent) : QDialog(parent) {
    setObjectName("AboutBox");  // the design's name of this window
    setWindowTitle(Tr(msg::kAboutCaption));

    QWidget* panel = createPanel(settings);
    QGridLayout* buttonRow = createButtonRow();
    layOut(panel, buttonRow);
}

// The bevelled panel: the credits, then the links.
QWidget* AboutBox::createPanel(const AboutSettings& settings) {
    auto* panel = new QFrame(this);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    auto* layout = new QVBoxLayout(panel);
    addCredits(panel, layout);
    addLinks(settings, panel, layout);
    return panel;
}

void AboutBox::addCredits(QWidget* panel, QVBoxLayout* layout) {
    QLabel* title = Text(Tr(msg::kAppTitle), panel, 16, true);
    QFont titleFont = title->font();
    titleFont.setUnderline(true);
    title->setFont(titleFont);
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);

    QLabel* authors = Text(Tr(msg::kAboutTeam), panel, 14);
    QFont script = authors->font();
    // The families are tried in turn, so a script face is used where one is installed and the
    // generic cursive family otherwise.
    script.setFamilies({"URW Chancery L", "Z003", "Comic Sans MS", "cursive"});
    script.setItalic(true);
    authors->setFont(script);
    authors->setAlignment(Qt::AlignCenter);
    layout->addWidget(authors);
    layout->addWidget(Text(Tr(msg::kAboutProject), panel));

    auto* columns = new QGridLayout;
    // The algorithm names and format extensions stay untranslated; only the column titles and the
    // predictive entry go through Tr.
    columns->addWidget(
        Column(Tr(msg::kAboutAlgorithms), {"RLE", "LZW", "JPEG", Tr(msg::kAboutPredictive)}, panel),
        0, 0);
    columns->addWidget(Column(Tr(msg::kAboutFormats), {"RKAV", "WKAV", "JKAV", "PKAV"}, panel), 0,
                       1);
    layout->addLayout(columns);

    layout->addWidget(Text(Tr(msg::kAboutImproved), panel));
    layout->addWidget(Text(Tr(msg::kAboutRights), panel));
    layout->addWidget(Text(Tr(msg::kAboutLatest), panel));
}

void AboutBox::addLinks(const AboutSettings& settings, QWidget* panel, QVBoxLayout* layout) {
    const QString web = QString::fromStdString(settings.WebPage);
    const QString mail1 = QString::fromStdString(settings.Email1);
    const QString mail2 = QString::fromStdString(settings.Email2);
    webLink_ = Link(web, web, Tr(msg::kAboutWebHint), panel);
    webLink_->setObjectName("lblWeb");
    layout->addWidget(webLink_);
    // The two addresses one under the other: side by side they do not fit the box's width.
    auto* contact = new QGridLayout;
    contact->addWidget(Text(Tr(msg::kAboutContact), panel), 0, 0, Qt::AlignTop);
    // Each address is shown bare and opened with a mailto: prefix, so the desktop hands it to its
    // mail handler.
    firstMailLink_ = Link(mail1, "mailto:" + mail1, Tr(msg::kAboutMailHint), panel);
    firstMailLink_->setObjectName("lblMail1");
    secondMailLink_ = Link(mail2, "mailto:" + mail2, Tr(msg::kAboutMailHint), panel);
    secondMailLink_->setObjectName("lblMail2");
    contact->addWidget(firstMailLink_, 0, 1);
    contact->addWidget(secondMailLink_, 1, 1);
    contact->setColumnStretch(1, 1);
    layout->addLayout(contact);
}

QGridLayout* AboutBox::createButtonRow() {
    okButton_ = new QPushButton(Tr(msg::kOk), this);
    okButton_->setObjectName("OKButton");
    okButton_->setDefault(true);
    connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);

    // The version sits beside the button, where the panel's texts leave room.
    versionLabel_ = new QLabel(Tr(msg::kAboutVersion).arg(kav::kVersion), this);
    versionLabel_->setObjectName("versionLabel");
    auto* buttonRow = new QGridLayout;
    buttonRow->addWidget(versionLabel_, 0, 0, Qt::AlignLeft | Qt::AlignVCenter);
    buttonRow->addWidget(okButton_, 0, 1);
    // Columns 0 and 2 stretch equally, which keeps the OK button in column 1 centred, with the
    // version at the left of column 0.
    buttonRow->setColumnStretch(0, 1);
    buttonRow->setColumnStretch(2, 1);
    return buttonRow;
}

void AboutBox::layOut(QWidget* panel, QGridLayout* buttonRow) {
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(panel);
    outer->addLayout(buttonRow);
    // The box's own size, or what its texts need when a long address or a large font asks for
    // more: no text is ever cut.
    outer->setSizeConstraint(QLayout::SetMinimumSize);
    // The layout's minimum already keeps texts whole; this raises the floor to kClientSize, and
    // resize takes the larger value in each direction, so a sizeHint of 500 by 300 gives 500 by
    // 380.
    setMinimumSize(kClientSize);
    resize(sizeHint().expandedTo(kClientSize));
}

}  // namespace kav::gui
