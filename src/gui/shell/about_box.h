#pragma once
// AboutBox: the about box, shown modally from the main window's "A propos" item. The web
// page and the two e-mail addresses are settings.
#include <QDialog>
#include <string>

class QLabel;
class QPushButton;

namespace kav::gui {

struct AboutSettings {
    std::string WebPage = "https://kav-compression.example.org/";
    std::string Email1 = "auteur1@kav-compression.example.org";
    std::string Email2 = "auteur2@kav-compression.example.org";
};

class AboutBox : public QDialog {
    Q_OBJECT
  public:
    explicit AboutBox(const AboutSettings& settings, QWidget* parent = nullptr);

    QLabel* versionLabel;
    QLabel* webLink;
    QLabel* firstMailLink;
    QLabel* secondMailLink;
    QPushButton* okButton;
};

}  // namespace kav::gui
