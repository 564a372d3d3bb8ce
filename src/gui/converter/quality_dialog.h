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
    // The quality box as typed, for the message about a text that is not a whole number.
    QString qualityText() const;

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    // The constructor's parts, in the order it calls them.
    void createChoices();  // " Qualité ": the two items and the quality box
    void createButtons();  // "OK" and "Annuler"
    void layOut();

    QGroupBox* qualityGroup_;
    QRadioButton* rangeChoice_;    // item 0, "(1 - 100)"
    QRadioButton* defaultChoice_;  // item 1, "Défaut"
    QLineEdit* qualityEdit_;
    QPushButton* okButton_;
    QPushButton* cancelButton_;
    bool checking_ = false;       // an error box of the check is open
    bool clampedUnseen_ = false;  // the check changed the box since the user last confirmed
};

// The whole number a text holds (surrounding blanks allowed), as the framework reads one.
std::optional<int> ParseWholeNumber(const QString& text);

}  // namespace kav::gui
