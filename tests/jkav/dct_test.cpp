/*
 * Tests the 8x8 integer DCT pair in three ways: known coefficients for flat, ramp and checkerboard
 * blocks, round trips within one, and exact agreement over a million generated blocks. That
 * agreement is checked between the fast transforms, their AVX2 and plain paths, and the cached and
 * literal reference evaluations. Fill lays a block out with index 8 * x + y, so x is the outer
 * index and (i / 8, i % 8) recovers it. PixelBlocks feeds the forward transform and
 * CoefficientBlocks the inverse, each deterministic from its seed, and Disagreements holds a fast
 * transform against a reference block by block.
 */
#include "jkav/dct.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <sstream>

#include "dct_reference.h"
#include "jkav/codec.h"
#include "jkav/tables.h"

namespace kav {
namespace {

// Calls f once per entry, x outer and y inner, so a lambda drawing random numbers consumes them in
// index order 0..63.
template <typename F>
DctBlock Fill(F f) {
    DctBlock block{};
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y) block[8 * x + y] = f(x, y);
    return block;
}

// Entries in index order separated by spaces, used as failure text so a failing block can be
// rebuilt by hand.
std::string Show(const DctBlock& block) {
    std::ostringstream out;
    for (const std::int32_t value : block) out << value << ' ';
    return out.str();
}

TEST(Dct, FlatBlockHasOnlyItsDcAndComesBack) {
    const DctBlock flat = Fill([](int, int) { return 100; });
    DctBlock coefficients, back;
    ForwardDCT(flat, coefficients);
    DctBlock expected{};
    // The DC is eight times the mean level, 8 * 100 = 800, and a flat block has no other term.
    expected[0] = 800;
    EXPECT_EQ(coefficients, expected);
    InverseDCT(coefficients, back);
    EXPECT_EQ(back, flat);
}

TEST(Dct, RampsGiveTheirKnownCoefficientsAndComeBackExactly) {
    // Coefficients of a 0, 10, ..., 70 ramp along its varying index: the DC is 8 * 35 = 280, and
    // the even terms above zero vanish because the ramp minus its mean is odd about the block's
    // centre.
    const std::int32_t along[8] = {280, -182, 0, -19, 0, -6, 0, -1};
    const DctBlock horizontal = Fill([](int x, int) { return 10 * x; });
    const DctBlock vertical = Fill([](int, int y) { return 10 * y; });
    // A horizontal ramp varies with x, the outer index, so its terms lie where v is 0; the
    // vertical ramp and its terms are the transposes.
    const DctBlock expectedHorizontal = Fill([&](int u, int v) { return v == 0 ? along[u] : 0; });
    const DctBlock expectedVertical = Fill([&](int u, int v) { return u == 0 ? along[v] : 0; });
    for (const auto& [ramp, expected] :
         {std::pair{horizontal, expectedHorizontal}, std::pair{vertical, expectedVertical}}) {
        DctBlock coefficients, back;
        ForwardDCT(ramp, coefficients);
        EXPECT_EQ(coefficients, expected);
        InverseDCT(coefficients, back);
        EXPECT_EQ(back, ramp);
    }
}

TEST(Dct, CheckerboardHasItsDcAndHighestCoefficient) {
    // Half the entries are 255, so the DC is 8 * 127.5 = 1020; index 63 is the term highest in
    // both directions.
    const DctBlock board = Fill([](int x, int y) { return (x + y) % 2 ? 255 : 0; });
    DctBlock coefficients;
    ForwardDCT(board, coefficients);
    EXPECT_EQ(coefficients[0], 1020);
    EXPECT_EQ(coefficients[63], -837);
}

TEST(Dct, ForwardThenInverseReturnsEveryEntryWithinOne) {
    // Fixed seed, so a failure repeats; ASSERT stops at the first bad entry instead of reporting
    // through all 2000 blocks.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> value(0, 255);
    for (int n = 0; n < 2000; ++n) {
        const DctBlock block = Fill([&](int, int) { return value(random); });
        DctBlock coefficients, back;
        ForwardDCT(block, coefficients);
        InverseDCT(coefficients, back);
        for (int i = 0; i < 64; ++i) ASSERT_NEAR(back[i], block[i], 1) << Show(block);
    }
}

// ---- Identity with the reference evaluation

// Blocks of 0..256 of the kinds the codec transforms: noise, smooth gradients, padded
// pieces, flat and two-level blocks (whose sums fall on or near halfway points).
class PixelBlocks {
  public:
    explicit PixelBlocks(std::uint64_t seed) : random_(seed) {}

    DctBlock Next() {
        // kind_ cycles through the five kinds in turn, so every fifth block is of the same kind.
        switch (kind_++ % 5) {
            case 0:
                return Fill([&](int, int) { return Uniform(0, 256); });
            case 1: {
                // Slopes are multiples of 0.5 from -20 to 20; int() truncates toward zero before
                // up to 3 of noise is added per entry, and the sum is held to 0..256.
                const double a = Uniform(0, 256), bx = Uniform(-40, 40) / 2.0,
                             by = Uniform(-40, 40) / 2.0;
                return Fill([&](int x, int y) {
                    return std::clamp(int(a + bx * x + by * y) + Uniform(-3, 3), 0, 256);
                });
            }
            case 2: {
                constexpr int kSizes[4] = {1, 2, 4, 8};
                // A piece at the origin whose two sides are each drawn from 1, 2, 4 or 8.
                const jkav::Piece piece{0, 0, kSizes[Uniform(0, 3)], kSizes[Uniform(0, 3)]};
                return jkav::PadPiece(Fill([&](int, int) { return Uniform(0, 256); }), piece);
            }
            case 3: {
                const int level = Uniform(0, 256);
                return Fill([&](int, int) { return level; });
            }
            default: {
                const int low = Uniform(0, 256), high = Uniform(0, 256);
                // Each entry picks low or high on its own draw, and low and high may be equal, so
                // a block can also come out all one level.
                return Fill([&](int, int) { return Uniform(0, 1) ? high : low; });
            }
        }
    }

  private:
    // Both bounds are inclusive, as with any uniform_int_distribution, so Uniform(0, 256) can
    // return 256.
    int Uniform(int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random_);
    }
    std::mt19937_64 random_;
    int kind_ = 0;
};

// Coefficient blocks as the decoder builds them: quantised values (a DC anywhere in the
// escape range, sparse small AC values, some escapes) times the divisors of any quality
// byte, over the coefficients a piece selects; plus dense blocks over the whole range that
// dequantisation reaches (DC up to 2048 * 100, AC up to 2047 * 9803).
class CoefficientBlocks {
  public:
    explicit CoefficientBlocks(std::uint64_t seed) : random_(seed) {}

    DctBlock Next() {
        // Every fourth block (kinds 3, 7, 11, ...) is dense over the whole dequantised range given
        // above.
        if (kind_++ % 4 == 3) {
            DctBlock block = Fill([&](int, int) { return Uniform(-2047 * 9803, 2047 * 9803); });
            block[0] = Uniform(-2048 * 100, 2048 * 100);
            return block;
        }
        constexpr int kSizes[4] = {1, 2, 4, 8};
        // A quality byte anywhere in 0..255 and one of tables 0, 1 or 2.
        const jkav::QuantTables tables = jkav::MakeQuantTables(Uniform(0, 255));
        const auto& table = tables.For(Uniform(0, 2));
        const jkav::Selection& selection =
            jkav::SelectionFor(kSizes[Uniform(0, 3)], kSizes[Uniform(0, 3)]);
        DctBlock block{};
        // Only the positions the selection lists are filled; the rest stay zero.
        for (int k = 0; k < selection.Count; ++k) {
            const int position = selection.Positions[k];
            int w;
            // The first listed position takes a DC from -2048 to 2048; each later one is zero with
            // chance 60%, small (-8..8) with 0.4 * 0.9 = 36% because the second test is a fresh
            // draw, and in the escape range the remaining 4%.
            if (k == 0)
                w = Uniform(-2048, 2048);
            else if (Uniform(0, 99) < 60)
                w = 0;
            else if (Uniform(0, 99) < 90)
                w = Uniform(-8, 8);
            else
                w = Uniform(-2048, 2047);
            // w times the divisor is formed in long double and llrint rounds it to the nearest
            // integer before narrowing.
            block[position] =
                std::int32_t(std::llrint(w * static_cast<long double>(table[position])));
        }
        return block;
    }

  private:
    int Uniform(int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random_);
    }
    std::mt19937_64 random_;
    int kind_ = 0;
};

constexpr int kIdentityBlocks = 1'000'000;

// Runs a fast transform and the reference over a million blocks; "" when they always agree,
// otherwise the count and the first block that differs.
template <typename Blocks, typename Fast, typename Reference>
std::string Disagreements(Blocks blocks, Fast fast, Reference reference) {
    int mismatches = 0;
    std::string first;
    for (int n = 0; n < kIdentityBlocks; ++n) {
        // blocks is taken by value, so Next advances this call's own generator from its seed.
        const DctBlock block = blocks.Next();
        DctBlock out;
        fast(block, out);
        // The && keeps mismatches++ from running unless the outputs differ, and its old value
        // being 0 marks the first difference, whose input is kept.
        if (out != reference(block) && mismatches++ == 0) first = Show(block);
    }
    return mismatches == 0 ? "" : std::to_string(mismatches) + " blocks, first: " + first;
}

TEST(DctIdentity, ForwardGivesTheReferenceIntegersOnAMillionBlocks) {
    const test::CachedReference reference;
    EXPECT_EQ(Disagreements(PixelBlocks(1), ForwardDCT,
                            [&](const DctBlock& b) { return reference.Forward(b); }),
              "");
}

// The vector paths against the plain ones (ForwardDCT and InverseDCT take the vector ones
// where they exist, so both hold against the reference).
DctBlock Apply(DctTransform transform, const DctBlock& block) {
    // Adapts an output-parameter transform to the returning form Disagreements expects of its
    // reference.
    DctBlock out;
    transform(block, out);
    return out;
}

TEST(DctIdentity, ForwardPathsGiveTheSameIntegersOnAMillionBlocks) {
    // An empty AVX2 transform means the processor lacks it, and the test is skipped rather than
    // failed.
    const DctTransform avx2 = Avx2ForwardDCT(), plain = PlainForwardDCT();
    if (!avx2) GTEST_SKIP() << "no AVX2 on this processor";
    EXPECT_EQ(
        Disagreements(PixelBlocks(4), avx2, [&](const DctBlock& b) { return Apply(plain, b); }),
        "");
}

TEST(DctIdentity, InversePathsGiveTheSameIntegersOnAMillionBlocks) {
    const DctTransform avx2 = Avx2InverseDCT(), plain = PlainInverseDCT();
    if (!avx2) GTEST_SKIP() << "no AVX2 on this processor";
    // Seed 5 differs from the reference test's seed 2, so the two inverse checks see different
    // blocks.
    EXPECT_EQ(Disagreements(CoefficientBlocks(5), avx2,
                            [&](const DctBlock& b) { return Apply(plain, b); }),
              "");
}

TEST(DctIdentity, InverseGivesTheReferenceIntegersOnAMillionBlocks) {
    const test::CachedReference reference;
    EXPECT_EQ(Disagreements(CoefficientBlocks(2), InverseDCT,
                            [&](const DctBlock& b) { return reference.Inverse(b); }),
              "");
}

// The cached reference above stands for the literal per-term evaluation: check it on a
// sample, together with the single-entry evaluations the fast transforms fall back to.
TEST(DctIdentity, CachedReferenceAndSingleEntriesAreTheLiteralSums) {
    const test::CachedReference reference;
    PixelBlocks pixels(3);
    CoefficientBlocks coefficients(4);
    // 500 blocks rather than a million, since the literal sums are evaluated term by term.
    for (int n = 0; n < 500; ++n) {
        const DctBlock p = pixels.Next(), X = coefficients.Next();
        const DctBlock forward = test::LiteralForwardDCT(p), inverse = test::LiteralInverseDCT(X);
        ASSERT_EQ(reference.Forward(p), forward) << Show(p);
        ASSERT_EQ(reference.Inverse(X), inverse) << Show(X);
        for (int i = 0; i < 64; ++i) {
            // i / 8 and i % 8 are the x and y that Fill's layout 8 * x + y puts at index i.
            ASSERT_EQ(ForwardDCTEntry(p, i / 8, i % 8), forward[i]) << Show(p);
            ASSERT_EQ(InverseDCTEntry(X, i / 8, i % 8), inverse[i]) << Show(X);
        }
    }
}

TEST(DctIdentity, RampHoldsForTheLiteralSums) {
    const DctBlock ramp = Fill([](int x, int) { return 10 * x; });
    DctBlock fast;
    ForwardDCT(ramp, fast);
    // The fast transform's ramp coefficients equal the literal forward sum, and the literal
    // inverse takes them back to the exact ramp.
    EXPECT_EQ(test::LiteralForwardDCT(ramp), fast);
    EXPECT_EQ(test::LiteralInverseDCT(fast), ramp);
}

}  // namespace
}  // namespace kav
