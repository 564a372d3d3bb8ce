// kav bench: its three output forms, the spread over worker threads, and its refusals.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "cli/command_line.h"
#include "cli/commands.h"
#include "image/bitmap.h"
#include "support/test_support.h"
#include "techniques/bench_outcome.h"

namespace kav::cli {
namespace {

using nlohmann::json;

using Outcome = test::CommandOutcome;

// The twenty fields of every JSON row, in the order of the CSV header. The whole-run comparison
// below treats a CSV line with this many cells as a full row, and indices 10 and 11 are encode_ms
// and decode_ms.
const std::vector<std::string> kFields = {
    "picture",  "width", "height",         "technique", "quality",        "name",
    "standard", "bytes", "bits_per_pixel", "ratio",     "encode_ms",      "decode_ms",
    "eqm",      "mse",   "psnr",           "ssim",      "max_difference", "differing_pixels",
    "exact",    "error"};

// Each test gets its own temporary folder. Picture writes a photo-like bitmap made from the seed
// into that folder and returns its path.
class BenchCommand : public ::testing::Test {
  protected:
    // This uses EXPECT_TRUE rather than ASSERT_TRUE because gtest's ASSERT macros return void, and
    // this function returns a path.
    std::string Picture(const std::string& name, std::int32_t w, std::int32_t h,
                        std::uint32_t seed) {
        const std::string path = dir.File(name);
        EXPECT_TRUE(SaveBitmap(path, test::MakePhotoLikeImage(w, h, seed)));
        return path;
    }
    test::TempDir dir;
};

// The quotes and the space in the file name exercise JSON escaping of the picture path. Asking for
// "50,default" gives each lossy technique twice, then each lossless technique once.
TEST_F(BenchCommand, JsonLinesHoldEveryFieldOfEveryTechnique) {
    const std::string photo = Picture("photo \"1\".bmp", 40, 30, 1);
    const Outcome outcome =
        Bench({photo, "--quality", "50,default", "--format", "json", "--jobs", "1"});
    ASSERT_EQ(outcome.status, kSuccess) << outcome.err;
    EXPECT_EQ(outcome.err, "");
    const std::vector<std::string> lines = Lines(outcome.out);
    ASSERT_EQ(lines.size(), 12u + 8u);  // six lossy techniques twice, then the eight lossless
    std::vector<std::string> techniques;
    for (const std::string& line : lines) {
        const json row = json::parse(line);
        SCOPED_TRACE(line);
        std::vector<std::string> keys;
        for (const auto& [key, value] : row.items()) keys.push_back(key);
        std::sort(keys.begin(), keys.end());
        std::vector<std::string> expected = kFields;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(keys, expected);
        EXPECT_EQ(row["picture"], photo);
        EXPECT_EQ(row["width"], 40);
        EXPECT_EQ(row["height"], 30);
        EXPECT_TRUE(row["error"].is_null());
        EXPECT_GT(row["bytes"].get<int>(), 0);
        // bits_per_pixel is bytes × 8 over the 40 × 30 = 1200 pixels. For example, 150 bytes gives
        // 1.0.
        EXPECT_NEAR(row["bits_per_pixel"].get<double>(), row["bytes"].get<double>() * 8 / 1200,
                    1e-6);
        // The ratio is the size of the picture as a 24-bit bitmap over the compressed size. That
        // bitmap is a 54-byte header plus 30 rows of 40 × 3 = 120 bytes, with no padding since 120
        // is a multiple of 4. This makes 3654 bytes, so 609 compressed bytes gives a ratio of 6.
        EXPECT_NEAR(row["ratio"].get<double>(), (54 + 120 * 30) / row["bytes"].get<double>(), 1e-6);
        EXPECT_GE(row["encode_ms"].get<double>(), 0);
        EXPECT_GE(row["decode_ms"].get<double>(), 0);
        // An exact row has an infinite PSNR, which nlohmann::json writes as null. A lossy row
        // keeps a number.
        EXPECT_EQ(row["psnr"].is_null(), row["exact"].get<bool>());
        EXPECT_EQ(row["exact"].get<bool>(), row["eqm"] == 0 && row["differing_pixels"] == 0);
        EXPECT_LE(row["ssim"].get<double>(), 1.0);
        // dump() shows how the quality was written: a number, the string "default", or null for a
        // lossless technique with no quality.
        techniques.push_back(row["technique"].get<std::string>() + " " + row["quality"].dump() +
                             " " + row["name"].get<std::string>() + " " + row["standard"].dump());
    }
    // The lossy techniques come in the order of the qualities given, six per quality, followed by
    // the eight lossless ones. A quality of "default" is named with the value each codec falls
    // back to.
    EXPECT_EQ(techniques, (std::vector<std::string>{
                              "jkav 50 JKAV q50 false",
                              "jpeg 50 JPEG q50 true",
                              "jpeg2000 50 JPEG 2000 q50 true",
                              "webp 50 WebP q50 true",
                              "avif 50 AVIF q50 true",
                              "jxl 50 JPEG XL q50 true",
                              "jkav \"default\" JKAV défaut false",
                              "jpeg \"default\" JPEG défaut (q75) true",
                              "jpeg2000 \"default\" JPEG 2000 défaut (q75) true",
                              "webp \"default\" WebP défaut (q75) true",
                              "avif \"default\" AVIF défaut (q60) true",
                              "jxl \"default\" JPEG XL défaut (q90) true",
                              "pkav null PKAV false",
                              "png null PNG true",
                              "rkav-horizontal null RKAV horizontal K=2 false",
                              "rkav-vertical null RKAV vertical K=2 false",
                              "wkav null WKAV 4096 false",
                              "deflate null deflate 6 true",
                              "webp-lossless null WebP sans perte true",
                              "jxl-lossless null JPEG XL sans perte true",
                          }));
}

// Five pictures of different sizes, from 24 × 20 to 52 × 32, are run with 1, 2 and 7 jobs. The
// times are erased from each row because they differ from run to run.
TEST_F(BenchCommand, OneOrTwoJobsGiveTheSameSizesAndMeasures) {
    std::vector<std::string> args;
    for (int i = 0; i < 5; ++i)
        args.push_back(Picture(std::to_string(i) + ".bmp", 24 + 7 * i, 20 + 3 * i, i));
    // The slow AVIF and JPEG XL encoders are left out: the threads are what is tested.
    args.insert(args.end(), {"--quality", "10,90", "--format", "json", "--techniques",
                             "jkav,jpeg,jpeg2000,webp,pkav,png,rkav,wkav,deflate,webp-lossless"});
    // This runs bench with the given job count and returns its JSON rows without the two times.
    auto measures = [&](const std::string& jobs) {
        std::vector<std::string> withJobs = args;
        withJobs.insert(withJobs.end(), {"--jobs", jobs});
        const Outcome outcome = Bench(withJobs);
        EXPECT_EQ(outcome.status, kSuccess) << outcome.err;
        std::vector<json> rows;
        for (const std::string& line : Lines(outcome.out)) {
            json row = json::parse(line);
            row.erase("encode_ms");
            row.erase("decode_ms");
            rows.push_back(row);
        }
        return rows;
    };
    const std::vector<json> one = measures("1");
    // There are 5 pictures × (2 qualities × 4 lossy techniques + 7 lossless rows). "rkav" alone
    // gives two rows, horizontal and vertical.
    EXPECT_EQ(one.size(), 5u * (2u * 4u + 7u));
    // Vector equality also compares order, so rows must come out in the same order however many
    // threads ran them. Seven jobs is more than there are pictures.
    EXPECT_EQ(measures("2"), one);
    EXPECT_EQ(measures("7"), one);
}

// The techniques of one picture are spread over the threads too: whatever the number of jobs,
// the table and both CSV tables (BD-rates and summary included) are the same but for the times,
// and an unreadable file is reported in its place.
TEST_F(BenchCommand, EveryFormIsTheSameWhateverTheJobsButForTheTimes) {
    // The broken file sits between two good pictures, so its error falls in the middle of the
    // output.
    const std::vector<std::string> pictures = {Picture("large.bmp", 96, 64, 5),
                                               Picture("small.bmp", 20, 12, 6)};
    // The file holds only the two signature bytes of a bitmap, with no header after them.
    test::WriteFileBytes(dir.File("broken.bmp"), {'B', 'M'});
    const std::vector<std::string> common = {pictures[0],
                                             dir.File("broken.bmp"),
                                             pictures[1],
                                             "--quality",
                                             "10,30,60,90",
                                             "--techniques",
                                             "jkav,jpeg,webp,pkav,png,rkav,wkav,deflate",
                                             "--bd-rate",
                                             "--summary"};
    // Each line's cells without the two times: CSV fields 10 and 11, the table's columns 5 and 6
    // (cells two spaces or more apart, as the widths follow the times).
    const auto withoutTimes = [](const std::string& out, bool csv) {
        std::vector<std::string> lines;
        for (const std::string& line : Lines(out)) {
            std::vector<std::string> cells;
            if (csv) {
                std::stringstream stream(line);
                for (std::string cell; std::getline(stream, cell, ',');) cells.push_back(cell);
                // getline yields nothing after a trailing comma, so the empty error field is put
                // back to keep the cell count.
                if (line.ends_with(',')) cells.emplace_back();  // the empty error field
            } else {
                // A table cell runs up to the next run of two or more spaces, so single spaces
                // inside a name stay in the cell. For example, "JPEG 2000 q10   JPEG" splits into
                // "JPEG 2000 q10" and "JPEG".
                for (std::size_t at = 0; at < line.size();) {
                    const std::size_t gap = std::min(line.find("  ", at), line.size());
                    cells.push_back(line.substr(at, gap - at));
                    at = std::min(line.find_first_not_of(' ', gap), line.size());
                }
            }
            const std::size_t firstTime = csv ? 10 : 5;
            // Only lines of full row width lose their time cells. Lines of any other width, such
            // as BD-rate or summary lines, are compared whole.
            if (cells.size() == (csv ? kFields.size() : 11))
                cells.erase(cells.begin() + firstTime, cells.begin() + firstTime + 2);
            // Joining with "|" keeps cell boundaries visible, so a cell split differently does not
            // compare equal.
            std::string kept;
            for (const std::string& cell : cells) kept += cell + "|";
            lines.push_back(kept);
        }
        return lines;
    };
    for (const bool csv : {true, false}) {
        SCOPED_TRACE(csv ? "csv" : "table");
        std::vector<std::vector<std::string>> outputs;
        for (const std::string jobs : {"1", "2", "5"}) {
            std::vector<std::string> args = common;
            args.insert(args.end(), {"--format", csv ? "csv" : "table", "--jobs", jobs});
            const Outcome outcome = Bench(args);
            // The broken file makes the whole run fail, yet the rows of the readable pictures are
            // still written and compared.
            EXPECT_EQ(outcome.status, kFailure);
            EXPECT_NE(outcome.err.find("broken.bmp"), std::string::npos) << outcome.err;
            outputs.push_back(withoutTimes(outcome.out, csv));
        }
        // This lower bound on the line count stops two empty or cut-short outputs from passing the
        // comparisons below.
        EXPECT_GT(outputs[0].size(), 2u * (4u * 3u + 7u));
        EXPECT_EQ(outputs[1], outputs[0]);
        EXPECT_EQ(outputs[2], outputs[0]);
    }
}

// The comma in the file name forces CSV quoting of the picture field. "--format=csv" checks the
// joined form of the option.
TEST_F(BenchCommand, CsvQuotesWhatNeedsItAndTableSaysWhatDefaultMeans) {
    const std::string photo = Picture("a,b.bmp", 16, 16, 2);
    const Outcome csv =
        Bench({photo, "--quality", "default", "--techniques", "jpeg,pkav", "--format=csv"});
    ASSERT_EQ(csv.status, kSuccess) << csv.err;
    const std::vector<std::string> lines = Lines(csv.out);
    // There is one header line, then one row for JPEG and one for PKAV.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(
        lines[0],
        "picture,width,height,technique,quality,name,standard,bytes,bits_per_pixel,ratio,encode_ms,"
        "decode_ms,eqm,mse,psnr,ssim,max_difference,differing_pixels,exact,error");
    // rfind(prefix, 0) == 0 is a starts-with test. The quality cell reads "default", while the
    // name tells that JPEG used q75. PKAV has no quality, so its cell is empty.
    EXPECT_EQ(lines[1].rfind("\"" + photo + "\",16,16,jpeg,default,JPEG défaut (q75),true,", 0), 0u)
        << lines[1];
    EXPECT_EQ(lines[2].rfind("\"" + photo + "\",16,16,pkav,,PKAV,false,", 0), 0u) << lines[2];
    // These are the psnr, ssim, max_difference, differing_pixels and exact cells of a lossless
    // row, then the empty error cell.
    EXPECT_NE(lines[2].find(",inf,1.00000000,0,0,true,"), std::string::npos) << lines[2];

    // Without --format the output is the table.
    const Outcome table = Bench({photo, "--quality", "default", "--techniques", "jpeg,pkav"});
    ASSERT_EQ(table.status, kSuccess) << table.err;
    const std::vector<std::string> rows = Lines(table.out);
    ASSERT_GE(rows.size(), 5u);
    // 822 bytes is the 54-byte header plus 16 rows of 16 × 3 = 48 bytes.
    EXPECT_EQ(rows[0], photo + " : 16 x 16 pixels, 822 octets en bitmap 24 bits");
    EXPECT_EQ(rows[1].rfind("technique", 0), 0u);
    // "Taux" is the converter's saved share; this column is a ratio, and says so.
    EXPECT_NE(rows[1].find("  rapport  "), std::string::npos) << rows[1];
    EXPECT_EQ(rows[1].find("taux"), std::string::npos) << rows[1];
    EXPECT_EQ(rows[2].rfind("JPEG défaut (q75)  standard", 0), 0u) << rows[2];
    // The lossless PKAV row shows PSNR as "infini", SSIM as 1.0000 and exact as "oui".
    EXPECT_NE(rows[3].find("infini  1.0000    oui"), std::string::npos) << rows[3];
    EXPECT_NE(rows[4].find("qualité 75"), std::string::npos) << rows[4];
}

// A bitmap cut short after five bytes and a missing file come before the good picture. Each
// failure is reported on stderr, the good picture still gets its row, and the status turns to
// failure only at the end.
TEST_F(BenchCommand, AnUnreadablePictureFailsAtTheEndAndTheOthersRun) {
    const std::string good = Picture("good.bmp", 20, 20, 3);
    test::WriteFileBytes(dir.File("bad.bmp"), {'B', 'M', 1, 2, 3});
    const Outcome outcome = Bench({dir.File("bad.bmp"), dir.File("none.txt"), good, "--techniques",
                                   "pkav", "--format", "json"});
    EXPECT_EQ(outcome.status, kFailure);
    EXPECT_NE(outcome.err.find("none.txt"), std::string::npos) << outcome.err;
    EXPECT_NE(outcome.err.find("Il s'est produit une erreur"), std::string::npos) << outcome.err;
    EXPECT_NE(outcome.err.find("image non lue : " + dir.File("bad.bmp")), std::string::npos)
        << outcome.err;
    const std::vector<std::string> lines = Lines(outcome.out);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(json::parse(lines[0])["picture"], good);
}

// Each bad setting is refused with the usage status and nothing on stdout, so no picture is
// measured first. Only "default" is accepted as a quality word, not the "défaut" shown in names,
// and an empty item between two commas is refused too.
TEST_F(BenchCommand, RefusesUnknownTechniquesAndQualitiesBeforeAnyWork) {
    const std::string photo = Picture("p.bmp", 8, 8, 4);
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    const std::vector<Case> cases = {
        {{photo, "--quality", "0"}, "qualité inconnue : \"0\""},
        {{photo, "--quality", "50,101"}, "qualité inconnue : \"101\""},
        {{photo, "--quality", "50,,75"}, "qualité inconnue : \"\""},
        {{photo, "--quality", "défaut"}, "qualité inconnue"},
        {{photo, "--techniques", "jkav,gif"}, "technique inconnue : \"gif\""},
        {{photo, "--format", "xml"}, "format inconnu"},
        {{photo, "--jobs", "0"}, "tâches invalide"},
        {{photo, "--threshold", "10"}, "seuil invalide"},
        {{}, "au moins une IMAGE"},
    };
    for (const Case& c : cases) {
        const Outcome outcome = Bench(c.args);
        EXPECT_EQ(outcome.status, kUsage);
        EXPECT_NE(outcome.err.find(c.error), std::string::npos) << outcome.err;
        EXPECT_EQ(outcome.out, "");
    }
    // --help succeeds and prints the usage text on stdout.
    const Outcome help = Bench({"--help"});
    EXPECT_EQ(help.status, kSuccess);
    EXPECT_EQ(help.out.rfind("usage : kav bench IMAGE|DOSSIER...", 0), 0u);
}

}  // namespace
}  // namespace kav::cli
