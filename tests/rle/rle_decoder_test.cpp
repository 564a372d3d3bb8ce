// The decoders on hand-made and random packet streams, consistent or not.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "rle/messages.h"
#include "rle/rle.h"
#include "rle/rle_reference.h"
#include "support/test_support.h"

namespace kav {
namespace {

using test::Bytes;
using test::Packets;
using test::TempDir;

// Direction 2 selects the vertical decoder; every other value, 0 and 3 included, decodes
// horizontally.
Status Decode(const TRLE& r, PixGrid& grid, const ProgressProc& progress = {}) {
    return r.Direction == 2 ? ELRVert(r, grid, progress) : ELRHorz(r, grid, progress);
}

// A grid from rows of letters, "." for black: {"AB.", "CCC"}.
PixGrid GridOf(const std::vector<std::string>& rows) {
    // The width comes from the first row's length, so all rows are expected to have that length.
    // No rows gives a 0 by 0 grid.
    PixGrid grid(std::int32_t(rows.empty() ? 0 : rows[0].size()), std::int32_t(rows.size()));
    for (std::size_t y = 0; y < rows.size(); ++y)
        for (std::size_t x = 0; x < rows[y].size(); ++x)
            grid[std::int32_t(x)][std::int32_t(y)] =
                rows[y][x] == '.' ? 0 : test::Letter(rows[y][x]);
    return grid;
}

struct StreamCase {
    const char* what;
    std::int32_t width, height;
    std::uint8_t direction;
    Bytes packets;
    std::vector<std::string> expected;
    // When false, the stream runs out before the grid is filled, and the status must report
    // Truncated.
    bool complete;
};

TEST(RleDecoder, DecodesHandMadeStreams) {
    Bytes overrun = Packets("0 3 A B");
    // Width 2: the literal stores A and B and fills the line. The next bytes are then read as a
    // run of 2 on the second line.
    overrun.insert(overrun.end(), {2, 9, 8, 7});  // the literal's third pixel, read as a run
    Bytes cut = Packets("0 3 A");
    // A literal of 3 that has one whole pixel and then only two bytes of the second: only A is
    // stored.
    cut.insert(cut.end(), {41, 42});
    const StreamCase cases[] = {
        {"last pixel not stored", 4, 1, 1, Packets("3 A"), {"AAA."}, true},
        {"literal of a whole line", 2, 2, 1, Packets("0 2 A B 2 C"), {"AB", "CC"}, true},
        {"columns", 2, 3, 2, Packets("3 A 3 B"), {"AB", "AB", "AB"}, true},
        {"long run of count 0", 3, 1, 1, Packets("1 0 0 A 3 B"), {"BBB"}, true},
        {"literal of count 0", 3, 1, 1, Packets("0 0 3 B"), {"BBB"}, true},
        {"run past the line", 3, 2, 1, Packets("200 A 2 B"), {"AAA", "BB."}, true},
        {"long runs past tiny lines",
         2,
         2,
         1,
         Packets("1 255 255 A 1 255 255 B"),
         {"AA", "BB"},
         true},
        {"lines of one pixel", 1, 3, 1, Packets("0 0 2 A 0 1 B"), {".", "A", "B"}, true},
        {"runs of one", 4, 1, 1, Packets("1 1 0 A 1 1 0 B 0 2 C D"), {"ABCD"}, true},
        {"packets end early", 2, 2, 1, Packets("2 A"), {"AA", ".."}, false},
        {"empty file", 2, 2, 2, {}, {"..", ".."}, false},
        {"pixel cut short", 3, 1, 1, cut, {"A.."}, false},
    };
    for (const StreamCase& c : cases) {
        TempDir dir;
        const TRLE r =
            test::RecordOver(dir.File("p.tmp"), c.packets, c.width, c.height, c.direction);
        PixGrid grid;
        const Status status = Decode(r, grid);
        // A stream that ends early is still Ok; only Truncated tells it apart from a complete one.
        EXPECT_TRUE(status.Ok()) << c.what;
        EXPECT_EQ(status.Truncated(), !c.complete) << c.what;
        EXPECT_EQ(grid, GridOf(c.expected)) << c.what;
    }
    // A literal longer than the line stores what fits; the reading goes on right behind it.
    TempDir dir;
    const TRLE r = test::RecordOver(dir.File("p.tmp"), overrun, 2, 2, 1);
    PixGrid grid;
    const Status status = ELRHorz(r, grid);
    EXPECT_TRUE(status.Ok() && !status.Truncated());
    PixGrid expected = GridOf({"AB", ".."});
    // The bytes 9, 8, 7 give RGB(7, 8, 9), so the colour's bytes come in the reverse order of
    // RGB's arguments.
    expected[0][1] = expected[1][1] = RGB(7, 8, 9);
    EXPECT_EQ(grid, expected);
}

TEST(RleDecoder, EmptyPictureReadsNothing) {
    TRLE r;
    // With a width of 0, the missing packet file is never opened: the call is Ok and the old 3 by
    // 3 grid is replaced by one of 0 columns and 5 rows.
    r.TempName = "/nonexistent/packets.tmp";
    r.Width = 0;
    r.Height = 5;
    PixGrid grid(3, 3);
    const Status status = ELRHorz(r, grid);
    EXPECT_TRUE(status.Ok() && !status.Truncated());
    EXPECT_EQ(grid.Columns(), 0);
    EXPECT_EQ(grid.Rows(), 5);
}

TEST(RleDecoder, MissingPacketFileGivesAnEmptyGrid) {
    TRLE r;
    r.TempName = "/nonexistent/packets.tmp";
    r.Width = r.Height = 4;
    // The grid starts at 3 by 3, so the null check shows that a failure empties it rather than
    // leaving it as it was.
    PixGrid grid(3, 3);
    const Status status = ELRVert(r, grid);
    EXPECT_EQ(status.Kind(), StatusKind::CannotOpen);
    EXPECT_EQ(status.Text(), "");  // the window has no message for it
    EXPECT_TRUE(grid.IsNull());
}

// A header may claim 65535 x 65535 pixels over a few bytes: nothing that large is allocated.
TEST(RleDecoder, RefusesPicturesTheirPacketsCannotCover) {
    for (const std::uint8_t direction : {1, 2}) {
        TempDir dir;
        const TRLE r =
            test::RecordOver(dir.File("p.tmp"), Packets("1 255 255 A"), 65535, 65535, direction);
        PixGrid grid;
        const Status status = Decode(r, grid);
        EXPECT_EQ(status.Kind(), StatusKind::Damaged);
        EXPECT_EQ(status.Text(),
                  direction == 1 ? rle::msg::kHorzTooLarge : rle::msg::kVertTooLarge);
        EXPECT_TRUE(grid.IsNull());
    }
}

// Random streams, half made of plausible packets and half of any bytes, against the plain
// decoder: the same pixels, whatever the stream holds.
TEST(RleDecoder, MatchesThePlainDecoderOnRandomStreams) {
    // A fixed seed makes every round, and any failure, repeat from run to run.
    std::mt19937 random(7);
    auto below = [&](int n) { return int(random() % unsigned(n)); };
    TempDir dir;
    for (int round = 0; round < 3000; ++round) {
        Bytes packets;
        const int length = below(400);
        // Even rounds build packet-shaped streams, and odd rounds build raw random bytes.
        const bool plausible = round % 2 == 0;
        while (int(packets.size()) < length) {
            if (!plausible) {
                packets.push_back(std::uint8_t(random()));
                continue;
            }
            switch (below(3)) {
                case 0: {
                    // Literal counts are mostly below 8, and one time in six anything below 256.
                    // Each counted pixel is followed by 3 random bytes.
                    const int n = below(6) == 0 ? below(256) : below(8);
                    packets.insert(packets.end(), {0, std::uint8_t(n)});
                    for (int i = 0; i < 3 * n; ++i) packets.push_back(std::uint8_t(random()));
                    break;
                }
                case 1: {
                    // A long run: marker 1, the count as two little-endian bytes, then one colour.
                    const int n = below(4) == 0 ? below(65536) : below(40);
                    packets.insert(packets.end(), {1, std::uint8_t(n), std::uint8_t(n >> 8)});
                    for (int i = 0; i < 3; ++i) packets.push_back(std::uint8_t(random()));
                    break;
                }
                default:
                    // A short run takes its count from the marker byte itself, from 2 to 255.
                    packets.push_back(std::uint8_t(2 + below(254)));
                    for (int i = 0; i < 3; ++i) packets.push_back(std::uint8_t(random()));
            }
        }
        // A third of the streams are cut at a random point, so they can end inside a packet.
        if (below(3) == 0 && !packets.empty())
            packets.resize(std::size_t(below(int(packets.size()))));
        const std::int32_t width = 1 + below(40), height = 1 + below(40);
        // Rounds 0 and 1 of every four are vertical, and rounds 2 and 3 horizontal, so each
        // direction gets both plausible and random streams.
        const bool vertical = round % 4 < 2;
        // A new file each round: truncating one that was just written waits for the disk.
        const std::string path = dir.File(std::to_string(round).append(".tmp"));
        const TRLE r = test::RecordOver(path, packets, width, height, vertical ? 2 : 1);
        PixGrid grid;
        // Whatever the bytes, decoding never fails; only the pixels are compared.
        EXPECT_TRUE(Decode(r, grid).Ok());
        std::filesystem::remove(path);
        ASSERT_EQ(grid, test::ReferenceDecode(packets, width, height, vertical))
            << "round " << round;
    }
}

TEST(RleDecoder, ReportsProgressOnLinesEndingInNine) {
    struct Case {
        std::int32_t lines;
        std::vector<int> expected;
    };
    // 100 lines and 1000 lines give the same reports, while 10 and 20 lines give only the first,
    // 0.
    const Case cases[] = {
        {100, {0, 9, 19, 29, 39, 49, 59, 69, 79, 89, 99}},
        {10, {0}},
        {20, {0}},
        {1000, {0, 9, 19, 29, 39, 49, 59, 69, 79, 89, 99}},
    };
    for (const Case& c : cases) {
        for (const std::uint8_t direction : {1, 2}) {
            Bytes packets;
            // Each packet is a run of 2 that fills one line of 2 pixels, so the line count equals
            // the packet count.
            for (int i = 0; i < c.lines; ++i) packets.insert(packets.end(), {2, 1, 2, 3});
            TempDir dir;
            const bool vertical = direction == 2;
            const TRLE r = test::RecordOver(dir.File("p.tmp"), packets, vertical ? c.lines : 2,
                                            vertical ? 2 : c.lines, direction);
            std::vector<int> seen;
            PixGrid grid;
            EXPECT_TRUE(Decode(r, grid, [&](std::int32_t p) { seen.push_back(p); }));
            EXPECT_EQ(seen, c.expected) << c.lines << " lines, direction " << int(direction);
        }
    }
}

}  // namespace
}  // namespace kav
