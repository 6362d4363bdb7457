/*
 * Tests the CRC-32 and CRC-64 update functions and their hexadecimal text form. The checks cover
 * known check values, the contents of the byte tables, text without leading zeros, empty input,
 * and a message fed in pieces matching one pass. A parameterised suite forces each CrcPath that
 * the processor supports and compares it with a bitwise reference over many lengths, offsets and
 * starting values. The reference shifts the reflected polynomial in one bit at a time. CRC-32
 * complements the register on entry and exit; CRC-64 does not.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "digest/Crc.h"
#include "digest/CrcPath.h"

namespace {

const uint8_t* Data(std::string_view s) {
    return reinterpret_cast<const uint8_t*>(s.data());
}

// Byte at a time through the global tables: the definition the fast paths
// must agree with.
// Bit by bit, straight from the reflected polynomials, so that the
// reference shares nothing with the tables or the folding code.
constexpr uint32_t kCrc32Polynomial = 0xEDB88320u;
constexpr uint64_t kCrc64Polynomial = 0xD800000000000000ull;

// Each byte is XORed into the low eight bits, then shifted out one bit at a time. The polynomial
// is XORed in whenever the bit shifted out was 1.
template <class T>
T ReflectedBits(const uint8_t* p, size_t n, T r, T polynomial) {
    for (size_t i = 0; i < n; ++i) {
        r ^= p[i];
        for (int bit = 0; bit < 8; ++bit) r = (r >> 1) ^ ((r & 1) ? polynomial : 0);
    }
    return r;
}

// Complementing on entry undoes the complement applied on exit, so passing an earlier result
// resumes that CRC. With no bytes, the result is ~~previous, which equals previous.
uint32_t ReferenceCrc32(const uint8_t* p, size_t n, uint32_t previous) {
    return ~ReflectedBits<uint32_t>(p, n, ~previous, kCrc32Polynomial);
}

// No complement on either side, so the register value is the CRC itself, and a start of 0 with no
// bytes gives 0.
uint64_t ReferenceCrc64(const uint8_t* p, size_t n, uint64_t previous) {
    return ReflectedBits<uint64_t>(p, n, previous, kCrc64Polynomial);
}

// Expected CRCs are given as uppercase hex without leading zeros. So "c" has the 7-digit
// "6B9DF6F", and the empty input has "0".
struct KnownCrc {
    const char* input;
    const char16_t* crc32;
    const char16_t* crc64;
};

// The catalogue's check values and single letters; the fox line was checked
// against zlib and a bitwise CRC-64.
const KnownCrc kKnownCrcs[] = {
    {"123456789", u"CBF43926", u"46A5A9388A5BEFFE"},
    {"a", u"E8B7BE43", u"5BB0000000000000"},
    {"abc", u"352441C2", u"58893BB000000000"},
    {"c", u"6B9DF6F", u"58D0000000000000"},
    {"", u"0", u"0"},
    {"The quick brown fox jumps over the lazy dog", u"414FA339", u"B10EB1B03E5A1D71"},
};

TEST(Crc, KnownValuesInTextForm) {
    for (const KnownCrc& known : kKnownCrcs) {
        SCOPED_TRACE(known.input);
        const std::string_view s = known.input;
        EXPECT_EQ(Crc32Text(Crc32Update(Data(s), static_cast<uint32_t>(s.size()), 0)), known.crc32);
        EXPECT_EQ(Crc64Text(Crc64Update(Data(s), s.size(), 0)), known.crc64);
        EXPECT_EQ(Crc32Text(ReferenceCrc32(Data(s), s.size(), 0)), known.crc32);
        EXPECT_EQ(Crc64Text(ReferenceCrc64(Data(s), s.size(), 0)), known.crc64);
    }
}

// The tables are built before they are read. Each entry must equal the CRC of that one byte from a
// zero register with no complement.
TEST(Crc, TablesHoldTheCrcOfEachByte) {
    BuildCrc32Table();
    BuildCrc64Table();
    for (unsigned b = 0; b < 256; ++b) {
        const auto byte = static_cast<uint8_t>(b);
        ASSERT_EQ(g_crc32Table[b], ReflectedBits<uint32_t>(&byte, 1, 0, kCrc32Polynomial)) << b;
        ASSERT_EQ(g_crc64Table[b], ReflectedBits<uint64_t>(&byte, 1, 0, kCrc64Polynomial)) << b;
    }
}

TEST(Crc, TextFormHasNoLeadingZeros) {
    EXPECT_EQ(Crc32Text(0), u"0");
    EXPECT_EQ(Crc32Text(0xF), u"F");
    EXPECT_EQ(Crc32Text(0xFFFFFFFF), u"FFFFFFFF");
    EXPECT_EQ(Crc64Text(0), u"0");
    EXPECT_EQ(Crc64Text(0x00000000ABCDEF01), u"ABCDEF01");
    EXPECT_EQ(Crc64Text(0xFFFFFFFFFFFFFFFF), u"FFFFFFFFFFFFFFFF");
}

// With length 0, the pointer may be null and the previous value comes back unchanged.
TEST(Crc, NoBytesReturnThePreviousValue) {
    EXPECT_EQ(Crc32Update(nullptr, 0, 0), 0u);
    EXPECT_EQ(Crc32Update(nullptr, 0, 0xCBF43926), 0xCBF43926u);
    EXPECT_EQ(Crc64Update(nullptr, 0, 0), 0u);
    EXPECT_EQ(Crc64Update(nullptr, 0, 0x46A5A9388A5BEFFE), 0x46A5A9388A5BEFFEu);
}

// The fixed seeds make every run cut the same message in the same places.
TEST(Crc, PiecesEqualOnePass) {
    std::mt19937 rng(5);
    std::vector<uint8_t> message(20000);
    for (auto& b : message) {
        b = static_cast<uint8_t>(rng());
    }
    const uint32_t whole32 = Crc32Update(message.data(), static_cast<uint32_t>(message.size()), 0);
    const uint64_t whole64 = Crc64Update(message.data(), message.size(), 0);
    for (int trial = 0; trial < 200; ++trial) {
        // The first trial is 1 byte, then 0 bytes, then the rest.
        std::vector<size_t> cuts = {1, 1};
        if (trial > 0) {
            cuts.clear();
            for (int i = 0; i < 6; ++i) {
                // The modulus is size + 1, so a cut can fall at 0 or at the very end. Sorting can
                // leave equal cuts next to each other, which produces empty pieces.
                cuts.push_back(rng() % (message.size() + 1));
            }
            std::sort(cuts.begin(), cuts.end());
        }
        cuts.push_back(message.size());
        uint32_t crc32 = 0;
        uint64_t crc64 = 0;
        size_t from = 0;
        for (size_t to : cuts) {
            crc32 = Crc32Update(message.data() + from, static_cast<uint32_t>(to - from), crc32);
            crc64 = Crc64Update(message.data() + from, to - from, crc64);
            from = to;
        }
        EXPECT_EQ(crc32, whole32) << trial;
        EXPECT_EQ(crc64, whole64) << trial;
    }
}

// Each implementation the library carries, forced, against the byte-at-a-time
// reference: every length across the short-input thresholds, then random
// lengths, offsets and starting values, and long inputs that take the
// multi-stream path more than once.
class CrcPathTest : public ::testing::TestWithParam<CrcPath> {
protected:
    // Paths that the processor cannot run are skipped rather than failed. Seed 6 fills a 5 MiB
    // buffer, which is big enough for the longest case, 4 MiB + 4093 bytes, at an offset of up to
    // 63.
    void SetUp() override {
        const auto available = AvailableCrcPaths();
        if (std::find(available.begin(), available.end(), GetParam()) == available.end()) {
            GTEST_SKIP() << CrcPathName(GetParam()) << " cannot run on this processor";
        }
        std::mt19937 rng(6);
        m_data.resize(5 << 20);
        for (auto& b : m_data) {
            b = static_cast<uint8_t>(rng());
        }
    }

    template <typename Check>
    void ForEachCase(Check check) {
        std::mt19937_64 rng(7);
        for (size_t n = 0; n <= 2200 && !HasFatalFailure(); ++n) {
            check(m_data.data() + n % 64, n, rng());
        }
        for (int trial = 0; trial < 2000 && !HasFatalFailure(); ++trial) {
            check(m_data.data() + rng() % 64, rng() % 20000, rng());
        }
        for (size_t n : {size_t(1) << 20, (size_t(4) << 20) + 4093}) {
            check(m_data.data() + rng() % 64, n, rng());
        }
    }

    std::vector<uint8_t> m_data;
};

TEST_P(CrcPathTest, Crc32MatchesReference) {
    ForEachCase([](const uint8_t* p, size_t n, uint64_t previous) {
        // CRC-32 takes only the low 32 bits of the random starting value.
        const auto prev = static_cast<uint32_t>(previous);
        ASSERT_EQ(Crc32UpdateOn(GetParam(), p, n, prev), ReferenceCrc32(p, n, prev))
            << "length " << n << ", offset " << (reinterpret_cast<uintptr_t>(p) % 64);
    });
}

TEST_P(CrcPathTest, Crc64MatchesReference) {
    ForEachCase([](const uint8_t* p, size_t n, uint64_t previous) {
        ASSERT_EQ(Crc64UpdateOn(GetParam(), p, n, previous), ReferenceCrc64(p, n, previous))
            << "length " << n << ", offset " << (reinterpret_cast<uintptr_t>(p) % 64);
    });
}

// The name generator makes each instance's test name show its path.
INSTANTIATE_TEST_SUITE_P(AllPaths, CrcPathTest,
                         ::testing::Values(CrcPath::Table, CrcPath::Clmul, CrcPath::Avx512Clmul),
                         [](const auto& info) { return std::string(CrcPathName(info.param)); });

}  // namespace
