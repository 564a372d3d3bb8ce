/*
 * Declares six QObject test classes whose private slots are QtTest test functions, grouped by
 * startup, background work, the converter, dialogs, desktop registration and translation. QtTest
 * runs each class's private slots in the order they are declared. A slot whose name ends in _data
 * is not a test of its own: it fills the data table of the slot with the same name minus that
 * suffix, and QtTest then runs that slot once per row. TranslationTest's bodies follow in
 * translation_test.cpp.
 */
#pragma once
// The test classes of the workbench, run by main.cpp on one offscreen application.
#include <QObject>

namespace kav::test {

// The slots below run in declaration order on one instance, so moving a slot changes which slots
// have run before it.
class StartupTest : public QObject {
    Q_OBJECT
  private slots:
    void createsEveryWindowAndRegisters();
    void secondStartLeavesTheSameRegistrationQuietly();
    void unwritableIconFolderShowsOneErrorAndStartGoesOn();
    void menuBringsTheConverterBack();
    void menuEntriesBringTheirWindows();
    void closingTheMainWindowStopsTheBlockWalk();
    void commandLineBitmapIsReadDescribedAndDrawn();
    void commandLineJkavShowsQualityAndRatioRows();
    // QtTest calls this before the test on the next line and runs that test once for each row
    // added here.
    void commandLineHandOverLeavesItsWindowActive_data();
    void commandLineHandOverLeavesItsWindowActive();
    void frameTitleFollowsTheActiveChildAndItsFile();
    void childLargerThanTheFrameScrolls_data();
    void childLargerThanTheFrameScrolls();
    void closingAChildHidesItAndKeepsTheOthersInside();
    void goToEntriesHaveTheirKeys();
    void fileMenuAndKeysWorkInEveryChild();
    void comparisonKeepsTheFrameAndItsCloseLeavesAChildActive();
    void frameRemembersItsPlace();
    void controlNamesAreUniqueInEachWindow();
};

// Q_OBJECT in each class lets moc list the private slots, and QtTest finds the tests through that
// list; without it no slot would run.
class BackgroundTaskTest : public QObject {
    Q_OBJECT
  private slots:
    void workRunsOnAWorkerAndItsResultComesBack();
    void continuationIsDroppedWhenItsWindowIsGone();
    void progressFromAWorkerMovesTheBar();
    void busyStateDisablesTheFrameAndGivesBackTheActiveWindow();
    void activeWindowStaysActiveWhenTheFrameIsActivatedAgain();
    void overlappingBusyStatesEndWithTheLast();
    void closingTheFrameWaitsForTheWork();
};

class ConverterTest : public QObject {
    Q_OBJECT
  private slots:
    void opensABitmapAndDrawsItFramed();
    void scrollBarsFollowTheOverflowRules();
    void wheelAndKeysScrollALargePicture();
    void savesEachKindUnderTheProposedName();
    void jkavSaveUsesTheClampedQuality();
    void cancellingTheQualityDialogWritesNothingButBeeps();
    void nonNumericQualityAbandonsTheSaveAndEnablesTheFrame();
    void failedSaveOfEachKindIsReported();
    void appendedExtensionDoesNotReplaceAFileWithoutAsking();
    void informationsWithoutAPictureShowsTheError();
    void largeBitmapOpensWithMovingProgress();
    void droppedFileOpensAsOuvrirWould();
    void rkavAndWkavGoToTheirWindows();
    void savingAsRkavOrWkavHandsOverTheLastOpenedFile();
    void refusedOpenLeavesThePictureAsItWas();
    void savingOverTheShownFileIsRefused();
    void truncatedCodedPictureShowsItsRealSizeAndSaysSo();
    void savingOverAFileAsksOnceAboutThatFile();
    void savingACodedPictureAsRkavHandsThePictureShown();
    void fileMenuHasTheDesktopKeysAndQuits();
    void recentFilesKeepTheLastEightAndForgetMissingOnes();
    void statusBarNamesTheFileWrittenItsSizeAndRate();
    void importedPictureIsShownDescribedAndSavable();
    void droppedPngIsImported();
    void openReadsEveryPictureTheGeneralReaderReads();
    void refusedBitmapVariantOffersTheGeneralReader();
    void openAndSaveLeaveTheConverterActive();
};

// Four _data slots here each feed the test declared right after them.
class DialogsTest : public QObject {
    Q_OBJECT
  private slots:
    void qualityBoxClampsOnExit_data();
    void qualityBoxClampsOnExit();
    void qualityDefautIsZeroAndDisablesTheBox();
    void qualityThatIsNotANumberKeepsTheDialogOpen();
    void informationExtraRowsShowOnce();
    void enterOnATextThatIsNotANumberShowsOneError();
    void clampedQualityIsShownBeforeItIsUsed();
    void dialogsFitTheirTexts_data();
    void dialogsFitTheirTexts();
    void progressStaysOnTopAndHidden();
    void zoomHasTwoPanesAndClosesOnDoubleClick();
    void aboutLinksUseTheSettings();
    void delphiFiltersBecomeQtNameFilters_data();
    void delphiFiltersBecomeQtNameFilters();
    void fileDialogTakesTheCannedAnswer();
    void fileDialogRemembersItsFolder();
    void saveDialogQuestionCanBeLeftToTheWindow();
    void zoomScrollsOverTheWholePicture();
    void aboutBoxCutsNoText_data();
    void aboutBoxCutsNoText();
};

// execLineEscapesThePath is run once per row of its _data slot.
class RegistrationTest : public QObject {
    Q_OBJECT
  private slots:
    void openCommandQuotesThePathAndPlaceholder();
    void firstFailureStopsTheRegistration();
    void execLineEscapesThePath_data();
    void execLineEscapesThePath();
    void desktopFilesDeclareTheFourTypes();
    void installedCopyIsRegisteredAsThePackageDoes();
    void withoutInstalledCopyTheRunningProgramIsRegistered();
    void startupLooksForTheInstalledCopyOnThePath();
    void packagedMimeTypesAreTheRegisteredOnes();
};

// Defined in translation_test.cpp, where the two _data slots add the rows for the checks that
// follow them.
class TranslationTest : public QObject {
    Q_OBJECT
  private slots:
    void englishInterfaceShowsNoFrenchText();
    void englishTranslationIsComplete();
    void coreMessagesAreTranslatedWhereShown_data();
    void coreMessagesAreTranslatedWhereShown();
    void languageComesFromTheEnvironment_data();
    void languageComesFromTheEnvironment();
    void languageMenuRemembersTheChoice();
};

}  // namespace kav::test
