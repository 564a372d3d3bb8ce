/*
 * Checks sHuffman, which builds a code tree from per-symbol counts, encodes and decodes symbols
 * along it, and adds one to a symbol's count on each Encode and Decode. Fixed cases pin the codes
 * that the tie-breaks of huffman_reference.h produce, including the all-zero trees for 259 and 130
 * symbols. The decoder stays in step with the encoder when both rebuild at the same points in the
 * stream. Randomised runs compare the fast BuildTree node by node with test::ReferenceBuildTree,
 * both for fresh counts and for counts changed between rebuilds. Helpers that encode only to read
 * a code restore the count afterwards, so later builds see the counts the test set.
 */
#include "coding/huffman.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "huffman_reference.h"

namespace kav {
namespace {

// The code of each symbol as a string of '0' and '1', read by encoding into a scratch buffer
// (the counts are restored afterwards).
std::vector<std::string> CodeTable(sHuffman& coder) {
    // The 16-byte scratch buffer holds codes of up to 128 bits. The tree is not rebuilt inside the
    // loop, so every symbol is read from the same tree.
    std::vector<std::string> codes;
    for (std::int32_t s = 0; s < coder.SymbolCount(); ++s) {
        const std::uint32_t count = coder.Nodes()[s].Count;
        std::vector<std::uint8_t> buffer(16, 0);
        std::int32_t position = 0;
        coder.Encode(s, position, buffer);
        // Encode added one to this count; restoring it keeps the next BuildTree working from the
        // counts the caller set.
        coder.SetCount(s, count);
        std::string code;
        // GetBit reads bit i of the buffer in the same most-significant-first order that Encode
        // writes.
        for (std::int32_t i = 0; i < position; ++i) code += GetBit(buffer, i) ? '1' : '0';
        codes.push_back(code);
    }
    return codes;
}

sHuffman WithCounts(const std::vector<std::uint32_t>& counts) {
    sHuffman coder(std::int32_t(counts.size()));
    for (std::size_t i = 0; i < counts.size(); ++i) coder.SetCount(std::int32_t(i), counts[i]);
    coder.BuildTree();
    return coder;
}

// Trace of {5, 2, 2, 0} through ReferenceFindTwoSmallest. Node 4 joins leaves 2 and 3 with count
// 2. Node 5 joins leaf 1 and node 4 with count 4. Root 6 joins leaf 0 with side 0 and node 5 with
// side 1. That gives the codes 0, 10, 110 and 111.
TEST(Huffman, BuildsTheCodesThatTheTieBreaksFix) {
    const std::vector<std::pair<std::vector<std::uint32_t>, std::vector<std::string>>> cases = {
        {{5, 2, 2, 0}, {"0", "10", "110", "111"}},
        {{3, 1, 1, 1, 0}, {"0", "110", "100", "111", "101"}},
        {{0, 0, 0}, {"10", "11", "0"}},
    };
    for (const auto& [counts, codes] : cases) {
        sHuffman coder = WithCounts(counts);
        EXPECT_EQ(CodeTable(coder), codes);
    }
}

TEST(Huffman, FirstSelectionFollowsTheVictimRule) {
    sHuffman coder = WithCounts({3, 1, 1, 1, 0});
    // Slots start as A = 0 and B = 1, and A = 0 (count 3) is replaced by leaf 2. At leaf 3 the
    // victim is B, because A's count is not above B's, and 1 < 1 fails. At leaf 4 the victim is
    // still B, so leaf 1 gives way to leaf 4.
    EXPECT_EQ(coder.Nodes()[5].Child0, 2);  // leaves 2 and 4, not 1 and 4
    EXPECT_EQ(coder.Nodes()[5].Child1, 4);
}

TEST(Huffman, AllZeroTreesOfTheTwoCodecs) {
    sHuffman pkav(259);
    pkav.BuildTree();
    const auto p = CodeTable(pkav);
    // The Kraft sum is exactly 1: 6 codes of 9 bits and 253 of 8 bits give (6 + 506) / 512.
    for (int s = 0; s < 259; ++s) EXPECT_EQ(p[s].size(), s <= 5 ? 9u : 8u) << s;
    EXPECT_EQ(p[0], "111111010");
    EXPECT_EQ(p[5], "111111111");
    EXPECT_EQ(p[258], "11111100");

    sHuffman jkav(130);
    jkav.BuildTree();
    const auto j = CodeTable(jkav);
    // Likewise 4 codes of 8 bits and 126 of 7 bits give (4 + 252) / 256 = 1.
    for (int s = 0; s < 130; ++s) EXPECT_EQ(j[s].size(), s <= 3 ? 8u : 7u) << s;
    EXPECT_EQ(j[0], "11111100");
    EXPECT_EQ(j[129], "1111101");
}

TEST(Huffman, EncodeClampsOutOfRangeSymbols) {
    sHuffman coder(6);
    coder.BuildTree();
    const auto codes = CodeTable(coder);
    std::vector<std::uint8_t> buffer(4, 0);
    std::int32_t position = 0;
    // -7 is clamped to symbol 0 and 9 to symbol 5, as the two counts rising from 0 to 1 show.
    coder.Encode(-7, position, buffer);
    coder.Encode(6 + 3, position, buffer);
    EXPECT_EQ(coder.Nodes()[0].Count, 1u);
    EXPECT_EQ(coder.Nodes()[5].Count, 1u);
    std::int32_t read = 0;
    sHuffman decoder(6);
    decoder.BuildTree();
    // A decoder with the same untouched all-zero tree reads back the clamped symbols. The read
    // position is then the sum of their two code lengths.
    EXPECT_EQ(decoder.Decode(read, buffer), 0);
    EXPECT_EQ(decoder.Decode(read, buffer), 5);
    EXPECT_EQ(read, std::int32_t(codes[0].size() + codes[5].size()));
}

TEST(Huffman, DecoderFollowsTheEncoderThroughRebuilds) {
    std::mt19937 random(3);
    std::geometric_distribution<int> skewed(0.08);
    for (std::int32_t n : {130, 259}) {
        sHuffman encoder(n), decoder(n);
        std::vector<std::int32_t> symbols;
        BitWriter out;
        for (int block = 0; block < 200; ++block) {
            encoder.BuildTree();
            for (int i = 0; i < 40; ++i) {
                symbols.push_back(std::min(skewed(random), n - 1));
                // This overload writes through a BitWriter; the encoder rebuilds before each block
                // of 40 symbols.
                encoder.Encode(symbols.back(), out);
            }
        }
        const std::vector<std::uint8_t> bytes = out.TakeAllBytes();
        BitReader in(bytes);
        for (std::size_t i = 0; i < symbols.size(); ++i) {
            // Rebuilds at symbols 0, 40, 80 and so on, the same boundaries where the encoder
            // rebuilt, so both sides use the same tree for each block.
            if (i % 40 == 0) decoder.BuildTree();
            ASSERT_EQ(decoder.Decode(in), symbols[i]) << i;
        }
        // Equal counts show that Decode counts each decoded symbol just as Encode does.
        for (std::int32_t s = 0; s < n; ++s)
            EXPECT_EQ(decoder.Nodes()[s].Count, encoder.Nodes()[s].Count);
    }
}

TEST(Huffman, RebuildingWithoutNewSymbolsGivesTheSameTree) {
    // With the same counts, a second build must reproduce the tree exactly, even though the fast
    // build starts from the order left by the first.
    sHuffman coder = WithCounts({9, 0, 4, 4, 1, 7, 0, 2});
    const auto first = CodeTable(coder);
    coder.BuildTree();
    EXPECT_EQ(CodeTable(coder), first);
}

// Leaf counts shaped to stress the tie-breaks: few distinct values (ties and zeros), residual-
// like bell curves, monotone stretches, and counts large enough for their sums to wrap.
std::vector<std::uint32_t> RandomCounts(std::mt19937& random, std::int32_t n) {
    std::vector<std::uint32_t> counts(std::size_t(n), 0);
    // Picks one of seven shapes for this whole alphabet.
    const int shape = std::uniform_int_distribution<int>(0, 6)(random);
    std::uniform_int_distribution<std::uint32_t> any;
    const double centre = std::uniform_real_distribution<double>(0, n)(random);
    const int step = std::uniform_int_distribution<int>(1, 4)(random);
    for (std::int32_t i = 0; i < n; ++i) {
        const std::uint32_t r = any(random);
        switch (shape) {
            case 0:
                counts[i] = r % 3;
                break;
            case 1:
                // About one leaf in eight may be nonzero, and even then r % 6 can be 0, so most
                // counts are zero.
                counts[i] = r % 8 == 0 ? r % 6 : 0;
                break;
            case 2:
                // The largest value is about e^19.99, roughly 4.8e8, which still fits in 32 bits.
                counts[i] = std::uint32_t(std::exp((r % 2000) / 100.0));
                break;
            case 3:
                counts[i] =
                    std::uint32_t(400 * std::exp(-(i - centre) * (i - centre) / 50)) + r % 2;
                break;
            case 4:
                // Runs downward or upward depending on the centre, in plateaus of step equal
                // counts.
                counts[i] = std::uint32_t((centre < n / 2 ? n - i : i) / step);
                break;
            case 5:
                // Every count is within 3 of the maximum, so any sum of two counts wraps past
                // 2^32.
                counts[i] = std::numeric_limits<std::uint32_t>::max() - r % 4;
                break;
            default:
                counts[i] = r;
                break;
        }
    }
    return counts;
}

// Builds the reference tree for the coder's current counts and compares every node.
void ExpectSameTreeAsReference(const sHuffman& coder) {
    // Sized like the coder's tree, 2N - 1 nodes, with only the leaf counts copied.
    // ReferenceBuildTree fills in everything else.
    std::vector<HuffNode> reference(coder.Nodes().size());
    for (std::int32_t i = 0; i < coder.SymbolCount(); ++i)
        reference[i].Count = coder.Nodes()[i].Count;
    test::ReferenceBuildTree(reference);
    for (std::size_t k = 0; k < reference.size(); ++k) {
        const HuffNode& want = reference[k];
        const HuffNode& got = coder.Nodes()[k];
        // All five fields must match, including the Parent of the root and the Child1 of the
        // leaves, which both hold the node count.
        ASSERT_TRUE(want.Child0 == got.Child0 && want.Child1 == got.Child1 &&
                    want.Parent == got.Parent && want.Side == got.Side && want.Count == got.Count)
            << "node " << k << " of " << reference.size();
    }
}

TEST(Huffman, FastBuildGivesTheReferenceTreeForRandomCounts) {
    std::mt19937 random(11);
    for (int round = 0; round < 3000; ++round) {
        // Rounds 0, 6, 12 and so on use 130 symbols; rounds 3, 9, 15 and so on use 259. The other
        // rounds use a random size.
        const std::int32_t n = round % 3 == 0 ? (round % 2 ? 259 : 130)
                                              : std::uniform_int_distribution<int>(2, 300)(random);
        sHuffman coder(n);
        const auto counts = RandomCounts(random, n);
        for (std::int32_t i = 0; i < n; ++i) coder.SetCount(i, counts[i]);
        coder.BuildTree();
        ASSERT_NO_FATAL_FAILURE(ExpectSameTreeAsReference(coder)) << "round " << round;
    }
}

TEST(Huffman, FastBuildFollowsTheReferenceAcrossRebuilds) {
    // The fast build starts each sort from the previous order: change the counts the way a
    // codec does (a few symbols at a time, skewed) and sometimes wholesale.
    std::mt19937 random(5);
    std::geometric_distribution<int> skewed(0.15);
    for (std::int32_t n : {2, 3, 130, 259}) {
        sHuffman coder(n);
        for (int build = 0; build < 400; ++build) {
            // At builds 96, 193, 290 and 387, every count is replaced at once.
            if (build % 97 == 96) {
                const auto counts = RandomCounts(random, n);
                for (std::int32_t i = 0; i < n; ++i) coder.SetCount(i, counts[i]);
            }
            coder.BuildTree();
            ASSERT_NO_FATAL_FAILURE(ExpectSameTreeAsReference(coder))
                << "n " << n << " build " << build;
            const int symbols = std::uniform_int_distribution<int>(0, 240)(random);
            for (int s = 0; s < symbols; ++s) {
                const int offset = skewed(random);
                // Picks leaves near the middle, alternating sides, clamped to 0..n-1. Each pick
                // adds one to a count, as Encode would.
                const std::int32_t leaf = std::clamp(n / 2 + (s % 2 ? offset : -offset), 0, n - 1);
                coder.SetCount(leaf, coder.Nodes()[leaf].Count + 1);
            }
        }
    }
}

TEST(Huffman, RebuildAfterSmallChangesGivesTheReferenceTree) {
    // A build redoes only the selections that the changed counts can reach: small alphabets
    // full of ties, where one selection's tie-break hangs on counts far from it, with a few
    // counts nudged up or down (or a leaf counted through Encode and Decode) between builds.
    std::mt19937 random(17);
    for (int round = 0; round < 4000; ++round) {
        // Mostly 2 to 12 symbols; every fourth round allows up to 140.
        const std::int32_t n = std::uniform_int_distribution<int>(2, round % 4 ? 12 : 140)(random);
        sHuffman coder(n), decoder(n);
        // Counts are drawn from 0..top with top at most 6, so ties are everywhere.
        const std::uint32_t top = std::uniform_int_distribution<std::uint32_t>(1, 6)(random);
        for (std::int32_t i = 0; i < n; ++i)
            coder.SetCount(i, std::uniform_int_distribution<std::uint32_t>(0, top)(random));
        for (int build = 0; build < 12; ++build) {
            coder.BuildTree();
            ASSERT_NO_FATAL_FAILURE(ExpectSameTreeAsReference(coder))
                << "round " << round << " build " << build;
            // At builds 2, 5, 8 and 11, a decoder is set to the coder's counts and one symbol is
            // round-tripped. The coder's Encode then adds one to that symbol's count before the
            // next build.
            if (build % 3 == 2) {  // the coder's own counting, on both sides
                for (std::int32_t i = 0; i < n; ++i) decoder.SetCount(i, coder.Nodes()[i].Count);
                decoder.BuildTree();
                BitWriter out;
                const std::int32_t symbol = std::uniform_int_distribution<int>(0, n - 1)(random);
                coder.Encode(symbol, out);
                const std::vector<std::uint8_t> bytes = out.TakeAllBytes();
                BitReader in(bytes);
                ASSERT_EQ(decoder.Decode(in), symbol);
            }
            const int changes = std::uniform_int_distribution<int>(0, 3)(random);
            for (int c = 0; c < changes; ++c) {
                const std::int32_t leaf = std::uniform_int_distribution<int>(0, n - 1)(random);
                // Odd rounds change counts only through Encode, one up at a time. Even rounds
                // lower a positive count by one with chance 1 in 4, and otherwise raise it by 1 or
                // 2.
                if (round % 2) {  // counted by the coder only
                    BitWriter out;
                    coder.Encode(leaf, out);
                    continue;
                }
                const std::uint32_t count = coder.Nodes()[leaf].Count;
                coder.SetCount(
                    leaf, std::uniform_int_distribution<int>(0, 3)(random) == 0 && count > 0
                              ? count - 1
                              : count + std::uniform_int_distribution<std::uint32_t>(1, 2)(random));
            }
        }
    }
}

// The bits that each Encode overload writes for a symbol, as '0' and '1' (counts restored).
std::pair<std::string, std::string> EncodedBits(sHuffman& coder, std::int32_t symbol) {
    const std::uint32_t count = coder.Nodes()[symbol].Count;
    std::vector<std::uint8_t> buffer(64, 0);
    std::int32_t position = 0;
    coder.Encode(symbol, position, buffer);
    BitWriter out;
    coder.Encode(symbol, out);
    // Both Encode calls added one to the count; a single SetCount undoes both. No rebuild happens
    // between the calls, so both write the same code.
    coder.SetCount(symbol, count);
    // Read before TakeAllBytes, because the writer's bit count drops to zero once its bytes are
    // taken.
    const std::int64_t written = out.BitCount();
    const std::vector<std::uint8_t> bytes = out.TakeAllBytes();
    std::string fromBuffer, fromWriter;
    for (std::int32_t i = 0; i < position; ++i) fromBuffer += GetBit(buffer, i) ? '1' : '0';
    for (std::int64_t i = 0; i < written; ++i)
        fromWriter += GetBit(bytes, std::int32_t(i)) ? '1' : '0';
    return {fromBuffer, fromWriter};
}

TEST(Huffman, EncodeWritesThePathOfTheTree) {
    // Random trees, and a chain whose wrapped sums make codes of up to N - 1 bits.
    std::mt19937 random(8);
    std::vector<std::vector<std::uint32_t>> cases;
    for (int i = 0; i < 40; ++i) cases.push_back(RandomCounts(random, i % 2 ? 259 : 130));
    // Leaves 0 and 1 merge to count 2. Adding a maximum count then wraps: 2 + 0xFFFFFFFF gives 1.
    // The running node stays the smallest, so it absorbs one leaf per step and codes reach 119
    // bits.
    std::vector<std::uint32_t> chain(120, std::numeric_limits<std::uint32_t>::max());
    chain[0] = chain[1] = 1;
    cases.push_back(chain);
    std::size_t longest = 0;
    for (const auto& counts : cases) {
        sHuffman coder = WithCounts(counts);
        for (std::int32_t s = 0; s < coder.SymbolCount(); ++s) {
            const std::string path = test::ReferencePath(coder.Nodes(), s);
            longest = std::max(longest, path.size());
            const auto [fromBuffer, fromWriter] = EncodedBits(coder, s);
            ASSERT_EQ(fromBuffer, path) << s;
            ASSERT_EQ(fromWriter, path) << s;
        }
    }
    // Codes longer than 64 bits must actually occur in these cases.
    EXPECT_GT(longest, 64u);
}

TEST(Huffman, LongCodesRoundTrip) {
    // A 200-leaf chain gives codes of up to 199 bits. Neither side rebuilds, so the counts that
    // Encode and Decode add do not change the codes.
    std::vector<std::uint32_t> chain(200, std::numeric_limits<std::uint32_t>::max());
    chain[0] = chain[1] = 1;
    sHuffman encoder = WithCounts(chain), decoder = WithCounts(chain);
    BitWriter out;
    for (std::int32_t s = 0; s < 200; ++s) encoder.Encode(s, out);
    const std::vector<std::uint8_t> bytes = out.TakeAllBytes();
    BitReader in(bytes);
    for (std::int32_t s = 0; s < 200; ++s) ASSERT_EQ(decoder.Decode(in), s);
    // The decoder consumed exactly the encoded bits and nothing beyond them.
    EXPECT_FALSE(in.PastEnd());
}

}  // namespace
}  // namespace kav
