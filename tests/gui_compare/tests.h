/*
 * Five QObject classes group the comparison window's tests by subject. QtTest runs each private
 * slot of a class as one test function, in the order the slots are declared. A slot whose name
 * ends in _data supplies the rows for the slot with the same name minus that suffix. Q_OBJECT
 * makes moc generate the meta-object from which QtTest lists the slots.
 */
#pragma once
// The test classes of the comparison window, run by main.cpp on one offscreen application.
#include <QObject>

namespace kav::test {

class ComparisonTableTest : public QObject {
    Q_OBJECT
  private slots:
    // Runs before rowsEqualKavBench and gives it one row per case, with its quality, benchQuality
    // and threshold columns.
    void rowsEqualKavBench_data();
    void rowsEqualKavBench();
    void qualityChangeKeepsTheOrderAndTheChosenRow();
    void sortsByEveryColumnWithFailuresLast();
    void csvExportIsKavBenchCsvInTheTableOrder();
    void copyPutsTheChosenRowsOnTheClipboard();
    void everyColumnAndRowShowsOnAFullScreen();
    void splitStaysWhereItWasAcrossRuns();
    void fitsTheFrameAtItsDefaultSize();
};

class ComparisonViewsTest : public QObject {
    Q_OBJECT
  private slots:
    void selectingARowSetsTheThreeViews();
    void exactTechniqueHasABlackDifference();
    void gainAndHeatMapRedrawTheDifference();
    void zoomKeepsThePixelUnderTheCursorAndShowsSquares();
    void statusLineShowsThePixelUnderTheCursor();
};

class ComparisonChartTest : public QObject {
    Q_OBJECT
  private slots:
    void curvesCoverEveryQualityAndLosslessSitOnTop();
    void bdRateTableAgreesWithKavBench();
    void legendEntriesShowAndHideTheCurves();
    void hoverTellsAndClickShowsThatQuality();
    void losslessNamesFollowTheLanguage();
    // The data slot of exportsPngAndSvg: each row it adds is one more run of that test.
    void exportsPngAndSvg_data();
    void exportsPngAndSvg();
};

class ComparisonBitsTest : public QObject {
    Q_OBJECT
  private slots:
    void mapAndInsideFollowTheChosenRow();
    void cursorOverABlockTellsItsBitsAndParts();
};

class ComparisonRunTest : public QObject {
    Q_OBJECT
  private slots:
    void withoutPictureTheWindowSaysHowToGetOne();
    void stopLeavesNoWorkerRunning();
    void changingPictureOrQualityCancelsTheRun();
    void tooWideForJpegOnlyThatRowFails();
    // Each row of this data slot is one picture for opensEveryPictureTheGeneralReaderReads to
    // open.
    void opensEveryPictureTheGeneralReaderReads_data();
    void opensEveryPictureTheGeneralReaderReads();
    void unreadableFileIsReportedAndKeepsThePicture();
    void folderGivesKavBenchSummaryAndNamesWhatItSkipped();
    void startupLeavesTheConverterActiveAndFollowsItsPicture();
};

}  // namespace kav::test
