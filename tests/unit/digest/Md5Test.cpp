/*
 * Tests CMD5Crypt against RFC 1321's known digests and against a plain reference MD5. HashBytes
 * must append uppercase hex in a 32-digit form, or a 16-digit form that is the middle of the 32.
 * Init, Update and Final are driven in that order by Digest, which feeds pieces of awkward sizes
 * around the 56- and 64-byte padding limits. Transform is compared with the reference compression
 * on its own. A 512 MiB zero message checks the high word of the bit count. HashText is checked on
 * text converted through the code pages that the fixture sets.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "CodePageGuard.h"
#include "ReferenceMd5.h"
#include "digest/CMD5Crypt.h"
#include "platform/CodePage.h"

namespace {

std::vector<uint8_t> RandomBytes(std::mt19937& rng, size_t n) {
    std::vector<uint8_t> v(n);
    for (auto& b : v) {
        b = static_cast<uint8_t>(rng());
    }
    return v;
}

// Piece sizes are used in a cycle, and the last one is cut to what remains. For example, with n =
// 10 and pieces {3, 0, 4}, Update gets 3, 0, 4, then 3 bytes. When n is 0, the loop never runs,
// and only Init and Final are called.
std::array<uint8_t, 16> Digest(CMD5Crypt& md5, const uint8_t* p, size_t n, const std::vector<size_t>& pieces) {
    md5.Init();
    size_t next = 0;
    for (size_t i = 0; next < n; ++i) {
        size_t take = std::min(pieces[i % pieces.size()], n - next);
        md5.Update(p + next, static_cast<uint32_t>(take));
        next += take;
    }
    std::array<uint8_t, 16> digest;
    md5.Final(digest.data());
    return digest;
}

// HashBytes appends to out, so out starts empty here and holds only this digest.
std::u16string Hash(std::string_view input, int digits) {
    CMD5Crypt md5;
    std::u16string out;
    md5.HashBytes(out, reinterpret_cast<const uint8_t*>(input.data()), static_cast<uint32_t>(input.size()), digits);
    return out;
}

std::u16string Ascii(std::string_view s) {
    return std::u16string(s.begin(), s.end());
}

// RFC 1321's test suite, and "123456789".
struct KnownDigest {
    // The 16-digit form is digits 9 to 24 of the 32-digit form. For example, "" gives
    // 8F00B204E9800998 from D41D8CD98F00B204E9800998ECF8427E.
    const char* input;
    const char* digits32;
    const char* digits16;
};

const KnownDigest kKnownDigests[] = {
    {"", "D41D8CD98F00B204E9800998ECF8427E", "8F00B204E9800998"},
    {"a", "0CC175B9C0F1B6A831C399E269772661", "C0F1B6A831C399E2"},
    {"abc", "900150983CD24FB0D6963F7D28E17F72", "3CD24FB0D6963F7D"},
    {"message digest", "F96B697D7CB7938D525A2F31AAF161D0", "7CB7938D525A2F31"},
    {"abcdefghijklmnopqrstuvwxyz", "C3FCD3D76192E4007DFB496CCA67E13B", "6192E4007DFB496C"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "D174AB98D277D9F5A5611C2C9F419D9F",
     "D277D9F5A5611C2C"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57EDF4A22BE3C955AC49DA2E2107B67A", "2BE3C955AC49DA2E"},
    {"123456789", "25F9E794323B453885F5181F1B624D0B", "323B453885F5181F"},
};

TEST(Md5, KnownDigestsInBothLengths) {
    for (const KnownDigest& known : kKnownDigests) {
        SCOPED_TRACE(known.input);
        EXPECT_EQ(Hash(known.input, 32), Ascii(known.digits32));
        EXPECT_EQ(Hash(known.input, 16), Ascii(known.digits16));
    }
}

// Only 16 selects the short form. Zero, negative and other lengths all give the 32 digits.
TEST(Md5, EveryLengthButSixteenGivesAllDigits) {
    for (int digits : {0, 8, 15, 17, 32, 64, -16}) {
        EXPECT_EQ(Hash("abc", digits), u"900150983CD24FB0D6963F7D28E17F72") << digits;
    }
}

// The existing text is kept, and the same object serves a second call with no Init. The null
// pointer with length 0 gives the empty-input digest.
TEST(Md5, HashBytesAppendsAndTheObjectCanBeUsedAgain) {
    CMD5Crypt md5;
    std::u16string out = u"abc=";
    md5.HashBytes(out, reinterpret_cast<const uint8_t*>("abc"), 3, 16);
    md5.HashBytes(out, nullptr, 0, 32);
    EXPECT_EQ(out, u"abc=3CD24FB0D6963F7DD41D8CD98F00B204E9800998ECF8427E");
}

// Every length up to four blocks crosses each padding case (pad of 1, 56,
// 57 and 64 bytes) several times; the odd start offset checks that blocks
// are read correctly from unaligned input.
TEST(Md5, OnePassMatchesReferenceForEveryShortLength) {
    // Seed 1 gives the same data each run. The start at data + 3 makes blocks unaligned.
    std::mt19937 rng(1);
    const std::vector<uint8_t> data = RandomBytes(rng, 300);
    CMD5Crypt md5;
    for (size_t n = 0; n <= 260; ++n) {
        const std::vector<uint8_t> message(data.begin() + 3, data.begin() + 3 + n);
        // A single piece of n + 1 is cut to n, so the whole message goes through one Update.
        EXPECT_EQ(Digest(md5, data.data() + 3, n, {n + 1}), ReferenceMd5(message)) << n;
    }
}

TEST(Md5, PiecesOfAwkwardSizesEqualOnePass) {
    std::mt19937 rng(2);
    const std::vector<std::vector<size_t>> patterns = {
        {1}, {55}, {56}, {63}, {64}, {65}, {0, 1, 0, 63}, {55, 1, 0, 64, 65}, {127, 1}, {3, 200, 0},
    };
    CMD5Crypt md5;
    // The lengths sit on both sides of 56 and 64 and their second-block counterparts, 119, 120,
    // 128 and 129.
    for (size_t n : {0, 1, 55, 56, 57, 63, 64, 65, 119, 120, 128, 129, 1000, 4099}) {
        const std::vector<uint8_t> message = RandomBytes(rng, n);
        const auto expected = ReferenceMd5(message);
        for (const auto& pattern : patterns) {
            EXPECT_EQ(Digest(md5, message.data(), n, pattern), expected) << "length " << n << ", first piece " << pattern[0];
        }
    }
}

TEST(Md5, RandomSplitsEqualReference) {
    std::mt19937 rng(3);
    CMD5Crypt md5;
    for (int trial = 0; trial < 300; ++trial) {
        const std::vector<uint8_t> message = RandomBytes(rng, rng() % 3000);
        std::vector<size_t> pieces;
        for (int i = 0; i < 12; ++i) {
            pieces.push_back(rng() % 4 == 0 ? 0 : rng() % 300);
        }
        pieces.push_back(message.size());  // so that the pattern always finishes
        EXPECT_EQ(Digest(md5, message.data(), message.size(), pieces), ReferenceMd5(message)) << trial;
    }
}

// Both sides start from the same random state and block, so any difference comes from one
// compression alone.
TEST(Md5, TransformIsTheCompressionFunction) {
    std::mt19937 rng(4);
    for (int trial = 0; trial < 50; ++trial) {
        const std::vector<uint8_t> block = RandomBytes(rng, 64);
        uint32_t ours[4], theirs[4];
        for (int i = 0; i < 4; ++i) {
            ours[i] = theirs[i] = static_cast<uint32_t>(rng());
        }
        CMD5Crypt::Transform(ours, block.data());
        ReferenceMd5Compress(theirs, block.data());
        EXPECT_EQ(std::vector<uint32_t>(ours, ours + 4), std::vector<uint32_t>(theirs, theirs + 4));
    }
}

// 512 MiB is 2^32 bits: the bit count's low word wraps and the carry or the
// length's high bits must reach the high word. Expected value from md5sum.
TEST(Md5, MessagesOf512MiBCountTheirBitsInTheHighWord) {
    constexpr size_t kSize = size_t(1) << 29;
    // calloc gives the zeroed buffer without writing 512 MiB. The unique_ptr frees it with
    // std::free.
    std::unique_ptr<uint8_t, decltype(&std::free)> zeros(static_cast<uint8_t*>(std::calloc(kSize, 1)), &std::free);
    ASSERT_NE(zeros, nullptr);
    const std::array<uint8_t, 16> expected = {0xaa, 0x55, 0x9b, 0x4e, 0x35, 0x23, 0xa6, 0xc9,
                                              0x31, 0xf0, 0x8f, 0x4d, 0xf5, 0x2d, 0x58, 0xf2};
    CMD5Crypt md5;
    EXPECT_EQ(Digest(md5, zeros.get(), kSize, {kSize}), expected);
    // kSize / 2 - 1 is not a multiple of 64, so the split falls inside a block and the second
    // Update starts with a partial buffer.
    EXPECT_EQ(Digest(md5, zeros.get(), kSize, {kSize / 2 - 1, kSize / 2 + 1}), expected);
}

class Md5Text : public ::testing::Test {
protected:
    // The guard is constructed before each test and destroyed after it, around the code page
    // changes that the tests make.
    CodePageGuard m_codePages;

    static std::u16string HashText(const std::u16string& text) {
        CMD5Crypt md5;
        std::u16string out;
        md5.HashText(out, text, 32);
        return out;
    }
};

// The ANSI page is set to 1252 and the thread page to 936, so matching the 936 bytes shows that
// the thread's page decides the conversion.
TEST_F(Md5Text, DigestsTheBytesOfTheThreadsCodePage) {
    platform::SetAnsiCodePage(1252);
    platform::SetThreadCodePage(936);
    // "A中" in code page 936 is 41 D6 D0.
    EXPECT_EQ(HashText(u"A\u4E2D"), Hash("A\xD6\xD0", 32));
}

// Code page 1252 has no U+4E2D, which becomes "?". U+0100 becomes "A". U+00E9 exists in the page
// as byte E9.
TEST_F(Md5Text, MissingCharactersBecomeASimilarOneOrTheDefaultCharacter) {
    platform::SetAnsiCodePage(1252);
    EXPECT_EQ(HashText(u"\u4E2D"), Hash("?", 32));
    EXPECT_EQ(HashText(u"\u0100"), Hash("A", 32));  // the converter's best fit
    EXPECT_EQ(HashText(u"\u00E9"), Hash("\xE9", 32));
}

TEST_F(Md5Text, TextEndsAtItsFirstNul) {
    platform::SetAnsiCodePage(1252);
    // The u16string holds five units, but hashing stops at the NUL and covers only "ab".
    EXPECT_EQ(HashText(std::u16string(u"ab\0cd", 5)), Hash("ab", 32));
}

}  // namespace
