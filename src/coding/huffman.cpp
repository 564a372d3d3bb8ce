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

// Which slot of FindTwoSmallest's scan the node takes, given that its count is below that of
// every free node before it: the victim slot once the free nodes before it are scanned.
template <class IsFree>
bool ScanPutsInSlotA(const std::vector<HuffNode>& nodes, std::int32_t node, IsFree isFree) {
    std::uint32_t count[2] = {0, 0};  // only the slots' counts decide the victim
    std::int32_t k = 0, filled = 0;
    for (; filled < 2 && k < node; ++k)
        if (isFree(k)) count[filled++] = nodes[std::size_t(k)].Count;
    if (filled < 2) return filled == 0;
    int victim = count[0] > count[1] ? 0 : 1;
    for (; k < node; ++k) {
        const std::uint32_t c = nodes[std::size_t(k)].Count;
        if (c >= count[victim] || !isFree(k)) continue;
        count[victim] = c;
        victim = count[0] > count[1] ? 0 : 1;
    }
    return victim == 0;
}

}  // namespace

sHuffman::sHuffman(std::int32_t symbolCount)
    : symbolCount_(symbolCount),
      nodeCount_(2 * symbolCount - 1),
      nodes_(std::size_t(nodeCount_)),
      leafKeys_(std::size_t(symbolCount) + 1, kNoKey),
      leafPosition_(std::size_t(symbolCount)),
      builtCounts_(std::size_t(symbolCount), 0),
      internalKeys_(std::size_t(symbolCount), kNoKey),
      steps_(std::size_t(symbolCount) - 1),
      examined_(std::size_t(symbolCount) - 1, kNoKey),
      listed_(std::size_t(symbolCount), 0),
      codes_(std::size_t(nodeCount_)),
      peeks_(std::size_t(1) << kPeekBits) {
    for (std::int32_t i = 0; i < symbolCount_; ++i) {
        leafKeys_[std::size_t(i)] = KeyOf(0, i);
        leafPosition_[std::size_t(i)] = std::uint32_t(i);
    }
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
//
// Why a build may start from the middle of the last one. A selection depends on u, v and w
// only, plus, in the last case, on the scan of the free nodes below v. While no leaf whose
// count changed has a key up to the ones a selection examined (with its old count or its new
// one), nor an index below v in that last case, the selection gives the same pair, and every
// selection before it did too: the nodes made so far and the queues are as they were.
void sHuffman::BuildTree() {
    std::int32_t k = FirstStepToRedo();
    if (!built_) k = symbolCount_;
    if (k < nodeCount_) Redo(k);
}

void sHuffman::Redo(std::int32_t k) {
    Cursor cursor = PrepareRedo(k);
    bool wrapped = false, reshaped = !built_;
    for (; k < nodeCount_; ++k) {
        const std::size_t internal = std::size_t(k - symbolCount_);
        Step& step = steps_[internal];
        Key& examined = examined_[internal];
        step.before = cursor;
        step.wrapped = wrapped;
        std::uint16_t a = 0, b = 0;
        std::uint32_t count = 0;
        if (wrapped) {
            FindTwoSmallest(k - 1, a, b);  // the queues' order no longer holds
            count = nodes_[a].Count + nodes_[b].Count;
            examined = kNoKey;
        } else {
            count = SelectFromQueues(cursor, step, examined, a, b);
            if (step.fragileBelow > 0) scanned_.push_back(k);
            wrapped = count < nodes_[a].Count;
            internalKeys_[internal] = KeyOf(count, k);
            internalKeys_[internal + 1] = kNoKey;
        }
        reshaped = reshaped || nodes_[k].Child0 != a || nodes_[k].Child1 != b;
        Join(k, a, b, count);
    }
    nodes_[Root()].Parent = std::uint16_t(nodeCount_);
    built_ = true;
    if (!reshaped) return;  // the codes depend on the shape only
    BuildCodes();
    peeksStale_ = true;
}

std::int32_t sHuffman::FirstStepToRedo() {
    Key lowestKey = kNoKey;
    std::int32_t lowestIndex = symbolCount_;
    auto note = [&](std::int32_t i) {
        const std::uint32_t before = builtCounts_[std::size_t(i)], now = nodes_[i].Count;
        if (now == before) return;
        builtCounts_[std::size_t(i)] = now;
        lowestKey = std::min(lowestKey, KeyOf(std::min(before, now), i));
        lowestIndex = std::min(lowestIndex, i);
        MoveLeaf(i, KeyOf(now, i));
    };
    for (const std::int32_t i : counted_) note(i);
    for (const std::int32_t i : counted_) listed_[std::size_t(i)] = 0;
    counted_.clear();
    if (lowestIndex == symbolCount_) return nodeCount_;
    // The keys examined grow from one selection to the next (the nodes are taken in key order).
    const std::int32_t first =
        symbolCount_ +
        std::int32_t(std::lower_bound(examined_.begin(), examined_.end(), lowestKey) -
                     examined_.begin());
    for (const std::int32_t k : scanned_) {
        if (k >= first) break;
        // A changed leaf below v may change the scan's slots: scan again over the nodes free
        // at that selection (those joined at it or later) with the new counts.
        const Step& step = steps_[std::size_t(k - symbolCount_)];
        if (step.fragileBelow > lowestIndex &&
            ScanPutsInSlotA(nodes_, step.fragileBelow, [this, k](std::int32_t n) {
                return nodes_[std::size_t(n)].Parent >= k;
            }) != step.slotA)
            return k;
    }
    if (first < nodeCount_ && !steps_[std::size_t(first - symbolCount_)].wrapped) return first;
    return symbolCount_;  // no queues to start from: all again
}

void sHuffman::MoveLeaf(std::int32_t leaf, Key key) {
    std::uint32_t p = leafPosition_[std::size_t(leaf)];
    if (key > leafKeys_[p]) {
        for (; leafKeys_[p + 1] < key; ++p) {  // the kNoKey sentinel stops it
            leafKeys_[p] = leafKeys_[p + 1];
            leafPosition_[std::size_t(IndexOf(leafKeys_[p]))] = p;
        }
    } else {
        for (; p > 0 && leafKeys_[p - 1] > key; --p) {
            leafKeys_[p] = leafKeys_[p - 1];
            leafPosition_[std::size_t(IndexOf(leafKeys_[p]))] = p;
        }
    }
    leafKeys_[p] = key;
    leafPosition_[std::size_t(leaf)] = p;
}

sHuffman::Cursor sHuffman::PrepareRedo(std::int32_t k) {
    internalKeys_[std::size_t(k - symbolCount_)] = kNoKey;  // node k is not made yet
    while (!scanned_.empty() && scanned_.back() >= k) scanned_.pop_back();
    if (k == symbolCount_) {
        for (std::int32_t i = 0; i < symbolCount_; ++i) {
            nodes_[i].Child0 = std::uint16_t(i);
            nodes_[i].Child1 = std::uint16_t(nodeCount_);
        }
        for (HuffNode& node : nodes_) node.Side = kFree;
        return {};
    }
    // The nodes still free at selection k, for the scans: the leaves past the head, the node
    // put back, and the internal nodes not yet joined.
    const Cursor cursor = steps_[std::size_t(k - symbolCount_)].before;
    for (std::size_t p = cursor.leaf; p < std::size_t(symbolCount_); ++p)
        nodes_[IndexOf(leafKeys_[p])].Side = kFree;
    if (cursor.pending != kNoKey) nodes_[IndexOf(cursor.pending)].Side = kFree;
    for (std::int32_t n = symbolCount_ + std::int32_t(cursor.internal); n < nodeCount_; ++n)
        nodes_[n].Side = kFree;
    return cursor;
}

sHuffman::Key sHuffman::Take(Cursor& cursor) const {
    if (cursor.pending != kNoKey) return std::exchange(cursor.pending, kNoKey);
    const Key leafKey = leafKeys_[cursor.leaf], internalKey = internalKeys_[cursor.internal];
    if (leafKey < internalKey) {
        ++cursor.leaf;
        return leafKey;
    }
    if (internalKey != kNoKey) ++cursor.internal;  // both queues empty: nothing taken
    return internalKey;
}

// Inlined into the build loop: most of a selection's cost was the call itself.
[[gnu::always_inline]] inline std::uint32_t sHuffman::SelectFromQueues(Cursor& cursor, Step& step,
                                                                       Key& examined,
                                                                       std::uint16_t& a,
                                                                       std::uint16_t& b) const {
    const Key u = Take(cursor), v = Take(cursor);
    Key partner = v;
    examined = v;
    step.fragileBelow = 0;
    if (CountOf(u) != CountOf(v) && IndexOf(v) < IndexOf(u)) {
        const Cursor afterV = cursor;
        const Key w = Take(cursor);
        examined = w;
        const bool bothBeforeU = w != kNoKey && CountOf(w) == CountOf(v) && IndexOf(w) < IndexOf(u);
        if (bothBeforeU) {
            step.fragileBelow = IndexOf(v);
            step.slotA = ScanPutsInSlotA(nodes_, IndexOf(v), [this](std::int32_t n) {
                return nodes_[std::size_t(n)].Side == kFree;
            });
        }
        if (bothBeforeU && !step.slotA) {
            partner = w;
            cursor.pending = v;  // v stays free, the smallest of the free nodes
        } else {
            cursor = afterV;
        }
    }
    a = std::uint16_t(std::min(IndexOf(u), IndexOf(partner)));
    b = std::uint16_t(std::max(IndexOf(u), IndexOf(partner)));
    return CountOf(u) + CountOf(partner);
}

void sHuffman::Join(std::int32_t k, std::uint16_t a, std::uint16_t b, std::uint32_t count) {
    nodes_[k].Count = count;
    nodes_[k].Child0 = a;
    nodes_[k].Child1 = b;
    nodes_[a].Parent = std::uint16_t(k);
    nodes_[b].Parent = std::uint16_t(k);
    nodes_[a].Side = 0;
    nodes_[b].Side = 1;
}

void sHuffman::BuildCodes() {
    codes_[std::size_t(Root())] = {};
    // Children have lower indices than their parent, so going down the indices visits every
    // parent before its children.
    for (std::int32_t k = Root(); k >= symbolCount_; --k) {
        const Code code = codes_[std::size_t(k)];
        codes_[nodes_[k].Child0] = {code.bits << 1, code.length + 1};
        codes_[nodes_[k].Child1] = {(code.bits << 1) | 1, code.length + 1};
    }
}

void sHuffman::BuildPeekTable() {
    // Each leaf no deeper than kPeekBits, and each node exactly that deep, owns the entries
    // that start with its code.
    for (std::int32_t k = 0; k < nodeCount_; ++k) {
        const Code& code = codes_[std::size_t(k)];
        const bool leaf = k < symbolCount_;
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
        if (nodes_[k].Side == kFree) slot[filled++] = k;
    // The victim is the slot that a smaller count replaces: A when its count is above B's,
    // otherwise B (so on equal counts B, whichever index is lower).
    auto victim = [&] { return nodes_[slot[0]].Count > nodes_[slot[1]].Count ? 0 : 1; };
    int v = victim();
    for (; k <= highest; ++k) {
        if (nodes_[k].Side != kFree || nodes_[k].Count >= nodes_[slot[v]].Count) continue;
        slot[v] = k;
        v = victim();
    }
    a = std::uint16_t(std::min(slot[0], slot[1]));
    b = std::uint16_t(std::max(slot[0], slot[1]));
}

void sHuffman::SetCount(std::int32_t symbol, std::uint32_t count) {
    nodes_[std::size_t(symbol)].Count = count;
    NoteChanged(symbol);
}

std::vector<bool> sHuffman::PathOf(std::int32_t leaf) const {
    std::vector<bool> bits;
    for (std::int32_t node = leaf; node != Root(); node = nodes_[node].Parent)
        bits.push_back((nodes_[node].Side & 1) != 0);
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

void sHuffman::EncodeLong(std::int32_t leaf, BitWriter& out) const {
    // Codes this long need counts in a ratio of millions; bit by bit is fast enough.
    for (const bool bit : PathOf(leaf)) out.WriteBit(bit);
}

std::int32_t sHuffman::Decode(std::int32_t& position, std::span<const std::uint8_t> buffer) {
    std::int32_t node = Root();
    while (nodes_[node].Child1 != nodeCount_)
        node = GetBit(buffer, position++) ? nodes_[node].Child1 : nodes_[node].Child0;
    return CountSymbol(nodes_[node].Child0);
}

std::int32_t sHuffman::Decode(BitReader& in) {
    if (peeksStale_) BuildPeekTable();
    // The next bits read at once, without a branch per bit; the stream reads zeros past its
    // end, so peeking there is harmless.
    const std::uint64_t start = in.Position();
    const Peek peek = peeks_[in.Read(kPeekBits)];
    in.SetPosition(start + peek.length);
    std::int32_t node = peek.node;
    while (nodes_[node].Child1 != nodeCount_)
        node = in.ReadBit() ? nodes_[node].Child1 : nodes_[node].Child0;
    return CountSymbol(nodes_[node].Child0);
}

}  // namespace kav
