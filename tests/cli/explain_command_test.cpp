// kav explain as a script sees it: the JSON object, the file it accounts for (the one kav
// convert and kav lzw compress write), the map, and its refusals.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "cli/command_line.h"
#include "cli/commands.h"
#include "explain/explain.h"
#include "image/bitmap.h"
#include "support/test_support.h"

namespace kav::cli {
namespace {

using nlohmann::json;

// One technique's command line, the options the explain library must receive for it, and the
// extension of the file kav convert writes for it.
struct Case {
    std::vector<std::string> options;  // after --technique
    explain::Options explained;
    std::string written;  // the file kav convert writes for it, by its extension
};

const std::vector<Case>& Cases() {
    using explain::Method;
    // The explained fields are method, quality, threshold and block; when the command line leaves
    // them out they come to 80, 2 and 16. "default" becomes quality 0, and the third entry expects
    // 150 to be held to 100.
    static const std::vector<Case> cases = {
        {{"jkav"}, {Method::Jkav, 80, 2, 16}, ".jkav"},
        {{"jkav", "--quality", "default", "--block", "8"}, {Method::Jkav, 0, 2, 8}, ".jkav"},
        {{"jkav", "--quality", "150"}, {Method::Jkav, 100, 2, 16}, ".jkav"},
        {{"pkav", "--block", "5"}, {Method::Pkav, 80, 2, 5}, ".pkav"},
        {{"rkav-horizontal", "--threshold", "3"}, {Method::RkavHorizontal, 80, 3, 16}, ".rkav"},
        {{"rkav-vertical"}, {Method::RkavVertical, 80, 2, 16}, ".rkav"},
        {{"wkav", "--block", "10"}, {Method::Wkav, 80, 2, 10}, ".wkav"},
    };
    return cases;
}

// The options kav convert takes for the same file.
std::vector<std::string> ConvertOptions(const explain::Options& o) {
    // Block is never passed to convert, and pkav and wkav take no options here; quality 0 is given
    // back as "default".
    if (o.method == explain::Method::Jkav)
        return {"--quality", o.quality == 0 ? "default" : std::to_string(o.quality)};
    if (o.method == explain::Method::RkavVertical)
        return {"--direction", "vertical", "--threshold", std::to_string(o.threshold)};
    if (o.method == explain::Method::RkavHorizontal)
        return {"--threshold", std::to_string(o.threshold)};
    return {};
}

// The file a script gets for that technique from kav convert (and kav lzw compress).
std::vector<std::uint8_t> WrittenByKav(const test::TempDir& dir, const std::string& picture,
                                       const Case& c) {
    // Cases with the same extension share one name, so each call overwrites the previous case's
    // file.
    std::string target = dir.File("written" + c.written);
    // A WKAV file comes from kav lzw compress, applied to a bitmap that kav convert first writes
    // from the picture.
    if (c.written == ".wkav") {
        const std::string bitmap = dir.File("written.bmp");
        EXPECT_EQ(test::RunCommand(RunConvert, {picture, bitmap}).status, 0);
        EXPECT_EQ(test::RunCommand(RunLzw, {"compress", bitmap, target}).status, 0);
    } else {
        std::vector<std::string> args = {picture, target};
        for (const std::string& o : ConvertOptions(c.explained)) args.push_back(o);
        EXPECT_EQ(test::RunCommand(RunConvert, args).status, 0);
    }
    return test::ReadFileBytes(target);
}

// For each case, runs explain with JSON output and checks that its figures add up to the file kav
// itself writes with the same options.
TEST(ExplainCommand, JsonAccountsForTheFileKavWrites) {
    test::TempDir dir;
    const std::string picture = dir.File("picture.bmp");
    const sImage image = test::MakePhotoLikeImage(45, 23, 11);
    ASSERT_TRUE(SaveBitmap(picture, image));
    for (const Case& c : Cases()) {
        std::vector<std::string> args = {picture, "--format", "json", "--technique"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const test::CommandOutcome outcome = test::RunCommand(RunExplain, args);
        // The technique name plus the option count tells the three jkav cases apart in failure
        // messages.
        const std::string what = c.options.front() + " " + std::to_string(c.options.size());
        ASSERT_EQ(outcome.status, 0) << what << outcome.err;
        const json j = json::parse(outcome.out);
        const std::vector<std::uint8_t> written = WrittenByKav(dir, picture, c);

        EXPECT_EQ(j["technique"], c.options.front()) << what;
        EXPECT_EQ(j["width"], 45);
        EXPECT_EQ(j["height"], 23);
        EXPECT_EQ(j["file_bytes"], written.size()) << what;
        const std::int32_t block = c.explained.block;
        EXPECT_EQ(j["block"], block);
        // Rounded up: with width 45 and the default block 16, (45 + 15) / 16 gives 3 columns, and
        // height 23 gives 2 rows; block 5 gives 9 by 5.
        EXPECT_EQ(j["columns"], (45 + block - 1) / block);
        EXPECT_EQ(j["rows"], (23 + block - 1) / block);
        // bits is a rows-by-columns array of per-block bit counts.
        ASSERT_EQ(j["bits"].size(), j["rows"].get<std::size_t>());
        double parts = 0, blocks = 0;
        for (const auto& [key, bits] : j["parts"].items()) parts += bits.get<double>();
        for (const auto& row : j["bits"]) {
            EXPECT_EQ(row.size(), j["columns"].get<std::size_t>());
            for (const auto& bits : row) blocks += bits.get<double>();
        }
        // Beyond the header, the parts and the per-block map must each account for every bit of
        // the written file; the map only to within a hundredth of a bit.
        const double total = 8.0 * double(written.size());
        EXPECT_NEAR(j["header_bits"].get<double>() + parts, total, 1e-6) << what;
        EXPECT_NEAR(j["header_bits"].get<double>() + blocks, total, 0.01) << what;

        // The options object carries quality for JKAV, threshold for either RKAV direction, and
        // nothing for PKAV or WKAV.
        if (c.explained.method == explain::Method::Jkav)
            EXPECT_EQ(j["options"]["quality"],
                      c.explained.quality == 0 ? json("default") : json(c.explained.quality));
        else if (c.written == ".rkav")
            EXPECT_EQ(j["options"]["threshold"], c.explained.threshold);
        else
            EXPECT_TRUE(j["options"].empty());

        // The file accounted for is that file, byte for byte.
        explain::Explanation e;
        // Calling the library directly on the in-memory picture must yield those very bytes, so
        // the JSON describes exactly what kav convert writes.
        ASSERT_TRUE(explain::Explain(image, c.explained, e));
        EXPECT_EQ(e.file, written) << what;
    }
}

// Each technique's text report must show bits per pixel and a line particular to that technique.
TEST(ExplainCommand, TextShowsThePartsAndWhatExplainsTheTechnique) {
    test::TempDir dir;
    const std::string picture = dir.File("picture.bmp");
    ASSERT_TRUE(SaveBitmap(picture, test::MakePhotoLikeImage(40, 30, 12)));
    const struct {
        const char* technique;
        const char* line;
    } cases[] = {
        {"jkav", "Coefficients nuls parmi les coefficients codés : Y "},
        {"pkav", "Entropie d'ordre 0 des résidus : rouge "},
        {"rkav-horizontal", "Répétitions par longueur :"},
        {"wkav", "largeur moyenne "},
    };
    for (const auto& c : cases) {
        const auto outcome = test::RunCommand(RunExplain, {picture, "--technique", c.technique});
        ASSERT_EQ(outcome.status, 0) << outcome.err;
        EXPECT_NE(outcome.out.find("bits par pixel"), std::string::npos) << c.technique;
        EXPECT_NE(outcome.out.find(c.line), std::string::npos) << c.technique << outcome.out;
    }
}

// The map is drawn at the picture's 70 by 41 pixels, not at its 8 by 5 blocks of 9.
TEST(ExplainCommand, MapHasTheInputsSize) {
    test::TempDir dir;
    const std::string picture = dir.File("picture.bmp"), map = dir.File("map.bmp");
    ASSERT_TRUE(SaveBitmap(picture, test::MakePhotoLikeImage(70, 41, 13)));
    const auto outcome = test::RunCommand(
        RunExplain, {picture, "--technique", "pkav", "--block", "9", "--map", map});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    sImage read;
    ASSERT_TRUE(LoadBitmap(map, read));
    EXPECT_EQ(read.Width, 70);
    EXPECT_EQ(read.Height, 41);
}

// Through the general writer.
TEST(ExplainCommand, MapWithoutExtensionIsAPng) {
    // Given a map path with no extension, explain writes it as carte.png.
    test::TempDir dir;
    const std::string picture = dir.File("picture.bmp");
    ASSERT_TRUE(SaveBitmap(picture, test::MakePhotoLikeImage(33, 17, 14)));
    const auto outcome =
        test::RunCommand(RunExplain, {picture, "--technique", "jkav", "--map", dir.File("carte")});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    const std::vector<std::uint8_t> png = test::ReadFileBytes(dir.File("carte.png"));
    // More than 24 bytes, so both header fields can be read.
    ASSERT_GT(png.size(), 24u);
    // Bytes 1 to 3 of the PNG signature spell PNG.
    EXPECT_EQ(std::string(png.begin() + 1, png.begin() + 4), "PNG");
    // The header chunk's width and height, big-endian.
    auto field = [&](std::size_t at) {
        // Assembles four bytes into one integer, the first byte highest.
        return png[at] << 24 | png[at + 1] << 16 | png[at + 2] << 8 | png[at + 3];
    };
    // The 8-byte signature, the 4-byte chunk length and the 4-byte chunk type put the width at
    // offset 16 and the height at 20.
    EXPECT_EQ(field(16), 33);
    EXPECT_EQ(field(20), 17);
}

TEST(ExplainCommand, RefusesAWrongCommandLine) {
    test::TempDir dir;
    const std::string picture = dir.File("picture.bmp");
    ASSERT_TRUE(SaveBitmap(picture, test::MakeNoiseImage(4, 4)));
    // Each line is wrong in one way: no technique, an unknown technique, quality 0, threshold 10,
    // block 0, an unknown format, a .txt map, or no picture.
    const std::vector<std::vector<std::string>> wrong = {
        {picture},
        {picture, "--technique", "jpeg"},
        {picture, "--technique", "jkav", "--quality", "0"},
        {picture, "--technique", "rkav-vertical", "--threshold", "10"},
        {picture, "--technique", "pkav", "--block", "0"},
        {picture, "--technique", "pkav", "--format", "csv"},
        {picture, "--technique", "pkav", "--map", dir.File("map.txt")},
        {"--technique", "pkav"},
    };
    for (const auto& args : wrong) {
        const auto outcome = test::RunCommand(RunExplain, args);
        EXPECT_EQ(outcome.status, kUsage) << args.back();
        // rfind at position 0 checks that the error begins with the program's prefix.
        EXPECT_EQ(outcome.err.rfind("kav: ", 0), 0u) << outcome.err;
    }
    // A well-formed command line whose picture is absent is a failure, not a usage error.
    const auto missing =
        test::RunCommand(RunExplain, {dir.File("missing.bmp"), "--technique", "pkav"});
    EXPECT_EQ(missing.status, kFailure);
}

}  // namespace
}  // namespace kav::cli
