// The general reader on pictures of every kind it reads, made and decoded independently by
// Python's imaging library or worked out from the samples written (make_fixtures.py): each is
// read pixel for pixel as expected, and named as its format.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "imageio/general_image.h"
#include "support/test_support.h"

namespace kav::imageio {
namespace {

struct Expected {
    std::int32_t width = 0, height = 0;
    std::string format;
    int tolerance = 0;  // the largest difference of a channel allowed
    std::vector<std::uint8_t> rgb;
};

Expected ReadExpected(const std::string& path) {
    const std::vector<std::uint8_t> bytes = test::ReadFileBytes(path);
    Expected e;
    const auto end = std::find(bytes.begin(), bytes.end(), '\n');
    std::istringstream header(std::string(bytes.begin(), end));
    header >> e.width >> e.height >> e.format >> e.tolerance;
    e.rgb.assign(end + 1, bytes.end());
    return e;
}

// The fixtures, made once for every test of this file.
class Fixtures : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        folder_ = new test::TempDir;
        const std::string command =
            std::string("/usr/bin/python3 ") + KAV_FIXTURE_SCRIPT + " " + folder_->Path().string();
        ASSERT_EQ(std::system(command.c_str()), 0) << "python3-pil installed? (scripts/bootstrap)";
    }
    static void TearDownTestSuite() {
        delete folder_;
        folder_ = nullptr;
    }
    static std::vector<std::string> Names() {
        std::ifstream list(folder_->File("list.txt"));
        std::vector<std::string> names;
        for (std::string name; std::getline(list, name);)
            if (!name.empty()) names.push_back(name);
        return names;
    }
    static std::string File(const std::string& name) { return folder_->File(name); }
    static inline test::TempDir* folder_ = nullptr;
};

TEST_F(Fixtures, EveryKindIsReadPixelForPixel) {
    const std::vector<std::string> names = Names();
    ASSERT_GT(names.size(), 60u);
    for (const std::string& name : names) {
        const Expected expected = ReadExpected(File(name + ".rgb"));
        sImage image;
        sFichier info;
        const Status status = ReadPicture(File(name), image, &info);
        ASSERT_TRUE(status) << name << ": " << status.Message();
        ASSERT_EQ(image.Width, expected.width) << name;
        ASSERT_EQ(image.Height, expected.height) << name;
        std::string format = expected.format;
        for (char& c : format) c = char(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_EQ(info.Format, "Image " + format) << name;
        int wrong = 0, largest = 0;
        for (std::int32_t y = 0; y < image.Height; ++y)
            for (std::int32_t x = 0; x < image.Width; ++x) {
                const std::size_t at =
                    (std::size_t(y) * std::size_t(image.Width) + std::size_t(x)) * 3;
                const TColor want =
                    RGB(expected.rgb[at], expected.rgb[at + 1], expected.rgb[at + 2]);
                const TColor got = image.Pixels[x][y];
                if (got == want) continue;
                ++wrong;
                for (int shift : {0, 8, 16})
                    largest = std::max(largest, std::abs(int((got >> shift) & 0xFF) -
                                                         int((want >> shift) & 0xFF)));
            }
        if (expected.tolerance == 0) {
            EXPECT_EQ(wrong, 0) << name << " (largest difference " << largest << ")";
        }
        EXPECT_LE(largest, expected.tolerance) << name;
    }
}

// Cut anywhere before its end, every file is refused with the damaged picture's message
// naming it, or (where the format cannot tell) read at its size; never a crash.
TEST_F(Fixtures, CutFilesAreRefusedNamingThem) {
    for (const std::string& name : Names()) {
        const std::vector<std::uint8_t> whole = test::ReadFileBytes(File(name));
        for (const std::size_t length : {whole.size() / 3, whole.size() / 2, whole.size() - 9}) {
            sImage image = test::MakeNoiseImage(2, 2);
            const Status status = ReadPictureBytes(std::span(whole.data(), length), "coupé", image);
            ASSERT_FALSE(status.Ok()) << name << " cut at " << length;
            EXPECT_NE(status.Message().find("« coupé »"), std::string::npos)
                << name << ": " << status.Message();
            EXPECT_EQ(image.Width, 2) << name;
        }
    }
}

}  // namespace
}  // namespace kav::imageio
