/*
 * Tests for the application's small dialogs, driven through Qt Test: the quality dialog's checks
 * and clamping, the image information table, the progress and zoom windows, the about box, and the
 * platform file dialog. Widgets are found by object name through Child, and error boxes are caught
 * by MessageRecorder. Modal runs go to ScopedModalRunner or ScopedFileDialogAnswers, so no test
 * waits on a real dialog. Tests that use the application's shared windows build an AppFixture
 * first and reach those windows through Windows(). Each data-driven test reads the rows that its
 * _data function adds.
 */
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSettings>
#include <QSplitter>
#include <QTableWidget>
#include <QTest>

#include "app_fixture.h"
#include "gui/common/image_control.h"
#include "gui/common/mdi_child.h"
#include "gui/common/progress_window.h"
#include "gui/converter/image_info_dialog.h"
#include "gui/converter/quality_dialog.h"
#include "gui/shell/about_box.h"
#include "gui/workbench/zoom_window.h"
#include "support/find_child.h"
#include "support/language_rows.h"
#include "tests.h"

namespace kav::test {

// Each row gives the text typed, the text the box must hold after checkQuality, and the value
// Quality() must then give. Values outside 1..100 go to the nearest end, so 150 becomes 100 and
// both 0 and -7 become 1. The "blanks around" row keeps " 42 " unchanged in the box while
// Quality() reads 42, so a value in range is parsed without the box being rewritten.
void DialogsTest::qualityBoxClampsOnExit_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("quality");
    QTest::newRow("above 100") << "150"
                               << "100" << 100;
    QTest::newRow("zero") << "0"
                          << "1" << 1;
    QTest::newRow("negative") << "-7"
                              << "1" << 1;
    QTest::newRow("lowest") << "1"
                            << "1" << 1;
    QTest::newRow("highest") << "100"
                             << "100" << 100;
    QTest::newRow("blanks around") << " 42 "
                                   << " 42 " << 42;
}

void DialogsTest::qualityBoxClampsOnExit() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(int, quality);
    MessageRecorder messages;
    gui::QualityDialog dialog;
    QLineEdit* box = Child<QLineEdit>(&dialog, "edQualite");
    box->setText(typed);
    // checkQuality returns true for any whole number, clamped or not; the empty recorder at the
    // end shows that clamping raises no error box.
    QVERIFY(dialog.checkQuality());
    QCOMPARE(box->text(), shown);
    QCOMPARE(dialog.Quality(), std::optional<int>(quality));
    QVERIFY(messages.Texts().empty());
}

// The box starts at "80" with choice 0. Once the default choice is clicked, the box is disabled
// and Quality() gives 0 whatever the box holds, here "abc".
void DialogsTest::qualityDefautIsZeroAndDisablesTheBox() {
    gui::QualityDialog dialog;
    QLineEdit* box = Child<QLineEdit>(&dialog, "edQualite");
    QCOMPARE(box->text(), QString("80"));
    QCOMPARE(dialog.choiceIndex(), 0);
    box->setText("abc");
    Child<QRadioButton>(&dialog, "defaultChoice")->click();
    QVERIFY(!box->isEnabled());
    QCOMPARE(dialog.Quality(), std::optional<int>(0));
    dialog.confirm();  // a disabled box is not checked
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    Child<QRadioButton>(&dialog, "rangeChoice")->click();
    QVERIFY(box->isEnabled());
}

// A text that is not a number is left as typed and Quality() is empty. checkQuality and confirm
// each show the same error, so two equal messages are recorded and the result stays Rejected.
void DialogsTest::qualityThatIsNotANumberKeepsTheDialogOpen() {
    MessageRecorder messages;
    gui::QualityDialog dialog;
    QLineEdit* box = Child<QLineEdit>(&dialog, "edQualite");
    box->setText("douze");
    QVERIFY(!dialog.checkQuality());
    QCOMPARE(box->text(), QString("douze"));
    QCOMPARE(dialog.Quality(), std::optional<int>());
    dialog.confirm();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(messages.Texts(),
             (std::vector<std::string>{"'douze' n'est pas une valeur entière valide",
                                       "'douze' n'est pas une valeur entière valide"}));
}

// The same file is shown twice to check that its two extra label/value pairs appear on the first
// showing only. The first report has 8 rows and the second only the 6 fixed ones, and the table
// ends with 6 rows.
void DialogsTest::informationExtraRowsShowOnce() {
    AppFixture app;
    sImage image = MakePhotoLikeImage(8, 6);
    sFichier file;
    file.Name = "photo.jkav";
    file.Format = "Image JKAV";
    file.Size = 321;
    file.ExtraLabels = {"Qualité (1-100)", "Taux comp."};
    file.ExtraValues = {"75", "12,5 %"};
    gui::ShowImageInfo(*Windows().imageInfoDialog, image, file);
    gui::ShowImageInfo(*Windows().imageInfoDialog, image, file);
    QCOMPARE(app.infos.size(), std::size_t(2));
    // Fixed labels carry two leading blanks and extra labels one; every value carries one.
    const ShownInfo expected = {{"  Nom", " photo.jkav"},      {"  Format", " Image JKAV"},
                                {"  Largeur (pix)", " 8"},     {"  Hauteur (pix)", " 6"},
                                {"  Taille (octets)", " 321"}, {"  Couleurs", " 16777216"},
                                {" Qualité (1-100)", " 75"},   {" Taux comp.", " 12,5 %"}};
    QCOMPARE(app.infos[0], expected);
    // expected.begin() + 6 cuts the list just before the two extra rows.
    QCOMPARE(app.infos[1], ShownInfo(expected.begin(), expected.begin() + 6));
    QCOMPARE(Child<QTableWidget>(Windows().imageInfoDialog, "SG")->rowCount(), 6);
    QCOMPARE(Windows().imageInfoDialog->windowTitle(), QString("Informations sur l'image"));
}

// Enter in a quality box that does not hold a whole number: one error box, as a click on OK
// gives, and the dialog stays open.
void DialogsTest::enterOnATextThatIsNotANumberShowsOneError() {
    MessageRecorder messages;
    gui::QualityDialog dialog;
    QLineEdit* box = Child<QLineEdit>(&dialog, "edQualite");
    // The dialog is shown, exposed and active, with the focus in the box, so Return is handled as
    // it is for a user typing there.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.activateWindow();
    box->setFocus();
    box->setText("douze");
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(messages.Texts(),
             std::vector<std::string>{"'douze' n'est pas une valeur entière valide"});
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    // A whole number and Enter close the dialog with OK.
    box->setText("42");
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // Still one message: the accepted 42 adds none.
    QCOMPARE(messages.Texts().size(), std::size_t(1));
}

// A quality outside 1..100 is held to it in the box before anything is saved: the first OK
// (Enter, or a click) shows the held value, the next one accepts it.
void DialogsTest::clampedQualityIsShownBeforeItIsUsed() {
    // Each pair is the typed text and the value the box must hold after the first Enter: 0 is
    // raised to 1 and 250 lowered to 100. That Enter only rewrites the box; the dialog stays open
    // with Rejected. The click on Button1 then accepts, and Quality() equals the held value, so
    // the clamped number is the one used.
    for (const auto& [typed, held] : {std::pair{"0", "1"}, {"250", "100"}}) {
        gui::QualityDialog dialog;
        QLineEdit* box = Child<QLineEdit>(&dialog, "edQualite");
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.activateWindow();
        box->setFocus();
        box->setText(typed);
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(box->text(), QString(held));
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        Child<QPushButton>(&dialog, "Button1")->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.Quality(), std::optional<int>(QString(held).toInt()));
    }
}

// No text of the small dialogs is cut: the quality dialog's caption fits its width, and every
// label and value of the information table fits its column.
void DialogsTest::dialogsFitTheirTexts_data() {
    // One row per language, so the check runs under each translation.
    AddLanguageRows();
}

void DialogsTest::dialogsFitTheirTexts() {
    QFETCH(Language, language);
    // The AppFixture is built while ScopedLanguage is in force, so the windows checked below are
    // made under that language.
    ScopedLanguage shown(language);
    AppFixture app;
    gui::QualityDialog* quality = Windows().qualityDialog;
    quality->adjustSize();
    // adjustSize lets the dialog take its natural width; the caption must then be strictly
    // narrower than the dialog.
    QVERIFY(quality->width() > quality->fontMetrics().horizontalAdvance(quality->windowTitle()));
    sFichier file;
    file.Name = "une photographie au nom particulièrement long, prise en vacances.jkav";
    file.Format = "Image JKAV (compressée JPEG)";
    // The largest signed 32-bit value, giving the widest size text.
    file.Size = 2147483647;
    file.ExtraLabels = {"Qualité (1-100)", "Taux comp."};
    file.ExtraValues = {"Défaut", "-1234567 %"};
    const QTableWidget* table = Child<QTableWidget>(Windows().imageInfoDialog, "SG");
    bool fits = true;
    app.otherDialogs = {};
    // The runner is handed the dialog when ShowImageInfo runs it modally. It measures every cell
    // of both columns in the table's font and checks that the table's right edge lies inside the
    // dialog. It then returns Accepted so that ShowImageInfo comes back. fits is ANDed at each
    // step, so a single cut text fails the test.
    platform::ScopedModalRunner check([&](QDialog& dialog) {
        const QFontMetrics metrics(table->font());
        for (int r = 0; r < table->rowCount(); ++r)
            for (int c = 0; c < 2; ++c)
                fits &=
                    metrics.horizontalAdvance(table->item(r, c)->text()) < table->columnWidth(c);
        fits &= table->geometry().right() < dialog.width();
        return int(QDialog::Accepted);
    });
    gui::ShowImageInfo(*Windows().imageInfoDialog, MakePhotoLikeImage(4, 4), file);
    QVERIFY(fits);
}

// The progress window is a top-level window that stays on top and is hidden until used; its bar
// runs from 0 to 100.
void DialogsTest::progressStaysOnTopAndHidden() {
    AppFixture app;
    gui::ProgressWindow* progress = Windows().progressWindow;
    QVERIFY(progress->windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(progress->isWindow());
    QVERIFY(!progress->isVisible());
    QCOMPARE(Child<QProgressBar>(progress, "ProgressBar")->minimum(), 0);
    QCOMPARE(Child<QProgressBar>(progress, "ProgressBar")->maximum(), 100);
    QCOMPARE(progress->windowTitle(), QString("Progression"));
}

void DialogsTest::zoomHasTwoPanesAndClosesOnDoubleClick() {
    AppFixture app;
    gui::ZoomWindow* zoom = Windows().zoomWindow;
    auto* const splitter = Child<QSplitter>(zoom, "Splitter1");
    auto* const rightPane = Child<gui::ImageControl>(zoom, "Image2");
    QVERIFY(zoom->isWindow());
    QVERIFY(!zoom->isVisible());
    QCOMPARE(splitter->handleWidth(), 3);
    // The first pane starts at 348 px, half of 696.
    QCOMPARE(splitter->sizes().first(), 696 / 2);
    zoom->show();
    // Showing the zoom window maximizes it.
    QVERIFY(zoom->isMaximized());
    // The panes are painted by coordinates: their pictures cover them.
    QVERIFY(zoom->RightPicture().width() >= rightPane->width());
    // A double click on the right pane hides the window.
    QTest::mouseDClick(rightPane, Qt::LeftButton);
    QVERIFY(!zoom->isVisible());
}

// Each settings field must end up as an href in its own label: the web page as given, and each
// email with a mailto: prefix. The web label must also carry a tooltip, and OK must be the default
// button.
void DialogsTest::aboutLinksUseTheSettings() {
    gui::AboutSettings settings;
    settings.WebPage = "https://exemple.test/kav";
    settings.Email1 = "un@exemple.test";
    settings.Email2 = "deux@exemple.test";
    gui::AboutBox about(settings);
    QCOMPARE(about.windowTitle(), QString("A propos"));
    QVERIFY(Child<QLabel>(&about, "lblWeb")->text().contains("href=\"https://exemple.test/kav\""));
    QVERIFY(Child<QLabel>(&about, "lblMail1")->text().contains("href=\"mailto:un@exemple.test\""));
    QVERIFY(
        Child<QLabel>(&about, "lblMail2")->text().contains("href=\"mailto:deux@exemple.test\""));
    QVERIFY(!Child<QLabel>(&about, "lblWeb")->toolTip().isEmpty());
    QVERIFY(Child<QPushButton>(&about, "OKButton")->isDefault());
}

// A filter string alternates description and pattern, separated by "|", and each pair becomes one
// Qt name filter. The pattern is added in parentheses unless the description already shows it;
// other parentheses in the description do not count as showing it. Patterns separated by
// semicolons become separated by spaces, and an empty string gives no filter.
void DialogsTest::delphiFiltersBecomeQtNameFilters_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("patterns already shown")
        << "Fichiers images Bitmap (*.bmp)|*.bmp|Fichiers JKAV (*.jkav)|*.jkav"
        << QStringList{"Fichiers images Bitmap (*.bmp)", "Fichiers JKAV (*.jkav)"};
    QTest::newRow("no patterns in the text") << "Fichier BMP Windows 24 bits|*.bmp"
                                             << QStringList{"Fichier BMP Windows 24 bits (*.bmp)"};
    QTest::newRow("other parentheses")
        << "Fichier RKAV (Compression RLE  -  KAV 2001-2002)|*.rkav"
        << QStringList{"Fichier RKAV (Compression RLE  -  KAV 2001-2002) (*.rkav)"};
    QTest::newRow("several patterns") << "Tout (*.jpg;*.bmp)|*.jpg;*.bmp|Bitmaps (*.bmp)|*.bmp"
                                      << QStringList{"Tout (*.jpg *.bmp)", "Bitmaps (*.bmp)"};
    QTest::newRow("empty") << "" << QStringList{};
}

void DialogsTest::delphiFiltersBecomeQtNameFilters() {
    QFETCH(QString, filter);
    QFETCH(QStringList, expected);
    QStringList actual;
    // QtNameFilters works on std::string, so the text is converted on the way in and out.
    for (const std::string& f : platform::QtNameFilters(filter.toStdString()))
        actual << QString::fromStdString(f);
    QCOMPARE(actual, expected);
}

// Answers are queued in order: the first Execute gets the path with filter index 2, and the second
// gets a cancel. After the cancel, FileName keeps the earlier choice. Requests records what each
// call asked: the first carried the proposed name, the second the filter index left by the first
// answer.
void DialogsTest::fileDialogTakesTheCannedAnswer() {
    platform::ScopedFileDialogAnswers answers;
    platform::FileDialog dialog(platform::FileDialogKind::Save, "A|*.a|B|*.b");
    dialog.FileName = "propose";
    answers.Answer("/tmp/choisi.b", 2);
    answers.Cancel();
    QVERIFY(dialog.Execute());
    QCOMPARE(dialog.FileName, std::string("/tmp/choisi.b"));
    QCOMPARE(dialog.FilterIndex, 2);
    QVERIFY(!dialog.Execute());
    QCOMPARE(dialog.FileName, std::string("/tmp/choisi.b"));
    QCOMPARE(answers.Requests()[0].FileName, std::string("propose"));
    QCOMPARE(answers.Requests()[1].FilterIndex, 2);
}

}  // namespace kav::test

namespace kav::test {

// Each dialog opens in the folder of the last file chosen in it, also in the next run; one
// dialog's folder is not another's.
void DialogsTest::fileDialogRemembersItsFolder() {
    // The two dialogs use separate keys under fileDialogs/ in QSettings. Both are cleared first so
    // that folders stored earlier cannot change the result. The first open gets no folder; after
    // the choice in dir/un, the next open of the same dialog starts there, while the other dialog
    // still gets none.
    TempDir dir;
    platform::FileDialog open(platform::FileDialogKind::Open, "A|*.a", {}, "test-open");
    platform::FileDialog other(platform::FileDialogKind::Open, "A|*.a", {}, "test-other");
    QSettings().remove("fileDialogs/test-open");
    QSettings().remove("fileDialogs/test-other");
    platform::ScopedFileDialogAnswers answers;
    answers.Answer(dir.File("un/choisi.a"));
    answers.Cancel();
    answers.Cancel();
    QVERIFY(open.Execute());
    QVERIFY(!open.Execute());
    QVERIFY(!other.Execute());
    QCOMPARE(answers.Requests()[0].Folder, std::string());
    QCOMPARE(answers.Requests()[1].Folder, dir.File("un"));
    QCOMPARE(answers.Requests()[2].Folder, std::string());
    // A dialog made anew (the next run) finds it too.
    platform::FileDialog again(platform::FileDialogKind::Open, "A|*.a", {}, "test-open");
    // RememberedFolder reads the folder back from the settings, not from the earlier dialog
    // object.
    QCOMPARE(again.RememberedFolder(), dir.File("un"));
    // Cleared again so the stored folder does not reach later runs.
    QSettings().remove("fileDialogs/test-open");
}

// A window that asks its own question before replacing a file turns the dialog's off.
void DialogsTest::saveDialogQuestionCanBeLeftToTheWindow() {
    // ConfirmOverwrite is on unless turned off, and each request carries the dialog's setting. The
    // return values of Execute are not needed, since only the requests are checked.
    platform::ScopedFileDialogAnswers answers;
    platform::FileDialog asks(platform::FileDialogKind::Save, "A|*.a");
    platform::FileDialog quiet(platform::FileDialogKind::Save, "A|*.a");
    quiet.ConfirmOverwrite = false;
    asks.Execute();
    quiet.Execute();
    QVERIFY(answers.Requests()[0].ConfirmOverwrite);
    QVERIFY(!answers.Requests()[1].ConfirmOverwrite);
}

// A picture larger than its pane scrolls to its far corner.
void DialogsTest::zoomScrollsOverTheWholePicture() {
    AppFixture app;
    gui::ZoomWindow* zoom = Windows().zoomWindow;
    auto* const leftPane = Child<gui::ImageControl>(zoom, "Image1");
    auto* const rightPane = Child<gui::ImageControl>(zoom, "Image2");
    QCOMPARE(zoom->windowTitle(), QString("fmZoom"));
    zoom->show();
    // The pane takes the picture's size only after PicturesChanged, which is why each size change
    // below is followed by that call.
    leftPane->SetPictureSize(3000, 2000, Qt::red);
    zoom->PicturesChanged();
    QCOMPARE(leftPane->size(), QSize(3000, 2000));
    // The scroll area is two parents above the pane.
    auto* scroll = qobject_cast<QScrollArea*>(leftPane->parentWidget()->parentWidget());
    QVERIFY(scroll);
    QVERIFY(ScrollsToFarCorner(*scroll));
    // A small picture still covers its pane.
    rightPane->SetPictureSize(10, 10);
    zoom->PicturesChanged();
    // A 10 by 10 picture still leaves the right pane at least half the viewport wide.
    QVERIFY(rightPane->width() >= scroll->viewport()->width() / 2);
    zoom->close();
}

// Every text of the about box is shown whole: links at their full width.
void DialogsTest::aboutBoxCutsNoText_data() {
    AddLanguageRows();
}

void DialogsTest::aboutBoxCutsNoText() {
    QFETCH(Language, language);
    ScopedLanguage shown(language);
    gui::AboutSettings settings;
    settings.Email1 = "une.adresse.assez.longue@kav-compression.example.org";
    settings.Email2 = "une.autre.adresse.longue@kav-compression.example.org";
    gui::AboutBox about(settings);
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    // The box is at least 460 by 380 px.
    QVERIFY(about.width() >= 460 && about.height() >= 380);
    // Each link label must be at least as wide as its size hint; on failure QVERIFY2 prints the
    // label's text.
    for (QLabel* link : {Child<QLabel>(&about, "lblWeb"), Child<QLabel>(&about, "lblMail1"),
                         Child<QLabel>(&about, "lblMail2")})
        QVERIFY2(link->width() >= link->sizeHint().width(), qPrintable(link->text()));
    about.close();
}

}  // namespace kav::test
