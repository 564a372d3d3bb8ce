/*
 * Tests dicLZW, the coder's string table, where entry k has code 260 + k. It checks what reset
 * sets and how FindEntry answers: a single byte is its literal, only the first count entries are
 * searched with the newest winning, and a miss gives the first byte. It also checks CodeToBytes
 * and GetEntry and how codes outside the table are reported. With random tables, every search must
 * agree with ReferenceTable's plain scan.
 */
#include "lzw/dictionary.h"

#include <gtest/gtest.h>

#include <random>

#include "lzw/messages.h"
#include "lzw_test_support.h"
#include "reference_coder.h"
#include "support/test_support.h"

namespace kav::lzw {
namespace {

using lzwtest::Bytes;

std::string Text(std::span<const std::uint8_t> bytes) {
    return {bytes.begin(), bytes.end()};
}

class Dictionary : public ::testing::Test {
  protected:
    // A fresh dicLZW has NextCode and CodeWidth 0, so each fixture test starts from a reset table.
    Dictionary() { d.ResetDictionary(); }
    void Set(const std::string& text, std::int32_t entry) {
        const auto bytes = Bytes(text);
        d.SetEntry(bytes, entry);
    }
    // count is how many entries, from entry 0 on, are live for the search.
    std::uint16_t Find(const std::string& text, std::int32_t count) {
        const auto bytes = Bytes(text);
        return d.FindEntry(bytes, count);
    }
    dicLZW d;
};

TEST_F(Dictionary, StartsZeroAndResetsToNineBitsAndCode260) {
    dicLZW fresh;
    EXPECT_EQ(fresh.NextCode, 0);
    EXPECT_EQ(fresh.CodeWidth, 0);
    EXPECT_EQ(fresh.MaxSize, 0);
    EXPECT_TRUE(fresh.CodeToBytes(260).empty());
    fresh.PendingBits = 5;
    fresh.PendingValue = 17;
    fresh.MaxSize = 2048;
    // Reset sets NextCode to 260 and the width to 9 but keeps the pending bits, the pending value
    // and MaxSize.
    fresh.ResetDictionary();
    EXPECT_EQ(fresh.NextCode, 260);
    EXPECT_EQ(fresh.CodeWidth, 9);
    EXPECT_EQ(fresh.PendingBits, 5);
    EXPECT_EQ(fresh.PendingValue, 17u);
    EXPECT_EQ(fresh.MaxSize, 2048);
}

TEST_F(Dictionary, OneByteIsItsLiteralEvenWhenAnEntryStartsWithIt) {
    Set("AB", 0);
    // Entry 0 holds "AB" as code 260, yet a one-byte query answers with the byte itself.
    EXPECT_EQ(Find("A", 1), 'A');
    EXPECT_EQ(Find("AB", 1), 260);
}

TEST_F(Dictionary, WithoutLiveEntriesEverySearchMisses) {
    Set("AB", 0);
    // With count 0 no entry is live, so both searches miss and give the query's first byte.
    EXPECT_EQ(Find("AB", 0), 'A');
    EXPECT_EQ(Find("ZZ", 1), 'Z');
}

TEST_F(Dictionary, TheNewerOfTwoEqualEntriesWinsAndLongerStringsAreStillFound) {
    Set("AB", 0);
    Set("ABC", 1);
    Set("AB", 2);
    // Entries 0 and 2 both hold "AB". With count 3 the newest, code 262, wins; with count 2 only
    // entries 0 and 1 are live, giving 260.
    EXPECT_EQ(Find("AB", 3), 262);
    EXPECT_EQ(Find("AB", 2), 260);
    EXPECT_EQ(Find("ABC", 3), 261);
}

// The expectations match ReferenceTable, which keeps a length in one byte as size % 256. A length
// of 256 wraps to 0 and reads back as 1, so entry 1 yields "x" and the 256-byte query misses.
TEST_F(Dictionary, A256ByteStringIsStoredButNeverFound) {
    const std::string prefix(255, 'x');
    Set(prefix, 0);
    Set(prefix + "y", 1);
    EXPECT_EQ(Find(prefix, 2), 260);
    EXPECT_EQ(Text(d.CodeToBytes(260)), prefix);
    EXPECT_EQ(Find(prefix + "y", 2), 'x');
    EXPECT_EQ(Text(d.CodeToBytes(261)), "x");
    EXPECT_EQ(Text(d.GetEntry(1, 1)), "x");
    EXPECT_TRUE(d.GetEntry(1, 256).empty());
}

TEST_F(Dictionary, A255ByteStringBuiltByTheCoderIsFoundThroughTheIndex) {
    // Prefix-closed like the coder's table: "aa", "aaa", ... up to 255 bytes.
    std::string string = "a";
    std::int32_t code = 'a';
    // Step k stores 'a' repeated k + 2 times as the extension of the previous code: "aa" as entry
    // 0 (code 260) from the literal 'a', up to 255 bytes as entry 253.
    for (std::int32_t k = 0; k < 254; ++k) {
        string += 'a';
        const auto bytes = Bytes(string);
        d.SetExtension(code, bytes, k);
        code = 260 + k;
    }
    EXPECT_EQ(Find(std::string(255, 'a'), 254), 260 + 253);
    EXPECT_EQ(Text(d.CodeToBytes(260 + 253)), std::string(255, 'a'));
    EXPECT_EQ(Find(std::string(256, 'a'), 254), 'a');
    // 100 bytes is step k = 98, code 358.
    EXPECT_EQ(Find(std::string(100, 'a'), 254), 260 + 98);
    EXPECT_EQ(Find("ab", 254), 'a');
}

TEST_F(Dictionary, ResetForgetsEveryEntry) {
    Set("AB", 0);
    Set("ABC", 1);
    d.ResetDictionary();
    EXPECT_EQ(Find("AB", 2), 'A');
    EXPECT_EQ(Find("ABC", 2), 'A');
    EXPECT_TRUE(d.CodeToBytes(260).empty());
}

TEST_F(Dictionary, EntriesPastTheLiveCountAreNotSearched) {
    Set("AB", 0);
    Set("CD", 5);
    EXPECT_EQ(Find("CD", 5), 'C');
    EXPECT_EQ(Find("CD", 6), 265);
    EXPECT_EQ(Find("AB", 6), 260);
}

TEST_F(Dictionary, GetEntryGivesTheStringOnlyForAnyOrItsOwnLength) {
    Set("ABC", 0);
    EXPECT_EQ(Text(d.GetEntry(0, -1)), "ABC");
    EXPECT_EQ(Text(d.GetEntry(0, 3)), "ABC");
    EXPECT_TRUE(d.GetEntry(0, 2).empty());
    EXPECT_EQ(Text(d.CodeToBytes('Q')), "Q");
}

TEST_F(Dictionary, CodesOutsideTheTableReportTheUnresolvedReferencesMessage) {
    lzwtest::Recording heard;
    LzwErrorLog errors(heard.Follow().Error);
    d.Errors = &errors;
    // Codes 256 to 259 are reserved, and 8452 is 260 + 8192, one past the last entry; 8451 below
    // is the last entry's code.
    const std::uint16_t outside[] = {256, 257, 258, 259, 8452, 65535};
    for (const std::uint16_t code : outside) EXPECT_TRUE(d.CodeToBytes(code).empty()) << code;
    // Total counts every occurrence, while the message is delivered once and listed once with its
    // count of six.
    EXPECT_EQ(errors.Total(), std::int64_t(std::size(outside)));
    EXPECT_EQ(heard.errors, std::vector<std::string>{msg::kUnresolvedReferences});  // once
    ASSERT_EQ(errors.List().size(), 1u);
    EXPECT_EQ(errors.List()[0].Count, std::int64_t(std::size(outside)));
    EXPECT_TRUE(d.CodeToBytes(8451).empty());  // inside the table, merely empty
    EXPECT_EQ(errors.Total(), std::int64_t(std::size(outside)));
}

// Whatever the table holds, every search must answer like the plain scan: tables built as the
// coder builds them (through SetExtension, or through SetEntry and indexed on the next search)
// and tables with duplicates, rewrites and strings whose prefix is unknown.
TEST(DictionaryIndex, AnswersLikeTheScanWhateverTheTableHolds) {
    enum Mode { kArbitrary, kThroughSetExtension, kThroughSetEntry };
    std::mt19937 random(11);
    for (int round = 0; round < 60; ++round) {
        const Mode mode = Mode(round % 3);
        dicLZW d;
        lzwtest::ReferenceTable reference;
        d.ResetDictionary();
        std::vector<std::vector<std::uint8_t>> strings;
        const std::int32_t entries = 1 + std::int32_t(random() % 3000);
        for (std::int32_t k = 0; k < entries; ++k) {
            std::vector<std::uint8_t> s;
            // Three times in four a stored string is extended; restarting from one byte keeps
            // strings at most 256 bytes.
            if (!strings.empty() && random() % 4 != 0) s = strings[random() % strings.size()];
            if (s.empty() || s.size() >= 256) s.assign(1, std::uint8_t('a' + random() % 4));
            s.push_back(std::uint8_t('a' + random() % 4));
            std::int32_t entry = k;
            if (mode == kArbitrary) {
                // Arbitrary mode also writes runs of 'b' whose prefix may be unknown, and now and
                // then rewrites an earlier entry, making duplicates.
                if (random() % 50 == 0) s.assign(2 + random() % 6, 'b');
                if (random() % 100 == 0) entry = std::int32_t(random() % (k + 1));
            } else if (reference.Find(s, kEntryCount) >= 260) {
                continue;  // the coder stores only strings the table does not know
            }
            const auto prefix = std::span<const std::uint8_t>(s).first(s.size() - 1);
            const std::uint16_t prefixCode = reference.Find(prefix, kEntryCount);
            // SetExtension needs the prefix's code: a single byte is its own code, while a longer
            // prefix must already be in the table.
            const bool prefixKnown = prefix.size() == 1 || prefixCode >= 260;
            if (mode == kThroughSetExtension || (mode == kArbitrary && prefixKnown && k % 2))
                d.SetExtension(prefixCode, s, entry);
            else
                d.SetEntry(s, entry);
            reference.Set(s, entry);
            strings.push_back(s);
            if (random() % 8 == 0) {
                const auto& query = strings[random() % strings.size()];
                // count runs from 0 to k + 1, so searches also see fewer entries than are stored.
                const std::int32_t count = std::int32_t(random() % (k + 2));
                ASSERT_EQ(d.FindEntry(query, count), reference.Find(query, count))
                    << "round " << round << " entry " << k;
            }
        }
        for (int q = 0; q < 300; ++q) {
            std::vector<std::uint8_t> query = strings[random() % strings.size()];
            // One query in three gets an extra byte, usually giving a string the table lacks.
            if (random() % 3 == 0) query.push_back(std::uint8_t('a' + random() % 4));
            ASSERT_EQ(d.FindEntry(query, entries), reference.Find(query, entries))
                << "round " << round;
        }
    }
}

}  // namespace
}  // namespace kav::lzw
