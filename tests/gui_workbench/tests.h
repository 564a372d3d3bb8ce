/*
 * Declares the three QtTest classes that main.cpp runs one after another on a single offscreen
 * application. Each private slot is one test function, which QTest::qExec calls in declaration
 * order.
 */
#pragma once
// The test classes of the JPEG workbenches, run by main.cpp on one offscreen application.
#include <QObject>

namespace kav::test {

// Its slots drive the "Essais JPEG 1" block-walk window, whose controls the fixture finds through
// BlockWalkControls.
class StepByStepTest : public QObject {
    Q_OBJECT
  private slots:
    void startState();
    void walkShowsOnlyWholeBlocksRowByRow();
    void whiteBlockGivesOnlyADcCoefficient();
    void autoTableFollowsTheFactor();
    void quantisationRoundsHalvesToEven();
    void dequantisationMultipliesBack();
    void inverseDctIsHeldToBytes();
    void badCellEndsTheStepAndTheWindowStaysUsable();
    void zeroDivisorEndsTheQuantisation();
    void colourPanelConvertsAndRebuilds();
    void colourDialogFillsTheColour();
    void everyEndingStopsTheWalk();
    void secondOpenReplacesTheWalk();
    void replacingWalkEndsWithItsOwnLastBlock();
    void eqmComparesAnyTwoKindsOfPicture();
    void eqmReadsInTheBusyState();
    void eqmStopsAtACancel();
    void eqmLeavesTheWalkedPictureAlone();
    void missingFileIsNamedBeforeTheReadersMessage();
    void clickingTheOverviewPicksTheBlock();
    void previousBlocksNumbersAreShownStale();
    void longNumbersAreNeverCut();
    void openDialogsOfferTheGeneralFormats();
    void controlsStayWholeAtTheMinimumSize();
    void busyWorkGivesTheWindowBack();
};

// Each slot builds its own Workbench, so no window state carries from one slot to the next, even
// though all of them share the same QApplication.
class QuantisationTest : public QObject {
    Q_OBJECT
  private slots:
    void startState();
    void autoTablesFollowTheirShapes();
    void openClearsAndDrawsThePicture();
    void subsamplingPureRedAtScaleOne();
    void subsamplingLeavesTheStripsPastTheSquares();
    void scaleLargerThanThePictureChangesNothing();
    void scaleZeroIsAnErrorAndTheWindowStaysUsable();
    void quantisationTreatsBlocksPastThePicture();
    void quantisationNeedsBothTablesAndNoZero();
    void zoomEnlargesBothPictures();
    void bothPicturesShareTheRoom();
    void zoomHalvesScrollTogetherAndEscapeCloses();
    void opensThePicturesOfTheGeneralReader();
};

// Works on QImage objects and the treatment functions directly, without starting the application.
class TreatmentsTest : public QObject {
    Q_OBJECT
  private slots:
    void picturesGoThroughTheTreatmentsAndBack();
    void enlargementRepeatsEachPixel();
};

}  // namespace kav::test
