#include "coding/huffman.h"

#include <algorithm>
#include <utility>

namespace kav {
namespace {

constexpr std::uint8_t kFree = 3;
constexpr std::uint64_t kNoKey = ~std::uint64_t(0);  // above every real key (count < 2^32)

std::uint32_t CountOf(std::uint64_t key) {
    return std::uint32_t(key >> 16);
}
std::int32_t IndexOf(std::uint64_t key) {
    return std::int32_t(key & 0xFFFF);
}
std::uint64_t KeyOf(std::uint32_t count, std::int32_t index) {
    return (std::uint64_t(count) << 16) | std::uint64_t(index);
}

}  // namespace

sHuffman::sHuffman(std::int32_t symbolCount)
    : SymbolCount(symbolCount),
      NodeCount(2 * symbolCount - 1),
      Nodes(std::size_t(NodeCount)),
      leafKeys_(std::size_t(symbolCount) + 1, kNoKey),
      internalKeys_(std::size_t(symbolCount), kNoKey),
      codes_(std::size_t(NodeCount)),
      peeks_(std::size_t(1) << kPeekBits) {
    for (std::int32_t i = 0; i < SymbolCount; ++i) leafKeys_[std::size_t(i)] = KeyOf(0, i);
}

// Why the queues give FindTwoSmallest's pair. Its scan keeps two slots and replaces the slot
// with the larger count (slot B on equal counts) by any later node of strictly smaller count,
// so it ends on the two smallest counts. Sort the free nodes by (count, index) into u, v, w:
//  - count(u) == count(v): the first two nodes of the smallest count, u and v;
//  - else u is the one node of the smallest count; the partner is the first node of count(v)
//    that sits in the slot not taken by u. That is v when v comes after u, or when v is the
//    only node of its count before u. When v and w both come before u, they fill both slots
//    (tie: B is the victim) and u then replaces the one in slot B: the partner is v if the scan
//    put v in slot A, else w.
// Leaves never come back and internal nodes are made with non-decreasing counts (until a
// 32-bit sum wraps), so two sorted queues give u, v and w at their heads.
void sHuffman::BuildTree() {
    for (std::int32_t i = 0; i < SymbolCount; ++i) {
        Nodes[i].Child0 = std::uint16_t(i);
        Nodes[i].Child1 = std::uint16_t(NodeCount);
    }
    for (HuffNode& node : Nodes) node.Side = kFree;
    SortLeafKeys();
    leafHead_ = internalHead_ = internalEnd_ = 0;
    bool wrapped = false;
    internalKeys_[0] = kNoKey;
    for (std::int32_t k = SymbolCount; k < NodeCount; ++k) {
        std::uint16_t a = 0, b = 0;
        std::uint32_t count = 0;
        if (wrapped) {
            FindTwoSmallest(k - 1, a, b);  // the queues' order no longer holds
            count = Nodes[a].Count + Nodes[b].Count;
        } else {
            count = SelectFromQueues(a, b);
            wrapped = count < Nodes[a].Count;
            internalKeys_[internalEnd_++] = KeyOf(count, k);
            internalKeys_[internalEnd_] = kNoKey;
        }
        Join(k, a, b, count);
    }
    Nodes[Root()].Parent = std::uint16_t(NodeCount);
    BuildCodes();
    peeksStale_ = true;
}

void sHuffman::SortLeafKeys() {
    // Counts move little between two builds, so the last order is nearly sorted already.
    const std::size_t n = std::size_t(SymbolCount);
    for (std::size_t j = 0; j < n; ++j)
        leafKeys_[j] = KeyOf(Nodes[IndexOf(leafKeys_[j])].Count, IndexOf(leafKeys_[j]));
    for (std::size_t j = 1; j < n; ++j) {
        const Key key = leafKeys_[j];
        std::size_t m = j;
        for (; m > 0 && leafKeys_[m - 1] > key; --m) leafKeys_[m] = leafKeys_[m - 1];
        leafKeys_[m] = key;
    }
}

sHuffman::Taken sHuffman::Take(std::size_t& leafHead, std::size_t& internalHead) const {
    const Key leafKey = leafKeys_[leafHead], internalKey = internalKeys_[internalHead];
    if (leafKey < internalKey) {
        ++leafHead;
        return {leafKey, true};
    }
    if (internalKey != kNoKey) ++internalHead;  // both queues empty: nothing taken
    return {internalKey, false};
}

std::uint32_t sHuffman::SelectFromQueues(std::uint16_t& a, std::uint16_t& b) {
    std::size_t l = leafHead_, i = internalHead_;
    const Taken u = Take(l, i), v = Take(l, i);
    const Key partner = CountOf(u.key) != CountOf(v.key) && IndexOf(v.key) < IndexOf(u.key)
                            ? PartnerBefore(u.key, v, l, i)
                            : v.key;
    leafHead_ = l;
    internalHead_ = i;
    a = std::uint16_t(std::min(IndexOf(u.key), IndexOf(partner)));
    b = std::uint16_t(std::max(IndexOf(u.key), IndexOf(partner)));
    return CountOf(u.key) + CountOf(partner);
}

sHuffman::Key sHuffman::PartnerBefore(Key u, Taken v, std::size_t& l, std::size_t& i) {
    const std::size_t lAfterV = l, iAfterV = i;
    const Taken w = Take(l, i);
    if (w.key == kNoKey || CountOf(w.key) != CountOf(v.key) || IndexOf(w.key) > IndexOf(u) ||
        ScanPutsInSlotA(IndexOf(v.key))) {
        l = lAfterV;
        i = iAfterV;
        return v.key;
    }
    // v stays free: back to the head of its queue (a swap keeps the leaf keys a permutation,
    // which the next sort starts from).
    std::vector<Key>& queue = v.leaf ? leafKeys_ : internalKeys_;
    std::size_t& head = v.leaf ? l : i;
    if (v.leaf == w.leaf) std::swap(queue[head - 1], queue[head - 2]);
    --head;
    return w.key;
}

bool sHuffman::ScanPutsInSlotA(std::int32_t node) const {
    std::int32_t slot[2] = {-1, -1};
    std::int32_t filled = 0;
    for (std::int32_t k = 0; k < node; ++k) {
        if (Nodes[k].Side != kFree) continue;
        if (filled < 2) {
            slot[filled++] = k;
            continue;
        }
        const int victim = Nodes[slot[0]].Count > Nodes[slot[1]].Count ? 0 : 1;
        if (Nodes[k].Count < Nodes[slot[victim]].Count) slot[victim] = k;
    }
    if (filled < 2) return filled == 0;
    // Smaller than both, the node replaces the victim.
    return Nodes[slot[0]].Count > Nodes[slot[1]].Count;
}

void sHuffman::Join(std::int32_t k, std::uint16_t a, std::uint16_t b, std::uint32_t count) {
    Nodes[k].Count = count;
    Nodes[k].Child0 = a;
    Nodes[k].Child1 = b;
    Nodes[a].Parent = std::uint16_t(k);
    Nodes[b].Parent = std::uint16_t(k);
    Nodes[a].Side = 0;
    Nodes[b].Side = 1;
}

void sHuffman::BuildCodes() {
    codes_[std::size_t(Root())] = {};
    // Children have lower indices than their parent, so going down the indices visits every
    // parent before its children.
    for (std::int32_t k = Root(); k >= SymbolCount; --k) {
        const Code code = codes_[std::size_t(k)];
        codes_[Nodes[k].Child0] = {code.bits << 1, code.length + 1};
        codes_[Nodes[k].Child1] = {(code.bits << 1) | 1, code.length + 1};
    }
}

void sHuffman::BuildPeekTable() {
    // Each leaf no deeper than kPeekBits, and each node exactly that deep, owns the entries
    // that start with its code.
    for (std::int32_t k = 0; k < NodeCount; ++k) {
        const Code& code = codes_[std::size_t(k)];
        const bool leaf = k < SymbolCount;
        if (code.length > kPeekBits || (!leaf && code.length < kPeekBits)) continue;
        const std::int32_t free = kPeekBits - code.length;
        const std::size_t first = std::size_t(code.bits) << free;
        std::fill_n(peeks_.begin() + std::ptrdiff_t(first), std::size_t(1) << free,
                    Peek{std::uint16_t(k), std::uint16_t(code.length)});
    }
    peeksStale_ = false;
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

std::vector<bool> sHuffman::PathOf(std::int32_t leaf) const {
    std::vector<bool> bits;
    for (std::int32_t node = leaf; node != Root(); node = Nodes[node].Parent)
        bits.push_back((Nodes[node].Side & 1) != 0);
    std::reverse(bits.begin(), bits.end());
    return bits;
}

void sHuffman::Encode(std::int32_t symbol, std::int32_t& position, std::span<std::uint8_t> buffer) {
    const std::int32_t leaf = CountSymbol(symbol);
    const Code& code = codes_[std::size_t(leaf)];
    if (code.length <= 64) {
        for (std::int32_t bit = code.length - 1; bit >= 0; --bit)
            SetBit(((code.bits >> bit) & 1) != 0, buffer, position++);
        return;
    }
    for (const bool bit : PathOf(leaf)) SetBit(bit, buffer, position++);
}

void sHuffman::Encode(std::int32_t symbol, BitWriter& out) {
    const std::int32_t leaf = CountSymbol(symbol);
    const Code& code = codes_[std::size_t(leaf)];
    if (code.length <= 32) {
        out.Write(std::uint32_t(code.bits), code.length);
        return;
    }
    // Codes this long need counts in a ratio of millions; bit by bit is fast enough.
    for (const bool bit : PathOf(leaf)) out.WriteBit(bit);
}

std::int32_t sHuffman::Decode(std::int32_t& position, std::span<const std::uint8_t> buffer) {
    std::int32_t node = Root();
    while (Nodes[node].Child1 != NodeCount)
        node = GetBit(buffer, position++) ? Nodes[node].Child1 : Nodes[node].Child0;
    return CountSymbol(Nodes[node].Child0);
}

std::int32_t sHuffman::Decode(BitReader& in) {
    if (peeksStale_) BuildPeekTable();
    // The next bits read at once, without a branch per bit; the stream reads zeros past its
    // end, so peeking there is harmless.
    const std::uint64_t start = in.Position();
    const Peek peek = peeks_[in.Read(kPeekBits)];
    in.SetPosition(start + peek.length);
    std::int32_t node = peek.node;
    while (Nodes[node].Child1 != NodeCount)
        node = in.ReadBit() ? Nodes[node].Child1 : Nodes[node].Child0;
    return CountSymbol(Nodes[node].Child0);
}

}  // namespace kav
