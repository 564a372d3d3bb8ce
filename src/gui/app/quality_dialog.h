#pragma once
// QualityDialog: the JPEG quality dialog, shown modally by the converter before a JKAV save.
// It keeps the last choice and the last quality for the next save.
#include <QDialog>
#include <optional>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kav::gui {

class QualityDialog : public QDialog {
    Q_OBJECT
  public:
    explicit QualityDialog(QWidget* parent = nullptr);

    QGroupBox* rgQualite;
    QRadioButton* rbQualite;  // item 0, "(1 - 100)"
    QRadioButton* rbDefaut;   // item 1, "Défaut"
    QLineEdit* edQualite;
    QPushButton* Button1;  // OK
    QPushButton* Button2;  // Annuler

    // The selected item of rgQualite: 0 for "(1 - 100)", 1 for "Défaut".
    int ItemIndex() const;
    void rgQualiteClick();
    // Leaving the quality box: clamps a whole number to 1..100; any other text shows the
    // conversion error and stays as typed (false).
    bool edQualiteExit();
    void Button1Click();

    // The quality a save uses: 0 for "Défaut", else the whole number of the box held to 1..100;
    // nothing when the box does not hold a whole number.
    std::optional<int> Quality() const;

  private:
    bool exiting_ = false;
};

// The whole number a text holds (surrounding blanks allowed), as the framework reads one.
std::optional<int> ParseWholeNumber(const QString& text);

}  // namespace kav::gui
