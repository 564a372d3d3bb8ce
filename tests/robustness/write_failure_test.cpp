// A save that fails midway (the disk fills up: simulated by a file-size limit, so that every
// write past it fails) returns false or shows its message, and leaves the earlier file of that
// name exactly as it was, with no temporary file beside it.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "cli/image_formats.h"
#include "image/bitmap.h"
#include "jkav/jkav.h"
#include "lzw/messages.h"
#include "lzw/wkav.h"
#include "pkav/pkav.h"
#include "rle/messages.h"
#include "rle/rkav_image.h"
#include "rle/rle.h"
#include "robustness_support.h"
#include "support/test_support.h"

namespace kav::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Every writer below produces more than this for the picture and the input used.
constexpr rlim_t kRoom = 4096;
const Bytes kEarlier = {'e', 'a', 'r', 'l', 'i', 'e', 'r', '\n'};

std::vector<std::string> FolderEntries(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

struct Writer {
    const char* name;
    std::function<bool(const std::string&)> write;  // false when it reports a failure
    const char* message;  // what it shows on failure (a prefix); null when it shows nothing
};

// Inputs made before any limit is set: a picture of noise (no codec shrinks it below 4 KiB),
// its RLE record, and a file with its WKAV form.
class WriteFailure : public ::testing::Test {
  protected:
    void SetUp() override {
        RLEHorz(picture_.Pixels, record_, picture_.Height, picture_.Width, 2, {});
        ASSERT_NE(record_.Direction, 0);
        const sImage bytes = MakeNoiseImage(100, 100, 8);
        ASSERT_TRUE(SaveBitmap(plain_, bytes));
        lzw::CDCType options;
        lzw::CompressFile(plain_, packed_, options);
        ASSERT_TRUE(std::filesystem::exists(packed_));
    }

    std::vector<Writer> Writers() {
        auto lzwRun = [this](bool compress) {
            return [this, compress](const std::string& out) {
                lzw::CDCType options;
                const std::string in = compress ? plain_ : packed_;
                (compress ? lzw::CompressFile : lzw::DecompressFile)(in, out, options, nullptr);
                return options.EndTime != options.StartTime;  // a refused run takes no time
            };
        };
        return {
            {"SaveBitmap", [this](const std::string& p) { return SaveBitmap(p, picture_); },
             nullptr},
            {"SaveBitmapGrid",
             [this](const std::string& p) { return SaveBitmapGrid(p, picture_.Pixels, 2835); },
             nullptr},
            {"SaveJKAV", [this](const std::string& p) { return SaveJKAV(p, picture_, 100); },
             nullptr},
            {"SavePKAV", [this](const std::string& p) { return SavePKAV(p, picture_); }, nullptr},
            {"TRLEToFile", [this](const std::string& p) { return TRLEToFile(record_, p); },
             rle::msg::kSaveError},
            {"CompressFile", lzwRun(true), lzw::msg::kWriteFailed},
            {"DecompressFile", lzwRun(false), lzw::msg::kWriteFailed},
        };
    }

    const sImage picture_ = MakeNoiseImage(96, 96, 3);
    TRLE record_;
    TempDir inputs_;
    const std::string plain_ = inputs_.File("plain.bmp");
    const std::string packed_ = inputs_.File("packed.wkav");
};

TEST_F(WriteFailure, FullDiskKeepsTheEarlierFile) {
    for (const Writer& writer : Writers()) {
        SCOPED_TRACE(writer.name);
        TempDir dir;
        const std::string target = dir.File("target");
        WriteFileBytes(target, kEarlier);

        MessageRecorder messages;
        bool written;
        {
            FileSizeLimit full(kRoom);
            written = writer.write(target);
        }
        EXPECT_FALSE(written);
        if (writer.message) {
            ASSERT_EQ(messages.Texts().size(), 1u) << messages.Joined();
            EXPECT_EQ(messages.Texts()[0].rfind(writer.message, 0), 0u) << messages.Joined();
        } else {
            EXPECT_TRUE(messages.Texts().empty()) << messages.Joined();
        }
        EXPECT_EQ(ReadFileBytes(target), kEarlier);
        EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{"target"});
    }
}

TEST_F(WriteFailure, WithRoomTheSameWritersReplaceTheFile) {
    for (const Writer& writer : Writers()) {
        SCOPED_TRACE(writer.name);
        TempDir dir;
        const std::string target = dir.File("target");
        WriteFileBytes(target, kEarlier);
        MessageRecorder messages;
        EXPECT_TRUE(writer.write(target)) << messages.Joined();
        EXPECT_GT(ReadFileBytes(target).size(), kRoom);
        EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{"target"});
    }
}

// The writers that show nothing of their own (bitmap, JKAV, PKAV) are reported by their
// caller: `kav convert` names the file it could not write.
TEST_F(WriteFailure, TheCommandLineReportsEveryFailedSave) {
    for (const char* extension : {".bmp", ".jkav", ".pkav", ".rkav"}) {
        SCOPED_TRACE(extension);
        TempDir dir;
        const std::string target = dir.File(std::string("target") + extension);
        WriteFileBytes(target, kEarlier);
        testing::internal::CaptureStderr();
        bool written;
        {
            FileSizeLimit full(kRoom);
            written = cli::WritePicture(target, picture_, {});
        }
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(written);
        EXPECT_FALSE(err.empty());
        EXPECT_EQ(ReadFileBytes(target), kEarlier);
        EXPECT_EQ(FolderEntries(dir.Path()).size(), 1u);
    }
}

}  // namespace
}  // namespace kav::test
