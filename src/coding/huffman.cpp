#include "coding/huffman.h"

#include <algorithm>

namespace kav {
namespace {
constexpr std::uint8_t kFree = 3;
}

sHuffman::sHuffman(std::int32_t symbolCount)
    : SymbolCount(symbolCount), NodeCount(2 * symbolCount - 1), Nodes(std::size_t(NodeCount)) {}

void sHuffman::BuildTree() {
    for (std::int32_t i = 0; i < SymbolCount; ++i) {
        Nodes[i].Child0 = std::uint16_t(i);
        Nodes[i].Child1 = std::uint16_t(NodeCount);
    }
    for (HuffNode& node : Nodes) node.Side = kFree;
    for (std::int32_t k = SymbolCount; k < NodeCount; ++k) {
        std::uint16_t a = 0, b = 0;
        FindTwoSmallest(k - 1, a, b);
        Nodes[k].Count = Nodes[a].Count + Nodes[b].Count;
        Nodes[k].Child0 = a;
        Nodes[k].Child1 = b;
        Nodes[a].Parent = std::uint16_t(k);
        Nodes[b].Parent = std::uint16_t(k);
        Nodes[a].Side = 0;
        Nodes[b].Side = 1;
    }
    Nodes[Root()].Parent = std::uint16_t(NodeCount);
}

void sHuffman::FindTwoSmallest(std::int32_t highest, std::uint16_t& a, std::uint16_t& b) const {
    std::int32_t slot[2] = {-1, -1};
    std::int32_t k = 0;
    for (std::int32_t filled = 0; filled < 2 && k <= highest; ++k)
        if (Nodes[k].Side == kFree) slot[filled++] = k;
    // The victim is the slot that a smaller count replaces: A when its count is above B's,
    // otherwise B (so on equal counts B, whichever index is lower).
    auto victim = [&] { return Nodes[slot[0]].Count > Nodes[slot[1]].Count ? 0 : 1; };
    int v = victim();
    for (; k <= highest; ++k) {
        if (Nodes[k].Side != kFree || Nodes[k].Count >= Nodes[slot[v]].Count) continue;
        slot[v] = k;
        v = victim();
    }
    a = std::uint16_t(std::min(slot[0], slot[1]));
    b = std::uint16_t(std::max(slot[0], slot[1]));
}

std::int32_t sHuffman::CountSymbol(std::int32_t symbol) {
    const std::int32_t leaf = std::clamp(symbol, 0, SymbolCount - 1);
    ++Nodes[leaf].Count;
    return leaf;
}

std::uint64_t sHuffman::CodeOf(std::int32_t leaf, std::int32_t& length) const {
    std::uint64_t code = 0;
    length = 0;
    for (std::int32_t node = leaf; node != Root(); node = Nodes[node].Parent)
        code |= std::uint64_t(Nodes[node].Side & 1) << length++;
    return code;
}

void sHuffman::Encode(std::int32_t symbol, std::int32_t& position,
                      std::span<std::uint8_t> buffer) {
    std::int32_t length = 0;
    const std::uint64_t code = CodeOf(CountSymbol(symbol), length);
    for (std::int32_t bit = length - 1; bit >= 0; --bit) SetBit((code >> bit) & 1, buffer, position++);
}

void sHuffman::Encode(std::int32_t symbol, BitWriter& out) {
    std::int32_t length = 0;
    const std::uint64_t code = CodeOf(CountSymbol(symbol), length);
    if (length > 32) out.Write(std::uint32_t(code >> 32), length - 32);
    out.Write(std::uint32_t(code), std::min(length, 32));
}

std::int32_t sHuffman::Decode(std::int32_t& position, std::span<const std::uint8_t> buffer) {
    std::int32_t node = Root();
    while (Nodes[node].Child1 != NodeCount)
        node = GetBit(buffer, position++) ? Nodes[node].Child1 : Nodes[node].Child0;
    return CountSymbol(Nodes[node].Child0);
}

std::int32_t sHuffman::Decode(BitReader& in) {
    std::int32_t node = Root();
    while (Nodes[node].Child1 != NodeCount)
        node = in.ReadBit() ? Nodes[node].Child1 : Nodes[node].Child0;
    return CountSymbol(Nodes[node].Child0);
}

}  // namespace kav
