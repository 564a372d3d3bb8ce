#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTableWidget>
#include <QTest>

#include "app_fixture.h"
#include "gui/app/app_windows.h"
#include "gui/app/about_box.h"
#include "gui/app/image_control.h"
#include "gui/app/image_info_dialog.h"
#include "gui/app/quality_dialog.h"
#include "gui/app/progress_window.h"
#include "gui/app/zoom_window.h"
#include "tests.h"

namespace kav::test {

using gui::Windows;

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
    dialog.edQualite->setText(typed);
    QVERIFY(dialog.edQualiteExit());
    QCOMPARE(dialog.edQualite->text(), shown);
    QCOMPARE(dialog.Quality(), std::optional<int>(quality));
    QVERIFY(messages.Texts().empty());
}

void DialogsTest::qualityDefautIsZeroAndDisablesTheBox() {
    gui::QualityDialog dialog;
    QCOMPARE(dialog.edQualite->text(), QString("80"));
    QCOMPARE(dialog.ItemIndex(), 0);
    dialog.edQualite->setText("abc");
    dialog.rbDefaut->click();
    QVERIFY(!dialog.edQualite->isEnabled());
    QCOMPARE(dialog.Quality(), std::optional<int>(0));
    dialog.Button1Click();  // a disabled box is not checked
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    dialog.rbQualite->click();
    QVERIFY(dialog.edQualite->isEnabled());
}

void DialogsTest::qualityThatIsNotANumberKeepsTheDialogOpen() {
    MessageRecorder messages;
    gui::QualityDialog dialog;
    dialog.edQualite->setText("douze");
    QVERIFY(!dialog.edQualiteExit());
    QCOMPARE(dialog.edQualite->text(), QString("douze"));
    QCOMPARE(dialog.Quality(), std::optional<int>());
    dialog.Button1Click();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(messages.Texts(),
             (std::vector<std::string>{"'douze' n'est pas une valeur entière valide",
                                       "'douze' n'est pas une valeur entière valide"}));
}

void DialogsTest::informationExtraRowsShowOnce() {
    AppFixture app;
    sImage image = MakePhotoLikeImage(8, 6);
    sFichier file;
    file.Name = "photo.jkav";
    file.Format = "Image JKAV";
    file.Size = 321;
    file.ExtraLabels = {"Qualité (1-100)", "Taux comp."};
    file.ExtraValues = {"75", "12,5 %"};
    gui::ShowImageInfo(image, file);
    gui::ShowImageInfo(image, file);
    QCOMPARE(app.infos.size(), std::size_t(2));
    const ShownInfo expected = {{"  Nom", " photo.jkav"},      {"  Format", " Image JKAV"},
                                {"  Largeur (pix)", " 8"},     {"  Hauteur (pix)", " 6"},
                                {"  Taille (octets)", " 321"}, {"  Couleurs", " 16777216"},
                                {" Qualité (1-100)", " 75"},   {" Taux comp.", " 12,5 %"}};
    QCOMPARE(app.infos[0], expected);
    QCOMPARE(app.infos[1], ShownInfo(expected.begin(), expected.begin() + 6));
    QCOMPARE(Windows().imageInfoDialog->SG->rowCount(), 6);
    QCOMPARE(Windows().imageInfoDialog->windowTitle(), QString("Informations sur l'image"));
}

void DialogsTest::progressStaysOnTopAndHidden() {
    AppFixture app;
    gui::ProgressWindow* progress = Windows().progressWindow;
    QVERIFY(progress->windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(progress->isWindow());
    QVERIFY(!progress->isVisible());
    QCOMPARE(progress->ProgressBar->minimum(), 0);
    QCOMPARE(progress->ProgressBar->maximum(), 100);
    QCOMPARE(progress->windowTitle(), QString("Progression"));
}

void DialogsTest::zoomHasTwoPanesAndClosesOnDoubleClick() {
    AppFixture app;
    gui::ZoomWindow* zoom = Windows().zoomWindow;
    QVERIFY(zoom->isWindow());
    QVERIFY(!zoom->isVisible());
    QCOMPARE(zoom->Splitter1->handleWidth(), 3);
    QCOMPARE(zoom->Splitter1->sizes().first(), 696 / 2);
    zoom->show();
    QVERIFY(zoom->isMaximized());
    // The panes are painted by coordinates: their pictures cover them.
    QVERIFY(zoom->Image2->Picture().width() >= zoom->Image2->width());
    QTest::mouseDClick(zoom->Image2, Qt::LeftButton);
    QVERIFY(!zoom->isVisible());
}

void DialogsTest::aboutLinksUseTheSettings() {
    gui::AboutSettings settings;
    settings.WebPage = "https://exemple.test/kav";
    settings.Email1 = "un@exemple.test";
    settings.Email2 = "deux@exemple.test";
    gui::AboutBox about(settings);
    QCOMPARE(about.windowTitle(), QString("A propos"));
    QVERIFY(about.lblWeb->text().contains("href=\"https://exemple.test/kav\""));
    QVERIFY(about.lblMail1->text().contains("href=\"mailto:un@exemple.test\""));
    QVERIFY(about.lblMail2->text().contains("href=\"mailto:deux@exemple.test\""));
    QVERIFY(!about.lblWeb->toolTip().isEmpty());
    QVERIFY(about.OKButton->isDefault());
}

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
    for (const std::string& f : platform::QtNameFilters(filter.toStdString()))
        actual << QString::fromStdString(f);
    QCOMPARE(actual, expected);
}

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
