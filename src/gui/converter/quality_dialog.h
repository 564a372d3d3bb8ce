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

    QGroupBox* qualityGroup;
    QRadioButton* rangeChoice;    // item 0, "(1 - 100)"
    QRadioButton* defaultChoice;  // item 1, "Défaut"
    QLineEdit* qualityEdit;
    QPushButton* okButton;
    QPushButton* cancelButton;

    // The selected item of the group: 0 for "(1 - 100)", 1 for "Défaut".
    int choiceIndex() const;
    // The quality box is usable for "(1 - 100)" only.
    void followChoice();
    // Leaving the quality box: clamps a whole number to 1..100; any other text shows the
    // conversion error and stays as typed (false).
    bool checkQuality();
    // OK: closes with the OK result once the box holds a quality the user has seen. A value
    // that the check has just clamped stays on show for a second OK.
    void confirm();

    // The quality a save uses: 0 for "Défaut", else the whole number of the box held to 1..100;
    // nothing when the box does not hold a whole number.
    std::optional<int> Quality() const;

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    bool checking_ = false;       // an error box of the check is open
    bool clampedUnseen_ = false;  // the check changed the box since the user last confirmed
};

// The whole number a text holds (surrounding blanks allowed), as the framework reads one.
std::optional<int> ParseWholeNumber(const QString& text);

}  // namespace kav::gui
