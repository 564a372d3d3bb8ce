// kav bench --bd-rate, --summary and folders: the BD-rate rows in each form, the means, and a
// folder's files benched in order past one that is no picture.
#include <gtest/gtest.h>

#include <filesystem>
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

// The returned list is sorted, so the tests can compare it with a fixed list of field names.
std::vector<std::string> Keys(const json& object) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : object.items()) keys.push_back(key);
    return keys;  // nlohmann's objects keep their keys sorted
}

class BenchBdRate : public ::testing::Test {
  protected:
    // The parent folders are created first, so names such as "photos/a/z.bmp" work too. A failed
    // save is reported as a test failure, but the path is returned anyway.
    std::string Picture(const std::string& name, std::uint32_t seed) {
        const std::string path = dir.File(name);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        EXPECT_TRUE(SaveBitmap(path, test::MakePhotoLikeImage(32, 24, seed)));
        return path;
    }
    test::TempDir dir;
};

TEST_F(BenchBdRate, JsonGivesARowPerTechniqueAndMetricThenTheSummary) {
    // jkav at five qualities against jpeg (added for the anchor); webp at the same; PNG lossless.
    const std::string a = Picture("a.bmp", 1), b = Picture("b.bmp", 2);
    const Outcome outcome = Bench({a, b, "--quality", "20,40,60,80,95", "--techniques",
                                   "jkav,webp,png", "--bd-rate", "--summary", "--format", "json"});
    ASSERT_EQ(outcome.status, kSuccess) << outcome.err;
    std::vector<json> measures, bdRates, means, lossless;
    for (const std::string& line : Lines(outcome.out)) {
        json row = json::parse(line);
        // A row with "bytes" is a measure. A row with a non-null picture is a per-picture BD-rate.
        // A row whose picture is null but which has a bd_rate is a mean over the pictures.
        // Anything left is the lossless summary.
        if (row.contains("bytes"))
            measures.push_back(row);
        else if (!row["picture"].is_null())
            bdRates.push_back(row);
        else if (row.contains("bd_rate"))
            means.push_back(row);
        else
            lossless.push_back(row);
    }
    // jkav, webp and the jpeg anchor each give 5 qualities, and png gives 1 row: 2 × (15 + 1) = 32
    // measures.
    EXPECT_EQ(measures.size(), 2u * (3u * 5u + 1u));
    ASSERT_EQ(bdRates.size(), 2u * 2u * 2u);  // pictures, techniques, metrics
    const std::vector<std::string> fields = {"anchor", "bd_rate", "metric", "picture", "technique"};
    std::vector<std::string> order;
    for (const json& row : bdRates) {
        SCOPED_TRACE(row.dump());
        EXPECT_EQ(Keys(row), fields);
        EXPECT_EQ(row["anchor"], "jpeg");
        EXPECT_TRUE(row["bd_rate"].is_number());
        order.push_back(row["picture"].get<std::string>() + " " +
                        row["technique"].get<std::string>() + " " +
                        row["metric"].get<std::string>());
    }
    // The order is picture first, then technique in command order, then psnr before ssim.
    EXPECT_EQ(order, (std::vector<std::string>{a + " jkav psnr", a + " jkav ssim", a + " webp psnr",
                                               a + " webp ssim", b + " jkav psnr", b + " jkav ssim",
                                               b + " webp psnr", b + " webp ssim"}));
    // Each picture's rows come right after its measures.
    EXPECT_TRUE(json::parse(Lines(outcome.out)[16]).contains("bd_rate"));

    ASSERT_EQ(means.size(), 4u);
    // Because rows are ordered picture first, bdRates[i] belongs to picture a and bdRates[i + 4]
    // is the same technique and metric for picture b. The mean must equal their average.
    for (std::size_t i = 0; i < means.size(); ++i) {
        SCOPED_TRACE(means[i].dump());
        EXPECT_EQ(Keys(means[i]), (std::vector<std::string>{"anchor", "bd_rate", "metric",
                                                            "picture", "pictures", "technique"}));
        EXPECT_EQ(means[i]["pictures"], 2);
        EXPECT_NEAR(
            means[i]["bd_rate"].get<double>(),
            (bdRates[i]["bd_rate"].get<double>() + bdRates[i + 4]["bd_rate"].get<double>()) / 2,
            1e-5);
    }
    ASSERT_EQ(lossless.size(), 1u);
    EXPECT_EQ(lossless[0]["technique"], "png");
    EXPECT_EQ(lossless[0]["pictures"], 2);
    // Each picture has 16 measures with png last, so indices 15 and 31 are png's two rows.
    const double meanBits = (measures[15]["bits_per_pixel"].get<double>() +
                             measures[31]["bits_per_pixel"].get<double>()) /
                            2;
    EXPECT_NEAR(lossless[0]["bits_per_pixel"].get<double>(), meanBits, 1e-5);
}

TEST_F(BenchBdRate, TooFewPointsGiveNullAndTheOtherFormsHaveTheirOwnRows) {
    // The comma in the name makes the CSV form quote the picture field, as rows[11] checks.
    const std::string a = Picture("a,b.bmp", 3);
    // jkav is both the anchor and the only technique, so there is nothing to compare with: the
    // output holds only its 3 measures.
    const Outcome json3 = Bench({a, "--quality", "30,60,90", "--techniques", "jkav", "--bd-rate",
                                 "--anchor", "jkav", "--format", "json"});
    ASSERT_EQ(json3.status, kSuccess) << json3.err;
    // jpeg is no anchor here and comes as a technique of its own only when chosen.
    EXPECT_EQ(Lines(json3.out).size(), 3u);

    const Outcome nulls = Bench(
        {a, "--quality", "30,60,90", "--techniques", "jkav,jpeg", "--bd-rate", "--format", "json"});
    ASSERT_EQ(nulls.status, kSuccess) << nulls.err;
    const std::vector<std::string> lines = Lines(nulls.out);
    // The lines are 2 techniques × 3 qualities, then one BD-rate row per metric. Three points are
    // too few, so both rows hold null.
    ASSERT_EQ(lines.size(), 6u + 2u);
    EXPECT_TRUE(json::parse(lines[6])["bd_rate"].is_null());
    EXPECT_TRUE(json::parse(lines[7])["bd_rate"].is_null());

    const Outcome csv = Bench({a, "--quality", "20,40,60,80", "--techniques", "jkav,jpeg",
                               "--bd-rate", "--summary", "--format", "csv"});
    ASSERT_EQ(csv.status, kSuccess) << csv.err;
    const std::vector<std::string> rows = Lines(csv.out);
    // These are 1 header, 8 measures (2 techniques × 4 qualities), a blank line, the summary
    // header, 2 per-picture rows and 2 means.
    ASSERT_EQ(rows.size(), 1u + 8u + 1u + 1u + 2u + 2u);
    EXPECT_EQ(rows[9], "");
    EXPECT_EQ(rows[10], "picture,technique,anchor,metric,bd_rate,bits_per_pixel,pictures");
    EXPECT_EQ(rows[11].rfind("\"" + a + "\",jkav,jpeg,psnr,", 0), 0u) << rows[11];
    EXPECT_EQ(rows[12].rfind("\"" + a + "\",jkav,jpeg,ssim,", 0), 0u) << rows[12];
    // Mean rows leave picture empty. They end with an empty bits_per_pixel and a picture count of
    // 1.
    EXPECT_EQ(rows[13].rfind(",jkav,jpeg,psnr,", 0), 0u) << rows[13];
    EXPECT_EQ(rows[13].substr(rows[13].size() - 3), ",,1") << rows[13];

    const Outcome table = Bench(
        {a, "--quality", "20,40,60,80", "--techniques", "jkav,jpeg", "--bd-rate", "--summary"});
    ASSERT_EQ(table.status, kSuccess) << table.err;
    EXPECT_NE(table.out.find("BD-rate contre JPEG"), std::string::npos) << table.out;
    EXPECT_NE(table.out.find("Moyennes sur 1 image\n"), std::string::npos) << table.out;

    // png is not accepted as an anchor. This is a usage error with its own message, not a failed
    // run.
    const Outcome lossless = Bench({a, "--anchor", "png", "--bd-rate"});
    EXPECT_EQ(lossless.status, kUsage);
    EXPECT_NE(lossless.err.find("ancre inconnue : \"png\""), std::string::npos) << lossless.err;
}

TEST_F(BenchBdRate, AFolderIsBenchedFileByFileInOrderPastWhatIsNoPicture) {
    const std::string folder = dir.File("photos");
    const std::string b = Picture("photos/b.bmp", 4);
    const std::string a = Picture("photos/a/z.bmp", 5);
    const std::string c = Picture("photos/c/d/e.bmp", 6);
    test::WriteFileBytes(dir.File("photos/notes.txt"), {'h', 'e', 'l', 'l', 'o'});
    const std::string alone = Picture("alone.bmp", 7);
    // Explicit arguments come first, in the order given. The folder is walked recursively and
    // sorted by path, so "a/z.bmp" comes before "b.bmp", which comes before "c/d/e.bmp". The
    // output keeps this order even with 2 jobs.
    const Outcome outcome =
        Bench({alone, folder, "--techniques", "pkav", "--format", "json", "--jobs", "2"});
    // The text file that is no picture makes the run fail and is named in the error output, yet
    // the pictures after it are still benched.
    EXPECT_EQ(outcome.status, kFailure);
    EXPECT_NE(outcome.err.find(dir.File("photos/notes.txt")), std::string::npos) << outcome.err;
    std::vector<std::string> pictures;
    for (const std::string& line : Lines(outcome.out))
        pictures.push_back(json::parse(line)["picture"].get<std::string>());
    EXPECT_EQ(pictures, (std::vector<std::string>{alone, a, b, c}));
}

}  // namespace
}  // namespace kav::cli
