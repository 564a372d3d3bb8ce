/*
 * Checks the table of file kinds in three ways: finding a path's kind by its final extension, the
 * order of the table's entries, and whether each picture kind's own writer and reader give back
 * the same picture. The tests use only FindFileType, FileTypes and the entry fields kind,
 * extension, read and write.
 */
#include "formats/file_types.h"

#include <gtest/gtest.h>

#include "support/test_support.h"

namespace kav {
namespace {

TEST(FileTypes, AreFoundByTheirExtensionInAnyLetterCase) {
    struct Case {
        const char* path;
        const FileKind* kind;  // null: no kind of ours
    };
    // The kinds are named constants so that each case has an address to point at, which lets the
    // null case be told apart.
    constexpr FileKind kBitmap = FileKind::Bitmap, kJkav = FileKind::Jkav, kRkav = FileKind::Rkav,
                       kWkav = FileKind::Wkav;
    // Only the last extension counts, in any letter case. "bmp" has no dot, "folder.bmp/file" has
    // it on a folder, and "x.bmp.old" ends in ".old", so these three find nothing.
    const Case cases[] = {
        {"photo.bmp", &kBitmap}, {"/a/b/PHOTO.BMP", &kBitmap},
        {"x.JkAv", &kJkav},      {"archive.tar.rkav", &kRkav},
        {"data.wkav", &kWkav},   {"photo.png", nullptr},
        {"bmp", nullptr},        {"folder.bmp/file", nullptr},
        {"x.bmp.old", nullptr},
    };
    for (const Case& c : cases) {
        const FileType* type = FindFileType(c.path);
        // This check is fatal, so the dereference of kind below is never reached when one pointer
        // is null and the other is not.
        ASSERT_EQ(type != nullptr, c.kind != nullptr) << c.path;
        if (type) {
            EXPECT_EQ(type->kind, *c.kind) << c.path;
        }
    }
}

// The order is the converter's save filter: "BMP", "JKAV", "PKAV", "RKAV", "WKAV".
TEST(FileTypes, ListEveryKindInTheSaveFilterOrder) {
    const char* const extensions[] = {".bmp", ".jkav", ".pkav", ".rkav", ".wkav"};
    // Entries are compared by index, so a kind that is added or moved fails here even if its
    // extension is right.
    ASSERT_EQ(FileTypes().size(), std::size(extensions));
    for (std::size_t i = 0; i < std::size(extensions); ++i)
        EXPECT_STREQ(FileTypes()[i].extension, extensions[i]);
}

// Every picture kind is read back by the reader its table entry names; WKAV is no picture.
TEST(FileTypes, EachPictureKindReadsWhatItWrites) {
    test::TempDir dir;
    const sImage picture =
        test::MakeImage(19, 11, [](int x, int y) { return RGB(x * 9, y * 20, 90); });
    for (const FileType& type : FileTypes()) {
        SCOPED_TRACE(type.extension);
        if (type.kind == FileKind::Wkav) {
            EXPECT_EQ(type.read, nullptr);
            EXPECT_EQ(type.write, nullptr);
            continue;
        }
        const std::string path = dir.File(std::string("p") + type.extension);
        PictureWriteOptions options;
        // Full quality keeps the JKAV loss as small as it can be, but its pixels are still not
        // compared below.
        options.quality = 100;
        ASSERT_TRUE(type.write(path, picture, options, {}));
        sImage back;
        const Status read = type.read(path, back, {}, nullptr);
        // A truncated read counts as a failure here even when the status is Ok.
        ASSERT_TRUE(read.Ok() && !read.Truncated()) << read.Message();
        EXPECT_EQ(back.Width, 19);
        EXPECT_EQ(back.Height, 11);
        if (type.kind != FileKind::Jkav) {
            EXPECT_EQ(back.Pixels, picture.Pixels);  // lossless
        }
    }
}

}  // namespace
}  // namespace kav
