#pragma once
// The LZW string table and the state the coder and the decoder carry from packet to packet.
//
// Code space: 0-255 literals, 256 widens the code width by one bit, 257 resets the table,
// 258 and 259 are never used, 260 + k is entry k (k from 0 to 8191).
//
// Entry k holds a string of up to 256 bytes. Its length byte is the length modulo 256 and a
// length byte of 0 reads back as 1, so a 256-byte string reads back as its first byte and is
// never found: no string longer than 255 bytes is ever matched.
//
// FindEntry answers exactly what a scan of the live entries from the newest to the oldest
// would (newest equal string wins), but through an index keyed by (code of the string less its
// last byte, last byte), so that the coder looks each input byte up in constant time. The
// index is exact while the findable strings are all different and every one's prefix is itself
// findable, which is how the coder builds its table; any other content (written through
// SetEntry by a caller or a damaged stream) makes FindEntry fall back to the scan.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <vector>

#include "lzw/error_log.h"

namespace kav::lzw {

// Bytes of slack kept after the arena of strings and after the decoder's output buffer, so that
// short strings can be copied in whole 16-byte blocks.
inline constexpr std::size_t kCopySlack = 16;

// Copies n bytes in 16-byte blocks: reads and writes up to 15 bytes past the end of both
// ranges, which must have that much slack. The source may end where the target starts.
inline void CopyWithSlack(std::uint8_t* target, const std::uint8_t* source, std::size_t n) {
    for (std::size_t i = 0; i < n; i += kCopySlack)
        std::memmove(target + i, source + i, kCopySlack);
}

// A byte buffer that is not cleared when made: the pages it never writes cost no memory (the
// string table reserves room for 8192 strings of 256 bytes; a run uses a small part of it).
class ByteBuffer {
  public:
    ByteBuffer() = default;
    explicit ByteBuffer(std::size_t size)
        : bytes_(std::make_unique_for_overwrite<std::uint8_t[]>(size)), size_(size) {}
    std::uint8_t* data() { return bytes_.get(); }
    const std::uint8_t* data() const { return bytes_.get(); }
    std::size_t size() const { return size_; }
    std::uint8_t& operator[](std::size_t i) { return bytes_[i]; }
    const std::uint8_t& operator[](std::size_t i) const { return bytes_[i]; }

  private:
    std::unique_ptr<std::uint8_t[]> bytes_;
    std::size_t size_ = 0;
};

inline constexpr std::uint16_t kWidenCode = 256;
inline constexpr std::uint16_t kResetCode = 257;
inline constexpr std::int32_t kFirstEntryCode = 260;
inline constexpr std::int32_t kEntryCount = 8192;
inline constexpr std::int32_t kFirstCodeWidth = 9;
inline constexpr std::int32_t kMaxCodeWidth = 14;
// The longest string the coder ever forms: a findable 255-byte prefix and one more byte.
inline constexpr std::int32_t kMaxStringLength = 256;

class dicLZW {
  public:
    dicLZW();
    dicLZW(const dicLZW&) = delete;
    dicLZW& operator=(const dicLZW&) = delete;

    std::int32_t NextCode = 0;   // code of the next new entry; 260 after a reset
    std::int32_t CodeWidth = 0;  // bits per code, 9 after a reset, at most 14
    // The coder's working string: the prefix (the longest string read so far that the table
    // knows) is Current[0, PrefixLen); Current[0, CurrentLen) is the prefix plus the next byte.
    std::array<std::uint8_t, kMaxStringLength + kCopySlack> Current{};  // slack: CopyWithSlack
    std::int32_t PrefixLen = 0;
    std::int32_t CurrentLen = 0;
    std::uint8_t PendingBits = 0;    // bits carried to the next packet, 0 to 13
    std::uint32_t PendingValue = 0;  // those bits, right-aligned
    std::int32_t MaxSize = 0;        // dictionary size of the run: 1024, 2048, 4096 or 8192
    // Where GetEntry reports; by default a log of the dictionary's own that reports to no one.
    LzwErrorLog* Errors = &ownErrors_;

    // Empties the table: width 9, next code 260, no prefix. PendingBits, PendingValue and
    // MaxSize keep their values.
    void ResetDictionary();
    // Stores bytes as entry `entry` (0 to 8191; others are ignored).
    void SetEntry(std::span<const std::uint8_t> bytes, std::int32_t entry);
    // SetEntry of head followed by one more byte, without joining them first (the decoder's
    // new entries: the previous code's string and the first byte of the current one).
    void SetEntry(std::span<const std::uint8_t> head, std::uint8_t last, std::int32_t entry);
    // The string of entry `entry` if wanted is -1 or its length; else empty. An entry number
    // outside the table reports the COMPILEDICOS message and gives the empty string.
    std::span<const std::uint8_t> GetEntry(std::int32_t entry, std::int32_t wanted);
    // The code of bytes among the first `count` entries: a literal for one byte, 260 + k for a
    // hit on entry k (the newest equal one), the first byte for a miss.
    std::uint16_t FindEntry(std::span<const std::uint8_t> bytes, std::int32_t count);
    // The bytes of a code: a literal's byte, else GetEntry(code - 260, -1).
    std::span<const std::uint8_t> CodeToBytes(std::uint16_t code);

    // The decoder's restored bytes since the last reset stay in the table's own memory, so that
    // a new entry (the previous code's string and the first byte of the next) is only a place
    // in it. Restore appends the bytes of a code there and returns them (empty for a code that
    // names no entry); with no room left it returns them without keeping them (kept false).
    std::span<const std::uint8_t> Restore(std::uint16_t code, bool& kept);
    // Where the next restored bytes will be kept.
    std::size_t RestoreEnd() const { return arenaEnd_; }
    // Makes entry `entry` the `length` kept bytes from `start`, as SetEntry would store them.
    void SetEntryAt(std::size_t start, std::size_t length, std::int32_t entry);
    // Appends the bytes restored since the last call (or the last reset) to out.
    void TakeRestored(std::vector<std::uint8_t>& out);
    // Leaves the bytes written since then (by SetEntry) out of the restored ones.
    void SkipRestored() { restoredMark_ = arenaEnd_; }

    // The coder's constant-time forms. `prefixCode` must be FindEntry of bytes less its last
    // byte; the result (and the table) are then those of FindEntry and SetEntry.
    std::uint16_t FindExtension(std::int32_t prefixCode, std::span<const std::uint8_t> bytes,
                                std::int32_t count);
    // True when the index alone answers FindEntry over the first `count` entries; then the
    // code of a string of 2 to 255 bytes is FindIndexed((code of its prefix << 8) | last byte),
    // 0 for a miss.
    bool IndexAnswers(std::int32_t count) const { return IndexReady() && highestSet_ < count; }
    std::uint16_t FindIndexed(std::uint32_t key) const { return Lookup(key); }
    void SetExtension(std::int32_t prefixCode, std::span<const std::uint8_t> bytes,
                      std::int32_t entry);

  private:
    LzwErrorLog ownErrors_;

    static constexpr std::uint32_t kSlotBits = 14;  // twice the largest number of entries
    static constexpr std::uint32_t kSlotMask = (1u << kSlotBits) - 1;
    static std::uint32_t Hash(std::uint32_t key) { return (key * 2654435761u) >> (32 - kSlotBits); }

    // Writes head and tail (together at most 256 bytes are kept) as entry's string.
    void Store(std::span<const std::uint8_t> head, std::span<const std::uint8_t> tail,
               std::int32_t entry);
    void Stored(std::int32_t entry, std::size_t kept, std::size_t length);
    // Length of the string entry k reads back as (0 when empty).
    std::int32_t ReadLength(std::int32_t k) const {
        const std::int32_t stored = stored_[std::size_t(k)];
        return stored <= 1 ? stored : stored - 1;
    }
    bool IndexReady() const { return indexExact_ && unindexed_.empty(); }
    // The code indexed under key, (code of the prefix << 8) | last byte; 0 when none.
    std::uint16_t Lookup(std::uint32_t key) const {
        for (std::uint32_t h = Hash(key);; h = (h + 1) & kSlotMask) {
            const std::uint16_t code = slots_[h];
            if (code == 0 || keys_[code - kFirstEntryCode] == key) return code;
        }
    }
    bool Insert(std::uint32_t key, std::uint16_t code);
    void IndexPending();
    // Code of bytes through the index; 0 when it is not there.
    std::uint16_t Walk(std::span<const std::uint8_t> bytes) const;
    std::uint16_t Scan(std::span<const std::uint8_t> bytes, std::int32_t count);

    // Strings are packed one after the other in arena_ (emptied at every reset), so that the
    // live table stays small and close together in memory.
    ByteBuffer arena_;
    std::size_t arenaEnd_ = 0;
    std::size_t restoredMark_ = 0;        // restored bytes before it were taken
    std::vector<std::uint32_t> offsets_;  // where entry k's bytes start in arena_
    std::vector<std::uint16_t> stored_;   // 0: empty; else length byte + 1
    std::array<std::uint8_t, 256 + kCopySlack> literals_{};  // the byte b at b

    // Open-addressed index: slot -> code (0 free); keys_[k] is the key entry k is indexed under.
    std::vector<std::uint16_t> slots_;
    std::vector<std::uint32_t> keys_;
    bool indexed_ = false;                 // a slot was filled since the last reset
    bool indexExact_ = true;               // the index answers like the scan
    std::int32_t highestSet_ = -1;         // highest entry written since the last reset
    std::vector<std::int32_t> unindexed_;  // entries written through SetEntry, not yet indexed
};

inline void dicLZW::SetEntry(std::span<const std::uint8_t> head, std::uint8_t last,
                             std::int32_t entry) {
    if (entry < 0 || entry >= kEntryCount) return;
    // The decoder's case, inline: a fresh entry of at most 256 bytes with room in the arena.
    if (stored_[std::size_t(entry)] != 0 || head.size() >= kMaxStringLength ||
        arenaEnd_ + kMaxStringLength + kCopySlack > arena_.size()) {
        Store(head, std::span<const std::uint8_t>(&last, 1), entry);
    } else {
        std::uint8_t* target = arena_.data() + arenaEnd_;
        CopyWithSlack(target, head.data(), head.size());
        target[head.size()] = last;
        Stored(entry, head.size() + 1, head.size() + 1);
    }
    if (indexExact_) unindexed_.push_back(entry);
}

inline std::span<const std::uint8_t> dicLZW::Restore(std::uint16_t code, bool& kept) {
    const std::span<const std::uint8_t> string = CodeToBytes(code);
    kept = arenaEnd_ + kMaxStringLength + kCopySlack <= arena_.size();
    if (!kept) return string;
    // The string lies before the end (or among the literals): copying it there in blocks
    // reads past its end at most into the slack.
    std::uint8_t* target = arena_.data() + arenaEnd_;
    CopyWithSlack(target, string.data(), string.size());
    arenaEnd_ += string.size();
    return {target, string.size()};
}

inline void dicLZW::SetEntryAt(std::size_t start, std::size_t length, std::int32_t entry) {
    if (entry < 0 || entry >= kEntryCount) return;
    offsets_[std::size_t(entry)] = std::uint32_t(start);
    stored_[std::size_t(entry)] = std::uint16_t(length % 256 + 1);
    highestSet_ = std::max(highestSet_, entry);
    // The decoder never looks strings up: rather than index every entry it makes, FindEntry
    // scans the table until the next reset.
    indexExact_ = false;
}

inline void dicLZW::TakeRestored(std::vector<std::uint8_t>& out) {
    out.insert(out.end(), arena_.data() + restoredMark_, arena_.data() + arenaEnd_);
    restoredMark_ = arenaEnd_;
}

inline std::span<const std::uint8_t> dicLZW::CodeToBytes(std::uint16_t code) {
    if (code < 256) return {&literals_[code], 1};
    const std::int32_t entry = std::int32_t(code) - kFirstEntryCode;
    if (entry < 0 || entry >= kEntryCount) return GetEntry(entry, -1);  // reports it
    return {arena_.data() + offsets_[std::size_t(entry)], std::size_t(ReadLength(entry))};
}

inline std::uint16_t dicLZW::FindExtension(std::int32_t prefixCode,
                                           std::span<const std::uint8_t> bytes,
                                           std::int32_t count) {
    const std::size_t length = bytes.size();
    if (length < 2 || length > 255 || !IndexReady() || highestSet_ >= count)
        return FindEntry(bytes, count);
    const std::uint16_t code = Lookup((std::uint32_t(prefixCode) << 8) | bytes[length - 1]);
    return code != 0 ? code : bytes[0];
}

}  // namespace kav::lzw
