#include "lzw/dictionary.h"

#include <algorithm>
#include <cstring>
#include <numeric>

#include "lzw/error_log.h"
#include "lzw/messages.h"
#include "platform/messages.h"

namespace kav::lzw {
namespace {
constexpr std::size_t kEntryStride = kMaxStringLength;
}

dicLZW::dicLZW()
    : data_(std::size_t(kEntryCount) * kEntryStride),
      stored_(kEntryCount, 0),
      slots_(std::size_t(1) << kSlotBits, Slot{0, 0, 0}) {
    std::iota(literals_.begin(), literals_.end(), std::uint8_t(0));
    unindexed_.reserve(kEntryCount);
}

void dicLZW::ResetDictionary() {
    if (highestSet_ >= 0) std::fill(stored_.begin(), stored_.begin() + highestSet_ + 1, 0);
    highestSet_ = -1;
    // Forgetting the index is one increment: slots of older stamps count as free.
    if (++stamp_ == 0) {
        for (Slot& slot : slots_) slot.stamp = 0;
        stamp_ = 1;
    }
    indexExact_ = true;
    unindexed_.clear();
    CodeWidth = kFirstCodeWidth;
    NextCode = kFirstEntryCode;
    PrefixLen = 0;
    CurrentLen = 0;
}

void dicLZW::Store(std::span<const std::uint8_t> bytes, std::int32_t entry) {
    if (stored_[entry] != 0) indexExact_ = false;  // a rewritten entry may leave stale keys
    std::uint8_t* target = &data_[std::size_t(entry) * kEntryStride];
    const std::size_t kept = std::min<std::size_t>(bytes.size(), kEntryStride);
    if (kept > 0)
        std::memcpy(target, bytes.data(), kept);
    else
        target[0] = 0;
    stored_[entry] = std::uint16_t(bytes.size() % 256 + 1);
    highestSet_ = std::max(highestSet_, entry);
}

void dicLZW::SetEntry(std::span<const std::uint8_t> bytes, std::int32_t entry) {
    if (entry < 0 || entry >= kEntryCount) return;
    Store(bytes, entry);
    if (indexExact_) unindexed_.push_back(entry);
}

void dicLZW::SetExtension(std::int32_t prefixCode, std::span<const std::uint8_t> bytes,
                          std::int32_t entry) {
    if (entry < 0 || entry >= kEntryCount) return;
    Store(bytes, entry);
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

std::int32_t dicLZW::ReadLength(std::int32_t k) const {
    const std::int32_t stored = stored_[k];
    if (stored == 0) return 0;
    return stored == 1 ? 1 : stored - 1;
}

std::span<const std::uint8_t> dicLZW::GetEntry(std::int32_t entry, std::int32_t wanted) {
    if (entry < 0 || entry >= kEntryCount) {
        if (Errors)
            Errors->Show(msg::kUnresolvedReferences);
        else
            ShowError(msg::kUnresolvedReferences);
        return {};
    }
    const std::int32_t length = ReadLength(entry);
    if (length == 0 || (wanted != -1 && wanted != length)) return {};
    return {&data_[std::size_t(entry) * kEntryStride], std::size_t(length)};
}

std::span<const std::uint8_t> dicLZW::CodeToBytes(std::uint16_t code) {
    if (code < 256) return {&literals_[code], 1};
    return GetEntry(std::int32_t(code) - kFirstEntryCode, -1);
}

std::uint16_t dicLZW::Lookup(std::uint32_t key) const {
    constexpr std::uint32_t mask = (1u << kSlotBits) - 1;
    for (std::uint32_t h = (key * 2654435761u) >> (32 - kSlotBits);; h = (h + 1) & mask) {
        const Slot& slot = slots_[h];
        if (slot.stamp != stamp_) return 0;
        if (slot.key == key) return slot.code;
    }
}

bool dicLZW::Insert(std::uint32_t key, std::uint16_t code) {
    constexpr std::uint32_t mask = (1u << kSlotBits) - 1;
    for (std::uint32_t h = (key * 2654435761u) >> (32 - kSlotBits);; h = (h + 1) & mask) {
        Slot& slot = slots_[h];
        if (slot.stamp != stamp_) {
            slot = Slot{stamp_, key, code};
            return true;
        }
        if (slot.key == key) return false;  // two entries hold the same string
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
        const std::span<const std::uint8_t> string(&data_[std::size_t(k) * kEntryStride],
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

std::uint16_t dicLZW::FindExtension(std::int32_t prefixCode, std::span<const std::uint8_t> bytes,
                                    std::int32_t count) {
    const std::size_t length = bytes.size();
    if (length < 2 || length > 255 || !indexExact_ || !unindexed_.empty() || highestSet_ >= count)
        return FindEntry(bytes, count);
    const std::uint16_t code = Lookup((std::uint32_t(prefixCode) << 8) | bytes[length - 1]);
    return code != 0 ? code : bytes[0];
}

}  // namespace kav::lzw
