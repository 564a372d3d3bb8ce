#pragma once
// The Huffman tree built the plain way: every selection scans all the nodes made so far. The
// fast sHuffman::BuildTree must give the same nodes, field for field.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "coding/huffman.h"

namespace kav::test {

inline constexpr std::uint8_t kFreeSide = 3;

// The two free nodes among 0..highest with the smallest counts: slot A takes the first free
// node, slot B the next; a later node replaces the victim (A when its count is above B's,
// otherwise B) only when its count is strictly smaller. Returned ordered by index.
inline void ReferenceFindTwoSmallest(const std::vector<HuffNode>& nodes, std::int32_t highest,
                                     std::uint16_t& a, std::uint16_t& b) {
    std::int32_t slotA = -1, slotB = -1;
    for (std::int32_t k = 0; k <= highest; ++k) {
        if (nodes[k].Side != kFreeSide) continue;
        if (slotA < 0) {
            slotA = k;
            continue;
        }
        if (slotB < 0) {
            slotB = k;
            continue;
        }
        std::int32_t& victim = nodes[slotA].Count > nodes[slotB].Count ? slotA : slotB;
        if (nodes[k].Count < nodes[victim].Count) victim = k;
    }
    a = std::uint16_t(std::min(slotA, slotB));
    b = std::uint16_t(std::max(slotA, slotB));
}

// Rebuilds the tree of nodes (2N - 1 entries, leaf counts in the first N) from the leaf counts.
inline void ReferenceBuildTree(std::vector<HuffNode>& nodes) {
    const std::int32_t nodeCount = std::int32_t(nodes.size());
    const std::int32_t symbolCount = (nodeCount + 1) / 2;
    for (std::int32_t i = 0; i < symbolCount; ++i) {
        nodes[i].Child0 = std::uint16_t(i);
        nodes[i].Child1 = std::uint16_t(nodeCount);
    }
    for (HuffNode& node : nodes) node.Side = kFreeSide;
    for (std::int32_t k = symbolCount; k < nodeCount; ++k) {
        std::uint16_t a = 0, b = 0;
        ReferenceFindTwoSmallest(nodes, k - 1, a, b);
        nodes[k].Count = nodes[a].Count + nodes[b].Count;
        nodes[k].Child0 = a;
        nodes[k].Child1 = b;
        nodes[a].Parent = nodes[b].Parent = std::uint16_t(k);
        nodes[a].Side = 0;
        nodes[b].Side = 1;
    }
    nodes[nodeCount - 1].Parent = std::uint16_t(nodeCount);
}

// The code of a leaf in a built tree: its path from the root as '0' and '1'.
inline std::string ReferencePath(const std::vector<HuffNode>& nodes, std::int32_t leaf) {
    const std::int32_t root = std::int32_t(nodes.size()) - 1;
    std::string path;
    for (std::int32_t node = leaf; node != root; node = nodes[node].Parent)
        path.insert(path.begin(), char('0' + (nodes[node].Side & 1)));
    return path;
}

}  // namespace kav::test
