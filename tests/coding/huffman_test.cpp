#include "coding/huffman.h"

#include <gtest/gtest.h>

#include <random>

namespace kav {
namespace {

// The code of each symbol as a string of '0' and '1', read by encoding into a scratch buffer
// (the counts are restored afterwards).
std::vector<std::string> CodeTable(sHuffman& coder) {
    std::vector<std::string> codes;
    for (std::int32_t s = 0; s < coder.SymbolCount; ++s) {
        const std::uint32_t count = coder.Nodes[s].Count;
        std::vector<std::uint8_t> buffer(16, 0);
        std::int32_t position = 0;
        coder.Encode(s, position, buffer);
        coder.Nodes[s].Count = count;
        std::string code;
        for (std::int32_t i = 0; i < position; ++i) code += GetBit(buffer, i) ? '1' : '0';
        codes.push_back(code);
    }
    return codes;
}

sHuffman WithCounts(const std::vector<std::uint32_t>& counts) {
    sHuffman coder(std::int32_t(counts.size()));
    for (std::size_t i = 0; i < counts.size(); ++i) coder.Nodes[i].Count = counts[i];
    coder.BuildTree();
    return coder;
}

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
    EXPECT_EQ(coder.Nodes[5].Child0, 2);  // leaves 2 and 4, not 1 and 4
    EXPECT_EQ(coder.Nodes[5].Child1, 4);
}

TEST(Huffman, AllZeroTreesOfTheTwoCodecs) {
    sHuffman pkav(259);
    pkav.BuildTree();
    const auto p = CodeTable(pkav);
    for (int s = 0; s < 259; ++s) EXPECT_EQ(p[s].size(), s <= 5 ? 9u : 8u) << s;
    EXPECT_EQ(p[0], "111111010");
    EXPECT_EQ(p[5], "111111111");
    EXPECT_EQ(p[258], "11111100");

    sHuffman jkav(130);
    jkav.BuildTree();
    const auto j = CodeTable(jkav);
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
    coder.Encode(-7, position, buffer);
    coder.Encode(6 + 3, position, buffer);
    EXPECT_EQ(coder.Nodes[0].Count, 1u);
    EXPECT_EQ(coder.Nodes[5].Count, 1u);
    std::int32_t read = 0;
    sHuffman decoder(6);
    decoder.BuildTree();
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
                encoder.Encode(symbols.back(), out);
            }
        }
        const std::vector<std::uint8_t> bytes = out.TakeAllBytes();
        BitReader in(bytes);
        for (std::size_t i = 0; i < symbols.size(); ++i) {
            if (i % 40 == 0) decoder.BuildTree();
            ASSERT_EQ(decoder.Decode(in), symbols[i]) << i;
        }
        for (std::int32_t s = 0; s < n; ++s) EXPECT_EQ(decoder.Nodes[s].Count, encoder.Nodes[s].Count);
    }
}

TEST(Huffman, RebuildingWithoutNewSymbolsGivesTheSameTree) {
    sHuffman coder = WithCounts({9, 0, 4, 4, 1, 7, 0, 2});
    const auto first = CodeTable(coder);
    coder.BuildTree();
    EXPECT_EQ(CodeTable(coder), first);
}

}  // namespace
}  // namespace kav
