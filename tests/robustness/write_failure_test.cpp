// A save that fails midway (the disk fills up: simulated by a file-size limit, so that every
// write past it fails) says so, naming the file and the system's reason, and leaves the
// earlier file of that name exactly as it was, with no temporary file beside it.
#include <gtest/gtest.h>

#include <cerrno>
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
    std::function<Status(const std::string&)> write;
    const char* message;  // its own message on failure (a prefix); null when it has none
};

// Inputs made before any limit is set: a picture of noise (no codec shrinks it below 4 KiB),
// its RLE record, and a file with its WKAV form.
class WriteFailure : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(RLEHorz(picture_.Pixels, record_, picture_.Height, picture_.Width, 2, {}));
        ASSERT_NE(record_.Direction, 0);
        const sImage bytes = MakeNoiseImage(100, 100, 8);
        ASSERT_TRUE(SaveBitmap(plain_, bytes));
        lzw::CDCType options;
        ASSERT_TRUE(lzw::CompressFile(plain_, packed_, options).status);
        ASSERT_TRUE(std::filesystem::exists(packed_));
    }

    std::vector<Writer> Writers() {
        auto lzwRun = [this](bool compress) {
            return [this, compress](const std::string& out) {
                lzw::CDCType options;
                const std::string in = compress ? plain_ : packed_;
                return (compress ? lzw::CompressFile : lzw::DecompressFile)(in, out, options, {})
                    .status;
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

        Status written;
        {
            FileSizeLimit full(kRoom);
            written = writer.write(target);
        }
        EXPECT_EQ(written.Kind(), StatusKind::CannotWrite);
        EXPECT_EQ(written.Path(), target);
        EXPECT_EQ(written.SystemError(), EFBIG);
        if (writer.message)
            EXPECT_EQ(written.Text().rfind(writer.message, 0), 0u) << written.Text();
        else
            EXPECT_EQ(written.Text(), "");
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
        const Status written = writer.write(target);
        EXPECT_TRUE(written.Ok()) << written.Message();
        EXPECT_GT(ReadFileBytes(target).size(), kRoom);
        EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{"target"});
    }
}

// Even the writers without a message of their own (bitmap, JKAV, PKAV) leave `kav convert`
// a line to print: the file it could not write and why (for RKAV, the coder's packet file).
TEST_F(WriteFailure, TheCommandLineHasALineForEveryFailedSave) {
    for (const char* extension : {".bmp", ".jkav", ".pkav", ".rkav"}) {
        SCOPED_TRACE(extension);
        TempDir dir;
        const std::string target = dir.File(std::string("target") + extension);
        WriteFileBytes(target, kEarlier);
        Status written;
        {
            FileSizeLimit full(kRoom);
            written = cli::WritePicture(target, picture_, {});
        }
        EXPECT_EQ(written.Kind(), StatusKind::CannotWrite);
        EXPECT_EQ(written.Message().rfind("Impossible d'écrire le fichier « ", 0), 0u)
            << written.Message();
        EXPECT_EQ(ReadFileBytes(target), kEarlier);
        EXPECT_EQ(FolderEntries(dir.Path()).size(), 1u);
    }
}

}  // namespace
}  // namespace kav::test
