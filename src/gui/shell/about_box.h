#pragma once
// AboutBox: the about box, shown modally from the main window's "A propos" item. The web
// page and the two e-mail addresses are settings.
#include <QDialog>
#include <string>

class QGridLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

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

  private:
    // The constructor's parts, in the order it calls them.
    QWidget* createPanel(const AboutSettings& settings);
    void addCredits(QWidget* panel, QVBoxLayout* layout);  // title, authors, what the program is
    void addLinks(const AboutSettings& settings, QWidget* panel, QVBoxLayout* layout);
    QGridLayout* createButtonRow();  // the version beside "OK"
    void layOut(QWidget* panel, QGridLayout* buttonRow);

    QLabel* versionLabel_;
    QLabel* webLink_;
    QLabel* firstMailLink_;
    QLabel* secondMailLink_;
    QPushButton* okButton_;
};

}  // namespace kav::gui
