#pragma once
// sHuffman: the adaptive Huffman coder shared by the JKAV and PKAV codecs.
//
// It codes symbols 0..N-1. Every symbol encoded or decoded is counted, and BuildTree rebuilds
// the code tree from the counts so far; encoder and decoder make the same calls in the same
// order, so they always hold the same tree. No tree or count is ever stored in a file.
#include <cstdint>
#include <span>
#include <vector>

#include "coding/bitstream.h"

namespace kav {

struct HuffNode {
    std::uint16_t Child0 = 0;  // internal: child reached by a 0 bit; leaf: its own symbol
    std::uint16_t Child1 = 0;  // internal: child reached by a 1 bit; leaf: NodeCount (leaf mark)
    std::uint16_t Parent = 0;  // parent index; NodeCount for the root
    std::uint8_t Side = 0;     // 0: parent's 0-child, 1: parent's 1-child, 3: free during a build
    std::uint32_t Count = 0;   // leaf: times coded so far; internal: sum of its children at build
};

class sHuffman {
  public:
    // N symbols, 2 <= N <= 32768. No tree exists until the first BuildTree.
    explicit sHuffman(std::int32_t symbolCount);

    // Rebuilds the whole tree from the current leaf counts, and the code table of Encode.
    // The tree is exactly the one that repeated FindTwoSmallest selections give, found from
    // two sorted queues instead of a scan of every node per selection. Only the selections
    // that the counts changed since the last build can affect are made again.
    void BuildTree();
    // The selection step of BuildTree over the free nodes 0..highest: the two smallest counts,
    // with the tie-breaks that fix the tree exactly; returns them ordered by index (a < b).
    void FindTwoSmallest(std::int32_t highest, std::uint16_t& a, std::uint16_t& b) const;

    // Counts the symbol (clamped to 0..N-1) and writes its code at the bit position.
    void Encode(std::int32_t symbol, std::int32_t& position, std::span<std::uint8_t> buffer);
    // Inline: the codecs call it once per symbol, and the call cost more than the work.
    void Encode(std::int32_t symbol, BitWriter& out) {
        const std::int32_t leaf = CountSymbol(symbol);
        const Code& code = codes_[std::size_t(leaf)];
        if (code.length > 32) return EncodeLong(leaf, out);
        out.Write(std::uint32_t(code.bits), code.length);
    }
    // Reads one code at the bit position, counts the symbol and returns it.
    std::int32_t Decode(std::int32_t& position, std::span<const std::uint8_t> buffer);
    std::int32_t Decode(BitReader& in);

    std::int32_t SymbolCount() const { return symbolCount_; }
    std::int32_t NodeCount() const { return nodeCount_; }
    // The tree as the last build left it, with the leaves' counts up to now.
    const std::vector<HuffNode>& Nodes() const { return nodes_; }
    // Sets a leaf's count, as if its symbol had been coded that many times in all.
    void SetCount(std::int32_t symbol, std::uint32_t count);

  private:
    std::int32_t symbolCount_;     // N
    std::int32_t nodeCount_;       // 2N - 1; also the leaf mark and the root's parent
    std::vector<HuffNode> nodes_;  // leaves 0..N-1, then internal nodes; root at 2N - 2

    // A node as the selection orders it: count in the high bits, index in the low 16, so that
    // comparing keys compares (count, index).
    using Key = std::uint64_t;
    struct Code {
        std::uint64_t bits = 0;   // the path from the root, last step in bit 0
        std::int32_t length = 0;  // bits > 64 only after counts wrapped; then Encode walks
    };
    // What the next kPeekBits bits of a stream lead to: a leaf, or the node reached after
    // kPeekBits steps of a longer code; `length` steps are taken.
    struct Peek {
        std::uint16_t node = 0;
        std::uint16_t length = 0;
    };
    static constexpr std::int32_t kPeekBits = 8;

    // Where a build stands in the two sorted queues. `pending` is a node taken out of order
    // and put back: the smallest free node, taken first by the next selection.
    struct Cursor {
        std::uint32_t leaf = 0, internal = 0;
        Key pending = ~Key(0);
    };
    // One selection of the last build: the cursor before it, and what its outcome depended on.
    // The selection is the same again as long as no leaf whose count changed had a key up to
    // the largest one it examined (before or after the change), and, when it hung on the slot
    // that the scan of the free nodes below `fragileBelow` gives v, that scan still gives
    // `slotA`.
    struct Step {
        Cursor before;
        std::int32_t fragileBelow = 0;
        bool slotA = false;
        bool wrapped = false;  // selected by FindTwoSmallest: the queues' order no longer held
    };

    std::int32_t Root() const { return nodeCount_ - 1; }
    // Clamps, counts, returns the leaf.
    std::int32_t CountSymbol(std::int32_t symbol) {
        const std::int32_t leaf = symbol < 0               ? 0
                                  : symbol >= symbolCount_ ? symbolCount_ - 1
                                                           : symbol;
        ++nodes_[std::size_t(leaf)].Count;
        NoteChanged(leaf);
        return leaf;
    }
    void NoteChanged(std::int32_t leaf) {
        if (listed_[std::size_t(leaf)]) return;
        listed_[std::size_t(leaf)] = 1;
        counted_.push_back(leaf);
    }
    void EncodeLong(std::int32_t leaf, BitWriter& out) const;  // a code longer than 32 bits
    // Re-sorts the leaves whose counts changed since the last build and returns the first
    // selection that may come out differently (NodeCount when none).
    std::int32_t FirstStepToRedo();
    void Redo(std::int32_t k);  // the selections from node k on
    void MoveLeaf(std::int32_t leaf, Key key);
    Cursor PrepareRedo(std::int32_t k);
    // Picks the two nodes of one selection from the heads of the two sorted queues; returns
    // the sum of their counts (modulo 2^32, as the nodes hold it).
    std::uint32_t SelectFromQueues(Cursor& cursor, Step& step, Key& examined, std::uint16_t& a,
                                   std::uint16_t& b) const;
    Key Take(Cursor& cursor) const;
    void Join(std::int32_t k, std::uint16_t a, std::uint16_t b, std::uint32_t count);
    void BuildCodes();
    void BuildPeekTable();
    // The code of a leaf read from the tree, first step first (any length).
    std::vector<bool> PathOf(std::int32_t leaf) const;

    // Every leaf sorted by (count, index) for the counts of the last build, then a kNoKey
    // sentinel; leafPosition_ finds a leaf in it, builtCounts_ holds those counts.
    std::vector<Key> leafKeys_;
    std::vector<std::uint32_t> leafPosition_;
    std::vector<std::uint32_t> builtCounts_;
    // Internal nodes in creation order, which is (count, index) order, then a kNoKey sentinel.
    std::vector<Key> internalKeys_;
    std::vector<Step> steps_;            // one per internal node, in creation order
    std::vector<Key> examined_;          // per step, the largest key examined: kNoKey once wrapped
    std::vector<std::int32_t> scanned_;  // the nodes whose selection hung on a scan
    // The leaves whose counts changed since the last build, each listed once.
    std::vector<std::uint8_t> listed_;
    std::vector<std::int32_t> counted_;
    bool built_ = false;
    std::vector<Code> codes_;  // one per node; a leaf's is its code since the last build
    std::vector<Peek> peeks_;  // indexed by the next kPeekBits bits; see peeksStale_
    bool peeksStale_ = true;   // rebuilt at the first Decode after the tree's shape changed
};

}  // namespace kav
