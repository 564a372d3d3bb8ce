// RKAV files: the writer TRLEToFile and the reader MakeTRLE.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "image/byte_order.h"
#include "rle/messages.h"
#include "rle/rle.h"
#include "rle/rle_reference.h"
#include "support/test_support.h"

namespace kav {
namespace {

using test::Bytes;
using test::Packets;
using test::ReadFileBytes;
using test::TempDir;
using test::WriteFileBytes;

// Builds a 12-byte header: the magic, the data size in 3 little-endian bytes, width and height in
// 2 each, then the direction. For example, Header(5, 1, 1, 1) gives "RKAV" 05 00 00 01 00 01 00
// 01.
Bytes Header(std::uint32_t dataSize, std::uint16_t width, std::uint16_t height,
             std::uint8_t direction, const char* magic = "RKAV") {
    Bytes header(magic, magic + 4);
    AppendLittleEndian(header, dataSize, 3);
    AppendLittleEndian(header, width, 2);
    AppendLittleEndian(header, height, 2);
    header.push_back(direction);
    return header;
}

Bytes Concat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The encoders take the height before the width, and they get an empty progress callback here.
TRLE Encode(const sImage& image, bool vertical, std::uint8_t k = 2) {
    TRLE r;
    EXPECT_TRUE((vertical ? RLEVert : RLEHorz)(image.Pixels, r, image.Height, image.Width, k, {}));
    return r;
}

TEST(RkavFile, OnePixelGivesSeventeenBytes) {
    TempDir dir;
    const sImage image = test::MakeImage(1, 1, [](int, int) { return test::Letter('A'); });
    // 12 header bytes plus a 5-byte literal packet "0 1 A" (marker, count and one 3-byte pixel)
    // give 17 bytes.
    ASSERT_TRUE(TRLEToFile(Encode(image, false), dir.File("a.rkav")));
    EXPECT_EQ(ReadFileBytes(dir.File("a.rkav")), Concat(Header(5, 1, 1, 1), Packets("0 1 A")));
}

TEST(RkavFile, OneColourRowOfThreeHundredGivesEighteenBytes) {
    TempDir dir;
    const sImage image = test::MakeImage(300, 1, [](int, int) { return test::Letter('B'); });
    ASSERT_TRUE(TRLEToFile(Encode(image, false), dir.File("b.rkav")));
    // A long run stores its count in two little-endian bytes: 44 + 1 * 256 = 300. With its marker
    // and colour that makes 6 bytes, and 12 + 6 = 18.
    EXPECT_EQ(ReadFileBytes(dir.File("b.rkav")), Concat(Header(6, 300, 1, 1), Packets("1 44 1 B")));
}

TEST(RkavFile, ReadingBackGivesTheSameRecordAndPackets) {
    TempDir dir;
    const sImage image = test::MakeRunsImage(61, 47, 3);
    for (const bool vertical : {false, true}) {
        const TRLE written = Encode(image, vertical);
        ASSERT_TRUE(TRLEToFile(written, dir.File("c.rkav")));
        TRLE read;
        const Status status = MakeTRLE(dir.File("c.rkav"), read);
        EXPECT_TRUE(status.Ok()) << status.Message();
        EXPECT_EQ(read.Direction, written.Direction);
        EXPECT_EQ(read.DataSize, written.DataSize);
        EXPECT_EQ(read.Width, 61);
        EXPECT_EQ(read.Height, 47);
        EXPECT_EQ(read.ColorBits, 24);
        // The reader copies the packets into a temporary file of its own, so the names differ
        // while the contents match.
        EXPECT_NE(read.TempName, written.TempName);
        EXPECT_EQ(ReadFileBytes(read.TempName), ReadFileBytes(written.TempName));
    }
}

TEST(RkavFile, ReaderRefusesBadFiles) {
    TempDir dir;
    const Bytes body = Packets("2 A");
    struct Case {
        const char* what;
        std::string path;
        StatusKind kind;
        const char* message;
    };
    std::filesystem::create_directory(dir.File("folder.rkav"));
    ASSERT_EQ(mkfifo(dir.File("pipe.rkav").c_str(), 0600), 0);  // opening it would wait
    WriteFileBytes(dir.File("empty.rkav"), {});
    // Five bytes, shorter than the 12 a header needs.
    WriteFileBytes(dir.File("short-header.rkav"), {'R', 'K', 'A', 'V', 4});
    WriteFileBytes(dir.File("lower.rkav"), Concat(Header(4, 2, 1, 1, "rkav"), body));
    WriteFileBytes(dir.File("other.rkav"), Concat(Header(4, 2, 1, 1, "JKAV"), body));
    // A file longer than its data size is refused with the same "ends early" message as a file
    // that is too short.
    WriteFileBytes(dir.File("longer.rkav"), Concat(Concat(Header(4, 2, 1, 1), body), {0}));
    WriteFileBytes(dir.File("shorter.rkav"), Concat(Header(5, 2, 1, 1), body));
    constexpr StatusKind kOpen = StatusKind::CannotOpen, kWrong = StatusKind::WrongType,
                         kDamaged = StatusKind::Damaged;
    // A missing file reports the "not RKAV" text, while a folder or a pipe, which exist but cannot
    // be read as files, report the "unreadable" text.
    const Case cases[] = {
        {"missing", dir.File("missing.rkav"), kOpen, rle::msg::kNotRkav},
        {"folder", dir.File("folder.rkav"), kOpen, rle::msg::kUnreadable},
        {"pipe", dir.File("pipe.rkav"), kOpen, rle::msg::kUnreadable},
        {"empty", dir.File("empty.rkav"), kDamaged, rle::msg::kUnreadable},
        {"shorter than a header", dir.File("short-header.rkav"), kDamaged, rle::msg::kUnreadable},
        {"lower-case magic", dir.File("lower.rkav"), kWrong, rle::msg::kNotRkav},
        {"another format", dir.File("other.rkav"), kWrong, rle::msg::kNotRkav},
        {"one byte longer", dir.File("longer.rkav"), kDamaged, rle::msg::kEndsEarly},
        {"one byte shorter", dir.File("shorter.rkav"), kDamaged, rle::msg::kEndsEarly},
    };
    for (const Case& c : cases) {
        TRLE r;
        // Direction is set to 1 first, so the check below shows that each failure resets it to 0.
        r.Direction = 1;
        const Status status = MakeTRLE(c.path, r);
        EXPECT_EQ(r.Direction, 0) << c.what;
        EXPECT_EQ(status.Kind(), c.kind) << c.what;
        EXPECT_EQ(status.Text(), c.message) << c.what;
        // The failing path is checked only for open failures.
        if (c.kind == kOpen) {
            EXPECT_EQ(status.Path(), c.path) << c.what;
        }
    }
    // Pins the exact text of the message, including its "\n\r" line break.
    EXPECT_EQ(std::string(rle::msg::kEndsEarly),
              "#MakeTRLE : Le fichier se termine prématurément.\n\rIl ne sera donc pas ouvert");
}

TEST(RkavFile, ReaderRefusesAnUnreadableFile) {
    if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
    TempDir dir;
    WriteFileBytes(dir.File("locked.rkav"), Concat(Header(4, 2, 1, 1), Packets("2 A")));
    // Mode 0 takes away every permission, so the open should fail with EACCES.
    chmod(dir.File("locked.rkav").c_str(), 0);
    TRLE r;
    const Status status = MakeTRLE(dir.File("locked.rkav"), r);
    EXPECT_EQ(r.Direction, 0);
    EXPECT_EQ(status.Text(), rle::msg::kUnreadable);
    EXPECT_EQ(status.SystemError(), EACCES);
}

// The fields read before a failure stay, for the window to show them.
TEST(RkavFile, ReaderKeepsTheHeaderOfAFileOfTheWrongLength) {
    TempDir dir;
    // The header claims 500 data bytes, but only 4 follow.
    WriteFileBytes(dir.File("d.rkav"), Concat(Header(500, 40, 30, 1), Packets("2 A")));
    TRLE r;
    EXPECT_EQ(MakeTRLE(dir.File("d.rkav"), r).Text(), rle::msg::kEndsEarly);
    // Only Direction marks the failure; the size, dimensions and colour depth keep the values read
    // from the header.
    EXPECT_EQ(r.Direction, 0);
    EXPECT_EQ(r.DataSize, 500);
    EXPECT_EQ(r.Width, 40);
    EXPECT_EQ(r.Height, 30);
    EXPECT_EQ(r.ColorBits, 24);
}

TEST(RkavFile, ReaderTakesAnyDirectionByte) {
    TempDir dir;
    for (const std::uint8_t direction : {0, 3}) {
        // Direction bytes 0 and 3 are accepted as they stand. Here ColorBits comes out as 1, where
        // the files above with directions 1 and 2 gave 24.
        WriteFileBytes(dir.File("e.rkav"), Concat(Header(4, 2, 1, direction), Packets("2 A")));
        TRLE r;
        EXPECT_TRUE(MakeTRLE(dir.File("e.rkav"), r).Ok());
        EXPECT_EQ(r.Direction, direction);
        EXPECT_EQ(r.ColorBits, 1);
    }
}

// A record the header cannot hold, or one without its packets, writes nothing at all: an
// existing file of that name stays as it was.
TEST(RkavFile, WriterRefusesWhatItCannotStore) {
    TempDir dir;
    const sImage image = test::MakeImage(2, 1, [](int, int) { return test::Letter('A'); });
    const TRLE good = Encode(image, false);
    auto with = [&](auto change) {
        TRLE r = good;
        change(r);
        return r;
    };
    // 0x1000000 is one past the largest 3-byte size, and 65536 is one past the largest 2-byte
    // dimension. Negative values are refused as well.
    const TRLE cases[] = {
        with([](TRLE& r) { r.DataSize = 0x1000000; }),
        with([](TRLE& r) { r.DataSize = -1; }),
        with([](TRLE& r) { r.Width = 65536; }),
        with([](TRLE& r) { r.Height = 65536; }),
        with([](TRLE& r) { r.Height = -1; }),
        with([](TRLE& r) { r.DataSize = 5; }),  // more than the packet file holds
        TRLE{},                                 // no compression yet
    };
    const std::string target = dir.File("keep.rkav");
    for (const TRLE& r : cases) {
        // The file is rewritten before each case, so each refusal is checked against the same four
        // bytes.
        WriteFileBytes(target, {'k', 'e', 'e', 'p'});
        const Status status = TRLEToFile(r, target);
        EXPECT_FALSE(status.Ok());
        EXPECT_EQ(status.Text(), rle::msg::kSaveError);
        EXPECT_EQ(ReadFileBytes(target), (Bytes{'k', 'e', 'e', 'p'}));
    }
    // Only keep.rkav remains: no refused write leaves a temporary file in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

TEST(RkavFile, WriterCopiesExactlyDataSizeBytes) {
    TempDir dir;
    // The packet file holds two 4-byte runs, 8 bytes in all, over a 2 by 2 horizontal record.
    TRLE r = test::RecordOver(dir.File("p.tmp"), Packets("2 A 2 B"), 2, 2, 1);
    r.DataSize = 4;  // the packet file is longer than the record says
    ASSERT_TRUE(TRLEToFile(r, dir.File("f.rkav")));
    // Only the first 4 packet bytes follow the header.
    EXPECT_EQ(ReadFileBytes(dir.File("f.rkav")), Concat(Header(4, 2, 2, 1), Packets("2 A")));
}

// A disk that refuses the packets stops the pass with the message and no result.
TEST(RkavFile, EncoderReportsAShortWrite) {
    // Each row is AABCC. With threshold 2, that is a run "2 A" (4 bytes), a literal "0 1 B" (5)
    // and a run "2 C" (4), making 13 bytes per line.
    const sImage image = test::MakeImage(5, 3, [](int x, int) { return test::Letter("AABCC"[x]); });
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    // Ignoring SIGXFSZ turns a write past the size limit into a short write with EFBIG instead of
    // killing the test process.
    const auto previous = signal(SIGXFSZ, SIG_IGN);
    rlimit tiny = saved;
    tiny.rlim_cur = 20;  // the first line (13 bytes) fits, the second only in part
    setrlimit(RLIMIT_FSIZE, &tiny);
    TRLE r;
    // Set to 1 so the check below shows that the failed pass resets it to 0.
    r.Direction = 1;
    const Status status = RLEHorz(image.Pixels, r, 3, 5, 2);
    // The limit and the signal handler are restored before any check, so that later writes by the
    // test program are not cut off.
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, previous);
    EXPECT_EQ(r.Direction, 0);
    EXPECT_EQ(status.Kind(), StatusKind::CannotWrite);
    EXPECT_EQ(status.SystemError(), EFBIG);
    const std::string& text = status.Text();
    EXPECT_EQ(text.rfind("#RLEHorz : Erreur d'écriture dans /", 0), 0u) << text;
    // 20 - 13 = 7: the second line's 13 bytes were sent, and only 7 were written.
    const std::string tail = ".tmp.\n\rValeur envoyée : 13.\n\rValeur retournée : 7.";
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
}

}  // namespace
}  // namespace kav
