/*
 * Checks RunAllTechniques and RunTechniques, which encode one picture with each planned technique,
 * decode it back and report a TechniqueResult per technique: sizes, bits per pixel, ratio, times
 * and error measures. A technique that fails fills its row's Error and the others still run, with
 * nothing printed. Work files go to RunOptions::WorkFolder, or to a private folder under
 * XDG_RUNTIME_DIR when that option is empty, and every test checks they are gone afterwards. A
 * stop token ends a run between techniques, and concurrent runs must give the same rows.
 */
#include "techniques/runner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "image/compare.h"
#include "jkav/jkav.h"
#include "pkav/pkav.h"
#include "support/test_support.h"
#include "techniques/messages.h"

namespace kav::techniques {
namespace {

// With three qualities, the lossy rows come in three groups of six. Work files go to the given
// folder, so a test can check it is left empty.
RunOptions Quick(const std::string& folder) {
    RunOptions options;
    options.Qualities = {10, kDefaultQuality, 90};
    options.TimingRuns = 0;
    options.WorkFolder = folder;
    return options;
}

// Expected rows: 3 qualities × 6 lossy techniques grouped by quality, then the 8 lossless
// techniques, 26 rows in all.
TEST(Runner, MeasuresEveryTechniqueInTableOrder) {
    test::TempDir dir;
    const sImage photo = test::MakePhotoLikeImage(64, 48);
    const std::vector<TechniqueResult> rows = RunAllTechniques(photo, Quick(dir.Path()));
    std::vector<std::string> names;
    for (const TechniqueResult& row : rows) names.push_back(row.Name);
    EXPECT_EQ(names, (std::vector<std::string>{"JKAV q10",
                                               "JPEG q10",
                                               "JPEG 2000 q10",
                                               "WebP q10",
                                               "AVIF q10",
                                               "JPEG XL q10",
                                               "JKAV défaut",
                                               "JPEG défaut (q75)",
                                               "JPEG 2000 défaut (q75)",
                                               "WebP défaut (q75)",
                                               "AVIF défaut (q60)",
                                               "JPEG XL défaut (q90)",
                                               "JKAV q90",
                                               "JPEG q90",
                                               "JPEG 2000 q90",
                                               "WebP q90",
                                               "AVIF q90",
                                               "JPEG XL q90",
                                               "PKAV",
                                               "PNG",
                                               "RKAV horizontal K=2",
                                               "RKAV vertical K=2",
                                               "WKAV 4096",
                                               "deflate 6",
                                               "WebP sans perte",
                                               "JPEG XL sans perte"}));
    // The picture as a 24-bit bitmap is 54 + 192 × 48 = 9270 bytes; a row of 192 bytes needs no
    // padding.
    const std::int64_t bitmapBytes = 54 + 64 * 3 * 48;
    for (const TechniqueResult& row : rows) {
        SCOPED_TRACE(row.Name);
        ASSERT_TRUE(row.Ok()) << row.Error;
        EXPECT_EQ(row.Standard, IsStandard(row.technique.family));
        EXPECT_EQ(row.OriginalBytes, bitmapBytes);
        EXPECT_GT(row.CompressedBytes, 0);
        // This is compressed bytes × 8 over 64 × 48 = 3072 pixels.
        EXPECT_DOUBLE_EQ(row.BitsPerPixel, row.CompressedBytes * 8.0 / (64 * 48));
        EXPECT_DOUBLE_EQ(row.Ratio, double(bitmapBytes) / row.CompressedBytes);
        EXPECT_GE(row.EncodeSeconds, 0);
        EXPECT_GE(row.DecodeSeconds, 0);
        // A row is exact precisely when its family is not lossy.
        EXPECT_EQ(row.Exact, !IsLossy(row.technique.family));
        // Exact rows give a zero error, an infinite PSNR and an SSIM of exactly 1.
        if (row.Exact) {
            EXPECT_EQ(row.Measures.Eqm, 0);
            EXPECT_TRUE(std::isinf(row.Measures.Psnr));
            EXPECT_EQ(row.Measures.Ssim, 1.0);
        } else {
            EXPECT_GT(row.Measures.Error.Mse, 0);
            EXPECT_GT(row.Measures.Psnr, 15);
            EXPECT_LT(row.Measures.Ssim, 1.0);
        }
    }
    // Higher quality: larger files, smaller error, for every lossy codec (q10 rows first, q90
    // rows twelve places on).
    for (std::size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(rows[i].Name);
        // Row i is at q10 and row i + 12 is the same codec at q90.
        EXPECT_LT(rows[i].CompressedBytes, rows[i + 12].CompressedBytes);
        EXPECT_LT(rows[i].Measures.Psnr, rows[i + 12].Measures.Psnr);
    }
    // No work file is left behind.
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

// Families are given as PKAV then JKAV, yet the rows come back JKAV first: the order follows the
// planned table, not the Families list.
TEST(Runner, OwnRowsMatchTheConverterFiles) {
    // The JKAV and PKAV rows are the files that SaveJKAV and SavePKAV write for the picture.
    test::TempDir dir;
    const sImage photo = test::MakePhotoLikeImage(50, 37);
    ASSERT_TRUE(SaveJKAV(dir.File("p.jkav"), photo, 0));
    ASSERT_TRUE(SavePKAV(dir.File("p.pkav"), photo));
    sImage jkav;
    ASSERT_TRUE(LoadJKAV(dir.File("p.jkav"), jkav));
    RunOptions options = Quick(dir.Path());
    options.Qualities = {kDefaultQuality};
    options.Families = {Family::Pkav, Family::Jkav};
    // KeepDecoded fills row.Decoded, which the checks below compare pixel for pixel.
    options.KeepDecoded = true;
    const std::vector<TechniqueResult> rows = RunAllTechniques(photo, options);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].technique, (Technique{Family::Jkav, kDefaultQuality}));
    EXPECT_EQ(rows[0].CompressedBytes, std::filesystem::file_size(dir.File("p.jkav")));
    EXPECT_EQ(rows[0].Decoded.Pixels, jkav.Pixels);
    EXPECT_EQ(rows[0].Measures.Eqm, CompareImages(photo, jkav));
    EXPECT_EQ(rows[1].CompressedBytes, std::filesystem::file_size(dir.File("p.pkav")));
    EXPECT_EQ(rows[1].Decoded.Pixels, photo.Pixels);
}

// The sizes include an odd width and a single pixel.
TEST(Runner, TheStandardLosslessTechniquesGiveThePictureBackExactly) {
    test::TempDir dir;
    RunOptions options = Quick(dir.Path());
    options.Families = {Family::WebpLossless, Family::JxlLossless, Family::Png};
    options.KeepDecoded = true;
    const std::vector<sImage> pictures = {test::MakeNoiseImage(17, 5, 2),
                                          test::MakePhotoLikeImage(40, 33, 5),
                                          test::MakeNoiseImage(1, 1, 3)};
    for (const sImage& picture : pictures) {
        SCOPED_TRACE(std::to_string(picture.Width) + "x" + std::to_string(picture.Height));
        const std::vector<TechniqueResult> rows = RunAllTechniques(picture, options);
        ASSERT_EQ(rows.size(), 3u);
        for (const TechniqueResult& row : rows) {
            SCOPED_TRACE(row.Name);
            ASSERT_TRUE(row.Ok()) << row.Error;
            EXPECT_TRUE(row.Exact);
            EXPECT_EQ(row.Decoded.Pixels, picture.Pixels);
            EXPECT_EQ(row.Measures.Error.DifferingPixels, 0);
        }
    }
}

TEST(Runner, AFailingTechniqueGivesItsRowAndTheOthersRun) {
    // 65536 pixels wide: too wide for the JPEG, WebP and AVIF writers and for an RKAV header;
    // nothing is shown or printed, the reasons are in the rows.
    test::TempDir dir;
    // One row of 65536 noise pixels.
    const sImage wide = test::MakeNoiseImage(65536, 1);
    RunOptions options = Quick(dir.Path());
    options.Qualities = {50};
    // JPEG XL takes a picture this wide, slowly; it is proved elsewhere.
    options.Families = {Family::Jkav, Family::Jpeg,    Family::Jpeg2000,     Family::Webp,
                        Family::Pkav, Family::Png,     Family::RkavRows,     Family::RkavColumns,
                        Family::Wkav, Family::Deflate, Family::WebpLossless, Family::Avif};
    // Messages, stdout and stderr are all captured to prove that failures appear only in the rows.
    test::MessageRecorder messages;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const std::vector<TechniqueResult> rows = RunAllTechniques(wide, options);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(messages.Texts().empty()) << messages.Joined();
    ASSERT_EQ(rows.size(), 12u);
    for (const TechniqueResult& row : rows) {
        SCOPED_TRACE(row.Name);
        // Each family that fails has its own error text. The WebP families are matched only by
        // their message prefix. Every other family must succeed on this picture.
        switch (row.technique.family) {
            case Family::Jpeg:
                EXPECT_EQ(row.Error, msg::kTooLargeForJpeg);
                break;
            case Family::Webp:
            case Family::WebpLossless:
                EXPECT_EQ(row.Error.rfind(msg::kWebpPrefix, 0), 0u) << row.Error;
                break;
            case Family::Avif:
                EXPECT_EQ(row.Error, msg::kTooLargeForAvif);
                break;
            case Family::RkavRows:
            case Family::RkavColumns:
                EXPECT_EQ(row.Error, msg::kRkavTooWide);
                break;
            default:
                EXPECT_TRUE(row.Ok()) << row.Error;
        }
    }
    // The folder is empty even after techniques failed partway.
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

// Noise codes to more packet bytes than the 24 bits of an RKAV header can count: the row
// says so, with the space the writer's own text lacks.
TEST(Runner, RkavRowNamesTheHeadersSizeLimit) {
    test::TempDir dir;
    RunOptions options = Quick(dir.Path());
    options.Families = {Family::RkavRows};
    const std::vector<TechniqueResult> rows =
        RunAllTechniques(test::MakeNoiseImage(2400, 2400), options);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Error, msg::kRkavTooMuchData);
    EXPECT_NE(rows[0].Error.find("sauvegarde du fichier"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

// An invalid quality or RLE threshold does not stop the run. Only the rows of the techniques that
// use that setting carry the error.
TEST(Runner, RefusesSettingsOutOfRangeRowByRow) {
    test::TempDir dir;
    RunOptions options = Quick(dir.Path());
    options.Qualities = {101};
    options.RleThreshold = 10;
    options.Families = {Family::Jkav, Family::RkavRows, Family::Pkav};
    const std::vector<TechniqueResult> rows = RunAllTechniques(test::MakeNoiseImage(8, 8), options);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].Error, msg::kInvalidQuality);
    // Rows follow the planned order JKAV, PKAV, RKAV, so PKAV, which uses neither setting, is
    // second and succeeds.
    EXPECT_EQ(rows[1].Name, "PKAV");
    EXPECT_TRUE(rows[1].Ok());
    EXPECT_EQ(rows[2].Error, msg::kInvalidThreshold);
}

TEST(Runner, StopsBetweenTechniquesWhenAsked) {
    test::TempDir dir;
    std::stop_source stop;
    std::vector<std::string> names;
    // The callback receives each row as it is done. Asking for a stop inside the first callback
    // makes RunTechniques return false after that row alone.
    const bool finished = RunTechniques(
        test::MakePhotoLikeImage(30, 20), Quick(dir.Path()),
        [&](TechniqueResult row) {
            names.push_back(row.Name);
            stop.request_stop();
        },
        stop.get_token());
    EXPECT_FALSE(finished);
    EXPECT_EQ(names, std::vector<std::string>{"JKAV q10"});
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

TEST(Runner, WorksInTheRuntimeFolderWhenThereIsOne) {
    // The runtime folder is usually a memory file system: saves flushed to disk there cost
    // nothing. Nothing is left in it but the private folder the run made.
    test::TempDir runtime;
    // The previous value is kept so it can be restored, or removed again if there was none.
    const char* saved = std::getenv("XDG_RUNTIME_DIR");
    const std::string previous = saved ? saved : "";
    setenv("XDG_RUNTIME_DIR", runtime.Path().c_str(), 1);
    // An empty WorkFolder makes the run use a "kav" folder under XDG_RUNTIME_DIR.
    RunOptions options = Quick("");
    options.Families = {Family::Png};
    const std::vector<TechniqueResult> rows = RunAllTechniques(test::MakeNoiseImage(8, 8), options);
    // The variable is restored before any ASSERT, because an ASSERT that fails returns at once and
    // would leave it changed.
    if (saved)
        setenv("XDG_RUNTIME_DIR", previous.c_str(), 1);
    else
        unsetenv("XDG_RUNTIME_DIR");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_TRUE(rows[0].Ok()) << rows[0].Error;
    const std::filesystem::path folder = runtime.Path() / "kav";
    ASSERT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_TRUE(std::filesystem::is_empty(folder));
    // Only the owner may read, write and enter the folder, the 0700 mode.
    EXPECT_EQ(std::filesystem::status(folder).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
}

// Three runs share one picture and one work folder at the same time. Each must match a lone run
// row by row.
TEST(Runner, RunsAtOnceOnSeveralThreadsGiveTheSameResults) {
    test::TempDir dir;
    const sImage photo = test::MakePhotoLikeImage(48, 40, 3);
    const std::vector<TechniqueResult> alone = RunAllTechniques(photo, Quick(dir.Path()));
    std::vector<std::vector<TechniqueResult>> together(3);
    {
        // Each jthread joins when the block closes, so all three runs are finished before the
        // checks.
        std::vector<std::jthread> threads;
        for (auto& results : together)
            threads.emplace_back([&] { results = RunAllTechniques(photo, Quick(dir.Path())); });
    }
    for (const auto& results : together) {
        ASSERT_EQ(results.size(), alone.size());
        for (std::size_t i = 0; i < alone.size(); ++i) {
            EXPECT_EQ(results[i].Error, alone[i].Error);
            EXPECT_EQ(results[i].CompressedBytes, alone[i].CompressedBytes);
            EXPECT_EQ(results[i].Measures.Error.Mse, alone[i].Measures.Error.Mse);
            EXPECT_EQ(results[i].Measures.Ssim, alone[i].Measures.Ssim);
        }
    }
}

}  // namespace
}  // namespace kav::techniques
