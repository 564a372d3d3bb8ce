/*
 * Each class is a Qt Test object whose private slots run as test functions in declaration order. A
 * slot ending in _data is a data function: it supplies the rows for the slot of the same name
 * without the suffix, which then runs once per row.
 */
#pragma once
// The test classes of the RLE workbench, run by main.cpp on one offscreen application.
#include <QObject>

namespace kav::test {

class CompressionTest : public QObject {
    Q_OBJECT
  private slots:
    // Its rows feed the next slot, which runs once for each row.
    void ratioAndGainUseTheLocaleSeparators_data();
    void ratioAndGainUseTheLocaleSeparators();
    void intervalIsWholeMillisecondsOfTheDay();
    void previewBeforeAnyBitmapShowsTheNoImageMessage();
    void loadDescribesTheBitmapAndDrawsItsPreview();
    void refusedBitmapKeepsThePreviousImage();
    void spinKComesBackIntoItsRange();
    void resultsFollowTheChosenDirections();
    void manualStartWaitsForTheRestartButton();
    void passesShowAsTheyFinish();
    void unmeasuredGroupsSaySo();
    void resultValuesAreNeverCut_data();
    void resultValuesAreNeverCut();
    void saveAppendsTheExactExtension_data();
    void saveAppendsTheExactExtension();
    void appendedNameIsNotReplacedWithoutAsking();
    void saveOverTheSourceBitmapIsRefused();
    void resultNeverFilledIsSavedAsAnError();
    void generalPicturesAreReadByTheGeneralReader();
    void saveAsksOnceAboutTheFileReallyWritten_data();
    void saveAsksOnceAboutTheFileReallyWritten();
    void designNamesStayAsObjectNames();
};

// Run by main.cpp in its own qExec after CompressionTest; its status is ORed into the program's
// exit code.
class DecompressionTest : public QObject {
    Q_OBJECT
  private slots:
    void opensAndDescribesAFortyByThirtyFile();
    void decompressesIntoThePreviewAtOffsetFive();
    void savesTheBitmapUnderTheExactExtension_data();
    void savesTheBitmapUnderTheExactExtension();
    void saveOverTheRkavFileIsRefused();
    void savedRowsArePaddedToWholeWords();
    void clickingThePreviewsRedrawsThem();
    void directionThreeOpensButDecodesNothing();
    void wrongMagicShowsBothMessagesAndZeroLabels();
    void largePicturesFitTheScreenAndScroll();
};

// Run last; each test builds its own RleApp, so no state carries over between tests.
class RoundTripTest : public QObject {
    Q_OBJECT
  private slots:
    void compressSaveReopenDecompressAndCompare();
    void converterSaveAsRkavCompressesWithoutTheDialog();
    void converterOpensRkavFilesDecompressed();
    void automaticLoadOfARefusedBitmapCompressesNothing();
    void handedTemporaryBitmapIsNotTakenForTheUsersFile();
};

}  // namespace kav::test
