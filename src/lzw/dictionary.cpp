#include "lzw/dictionary.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <utility>

#include "lzw/messages.h"

namespace kav::lzw {
dicLZW::dicLZW()
    : arena_(std::size_t(kEntryCount) * kMaxStringLength + kCopySlack),
      offsets_(kEntryCount, 0),
      stored_(kEntryCount, 0),
      slots_(std::size_t(1) << kSlotBits, 0),
      keys_(kEntryCount, 0) {
    std::iota(literals_.begin(), literals_.begin() + 256, std::uint8_t(0));
    unindexed_.reserve(kEntryCount);
}

void dicLZW::ResetDictionary() {
    if (highestSet_ >= 0) std::fill(stored_.begin(), stored_.begin() + highestSet_ + 1, 0);
    highestSet_ = -1;
    arenaEnd_ = 0;
    restoredMark_ = 0;
    // Cleared whole (32 KB) rather than slot by slot: cheaper than listing each slot filled.
    if (indexed_) std::fill(slots_.begin(), slots_.end(), 0);
    indexed_ = false;
    indexExact_ = true;
    unindexed_.clear();
    CodeWidth = kFirstCodeWidth;
    NextCode = kFirstEntryCode;
    PrefixLen = 0;
    CurrentLen = 0;
}

void dicLZW::Store(std::span<const std::uint8_t> head, std::span<const std::uint8_t> tail,
                   std::int32_t entry) {
    if (stored_[entry] != 0) indexExact_ = false;  // a rewritten entry may leave stale keys
    const std::size_t length = head.size() + tail.size();
    // A string of 0 bytes still reads back as one byte (a length byte of 0), kept as a zero.
    const std::size_t kept = std::clamp<std::size_t>(length, 1, kMaxStringLength);
    ByteBuffer previous;  // keeps the bytes valid if they lie in a replaced arena
    if (arenaEnd_ + kept + kCopySlack > arena_.size()) {  // only rewritten entries fill it
        ByteBuffer grown(arena_.size() * 2);
        std::memcpy(grown.data(), arena_.data(), arenaEnd_);
        previous = std::exchange(arena_, std::move(grown));
    }
    std::uint8_t* target = &arena_[arenaEnd_];
    target[0] = 0;
    const std::size_t fromHead = std::min(head.size(), kept);
    if (fromHead > 0) std::memcpy(target, head.data(), fromHead);
    if (kept > fromHead && !tail.empty())
        std::memcpy(target + fromHead, tail.data(), kept - fromHead);
    Stored(entry, kept, length);
}

void dicLZW::Stored(std::int32_t entry, std::size_t kept, std::size_t length) {
    offsets_[std::size_t(entry)] = std::uint32_t(arenaEnd_);
    arenaEnd_ += kept;
    stored_[std::size_t(entry)] = std::uint16_t(length % 256 + 1);
    highestSet_ = std::max(highestSet_, entry);
}

void dicLZW::SetEntry(std::span<const std::uint8_t> bytes, std::int32_t entry) {
    if (entry < 0 || entry >= kEntryCount) return;
    Store(bytes, {}, entry);
    if (indexExact_) unindexed_.push_back(entry);
}

void dicLZW::SetExtension(std::int32_t prefixCode, std::span<const std::uint8_t> bytes,
                          std::int32_t entry) {
    if (entry < 0 || entry >= kEntryCount) return;
    const bool fromCurrent = bytes.data() >= Current.data() &&
                             bytes.data() + bytes.size() <= Current.data() + kMaxStringLength;
    if (fromCurrent && stored_[std::size_t(entry)] == 0 && bytes.size() < kMaxStringLength &&
        arenaEnd_ + kMaxStringLength + kCopySlack <= arena_.size()) {
        // The coder's case, most often a string of two or three bytes: no call to copy it.
        CopyWithSlack(arena_.data() + arenaEnd_, bytes.data(), bytes.size());
        Stored(entry, bytes.size(), bytes.size());
    } else {
        Store(bytes, {}, entry);
    }
    if (!indexExact_) return;
    const std::int32_t length = ReadLength(entry);
    if (length < 2) return;  // a 256-byte string reads back as one byte: never found
    if (length != std::int32_t(bytes.size()) || !unindexed_.empty()) {
        unindexed_.push_back(entry);
        return;
    }
    const std::uint32_t key = (std::uint32_t(prefixCode) << 8) | bytes[length - 1];
    if (!Insert(key, std::uint16_t(kFirstEntryCode + entry))) indexExact_ = false;
}

std::span<const std::uint8_t> dicLZW::GetEntry(std::int32_t entry, std::int32_t wanted) {
    if (entry < 0 || entry >= kEntryCount) {
        Errors->Report(msg::kUnresolvedReferences);
        return {};
    }
    const std::int32_t length = ReadLength(entry);
    if (length == 0 || (wanted != -1 && wanted != length)) return {};
    return {&arena_[offsets_[std::size_t(entry)]], std::size_t(length)};
}

bool dicLZW::Insert(std::uint32_t key, std::uint16_t code) {
    for (std::uint32_t h = Hash(key);; h = (h + 1) & kSlotMask) {
        const std::uint16_t held = slots_[h];
        if (held == 0) {
            slots_[h] = code;
            keys_[code - kFirstEntryCode] = key;
            indexed_ = true;
            return true;
        }
        if (keys_[held - kFirstEntryCode] == key) return false;  // two entries hold one string
    }
}

std::uint16_t dicLZW::Walk(std::span<const std::uint8_t> bytes) const {
    std::uint32_t code = bytes[0];
    for (std::size_t i = 1; i < bytes.size(); ++i) {
        code = Lookup((code << 8) | bytes[i]);
        if (code == 0) return 0;
    }
    return std::uint16_t(code);
}

// Indexes the entries written through SetEntry, shortest first so that every prefix is indexed
// before the strings that extend it. A string whose prefix is not findable, or a second copy of
// a string, leaves the index inexact until the next reset.
void dicLZW::IndexPending() {
    std::stable_sort(unindexed_.begin(), unindexed_.end(), [this](std::int32_t a, std::int32_t b) {
        return ReadLength(a) < ReadLength(b);
    });
    for (const std::int32_t k : unindexed_) {
        const std::int32_t length = ReadLength(k);
        if (length < 2) continue;
        const std::span<const std::uint8_t> string(&arena_[offsets_[std::size_t(k)]],
                                                   std::size_t(length));
        const std::uint16_t prefix = Walk(string.first(length - 1));
        if ((length > 2 && prefix == 0) ||
            !Insert((std::uint32_t(prefix) << 8) | string[length - 1],
                    std::uint16_t(kFirstEntryCode + k))) {
            indexExact_ = false;
            break;
        }
    }
    unindexed_.clear();
}

std::uint16_t dicLZW::Scan(std::span<const std::uint8_t> bytes, std::int32_t count) {
    const std::int32_t length = std::int32_t(bytes.size());
    for (std::int32_t k = std::min(count, kEntryCount) - 1; k >= 0; --k) {
        const auto string = GetEntry(k, length);
        if (!string.empty() && std::equal(string.begin(), string.end(), bytes.begin()))
            return std::uint16_t(kFirstEntryCode + k);
    }
    return bytes[0];
}

std::uint16_t dicLZW::FindEntry(std::span<const std::uint8_t> bytes, std::int32_t count) {
    if (bytes.empty()) return 0;
    // One byte is its literal; no entry reads back longer than 255 bytes.
    if (bytes.size() == 1 || bytes.size() > 255) return bytes[0];
    if (!unindexed_.empty()) IndexPending();
    if (!indexExact_ || highestSet_ >= count) return Scan(bytes, count);
    const std::uint16_t code = Walk(bytes);
    return code >= kFirstEntryCode ? code : bytes[0];
}

}  // namespace kav::lzw
