// Shared pieces of the CRC implementations: the widths' parameters, the
// slicing tables, the portable loop and the folding constants.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace crc_engine {

// Both CRCs are reflected: the first bit of the message is the least
// significant bit of its first byte, and the register shifts right.
template <typename T>
struct Width;

template <>
struct Width<uint32_t> {
    static constexpr int kBits = 32;
    static constexpr uint32_t kReflectedPoly = 0xEDB88320;
};

template <>
struct Width<uint64_t> {
    static constexpr int kBits = 64;
    static constexpr uint64_t kReflectedPoly = 0xD800000000000000;
};

constexpr uint64_t Reflect64(uint64_t v) {
    uint64_t r = 0;
    for (int i = 0; i < 64; ++i) {
        r |= ((v >> i) & 1) << (63 - i);
    }
    return r;
}

// The remainder for one byte value: eight shifts of the reflected register.
template <typename T>
constexpr T TableEntry(unsigned byte) {
    T r = byte;
    for (int bit = 0; bit < 8; ++bit) {
        r = (r & 1) ? (r >> 1) ^ Width<T>::kReflectedPoly : r >> 1;
    }
    return r;
}

// t[0] is the byte-at-a-time table; t[k][b] is the CRC, from a zero register,
// of byte b followed by k zero bytes, which slicing-by-16 needs.
template <typename T>
struct SliceTables {
    std::array<std::array<T, 256>, 16> t{};
};

template <typename T>
constexpr SliceTables<T> MakeSliceTables() {
    SliceTables<T> s;
    for (unsigned i = 0; i < 256; ++i) {
        s.t[0][i] = TableEntry<T>(i);
    }
    for (int k = 1; k < 16; ++k) {
        for (unsigned i = 0; i < 256; ++i) {
            T prev = s.t[k - 1][i];
            s.t[k][i] = (prev >> 8) ^ s.t[0][prev & 0xFF];
        }
    }
    return s;
}

template <typename T>
inline constexpr SliceTables<T> kSlice = MakeSliceTables<T>();

inline uint64_t LoadLe64(const uint8_t* p) {
    uint64_t v = 0;
    for (int i = 7; i >= 0; --i) {
        v = v << 8 | p[i];
    }
    return v;
}

// Advances the raw register (no inversions) over n bytes.
template <typename T>
T SliceUpdate(T r, const uint8_t* p, size_t n) {
    const auto& t = kSlice<T>.t;
    for (; n >= 16; n -= 16, p += 16) {
        // The register lines up with the first bytes of the block.
        uint64_t lo = LoadLe64(p) ^ r;
        uint64_t hi = LoadLe64(p + 8);
        r = t[15][lo & 0xFF] ^ t[14][(lo >> 8) & 0xFF] ^ t[13][(lo >> 16) & 0xFF] ^
            t[12][(lo >> 24) & 0xFF] ^ t[11][(lo >> 32) & 0xFF] ^ t[10][(lo >> 40) & 0xFF] ^
            t[9][(lo >> 48) & 0xFF] ^ t[8][lo >> 56] ^ t[7][hi & 0xFF] ^ t[6][(hi >> 8) & 0xFF] ^
            t[5][(hi >> 16) & 0xFF] ^ t[4][(hi >> 24) & 0xFF] ^ t[3][(hi >> 32) & 0xFF] ^
            t[2][(hi >> 40) & 0xFF] ^ t[1][(hi >> 48) & 0xFF] ^ t[0][hi >> 56];
    }
    for (; n > 0; --n, ++p) {
        r = (r >> 8) ^ t[0][(r ^ *p) & 0xFF];
    }
    return r;
}

// Folding constants for carry-less multiplication.
//
// Let P be the polynomial in normal form (degree n = 32 or 64). A CRC register
// r after a message M (with the start value already XORed into its first n
// bits) is M * x^n mod P, so any part of M may be replaced by a congruent
// value of the same weight. Loaded little-endian, 16 message bytes are a
// 128-bit value X whose bit i is the coefficient of x^(127-i): the low
// quadword holds A, the high quadword B, and X = A*x^64 + B.
//
// Moving X forward by D bits (to XOR it into the block D bits later) needs
// X*x^D = A*x^(64+D) + B*x^D (mod P). A carry-less product of two such
// reflected quadwords a and k is the reflected 128-bit value of A*K*x, so
//   clmul(a, k_low)  with K_low  = x^(D+63) mod P gives A*x^(64+D),
//   clmul(b, k_high) with K_high = x^(D-1)  mod P gives B*x^D,
// each below degree 128, and their XOR is the folded block. Both constants
// are computed below, then bit-reversed into the quadword order.
//
// Once everything is folded into one 128-bit X, its CRC from a zero register
// is X*x^n mod P, the result; the tables compute that from X's 16 bytes.

// Polynomials below degree n, in normal form (bit i is the coefficient of
// x^i), multiplied modulo P.
template <typename T>
constexpr uint64_t MulModP(uint64_t a, uint64_t b) {
    constexpr int n = Width<T>::kBits;
    // P without its x^n term.
    constexpr uint64_t low = Reflect64(Width<T>::kReflectedPoly) >> (64 - n);
    constexpr uint64_t top = uint64_t(1) << (n - 1);
    constexpr uint64_t mask = n == 64 ? ~uint64_t(0) : (uint64_t(1) << n) - 1;
    uint64_t r = 0;
    for (int i = n - 1; i >= 0; --i) {
        // r = r * x + b_i * a
        const bool carry = (r & top) != 0;
        r = (r << 1) & mask;
        if (carry) {
            r ^= low;
        }
        if ((b >> i) & 1) {
            r ^= a;
        }
    }
    return r;
}

template <typename T>
constexpr uint64_t XPowModP(uint64_t k) {
    uint64_t result = 1;
    uint64_t power = 2;  // x
    for (; k != 0; k >>= 1) {
        if (k & 1) {
            result = MulModP<T>(result, power);
        }
        power = MulModP<T>(power, power);
    }
    return result;
}

struct FoldConstants {
    uint64_t low;   // multiplies the low quadword (the earlier message bits)
    uint64_t high;  // multiplies the high quadword
};

// A variable template, so that the constants are always computed while compiling.
template <typename T, size_t Bytes>
inline constexpr FoldConstants kFoldBy = {Reflect64(XPowModP<T>(8 * uint64_t(Bytes) + 63)),
                                          Reflect64(XPowModP<T>(8 * uint64_t(Bytes) - 1))};

#if defined(__x86_64__)
bool CpuHasClmul();
bool CpuHasAvx512Clmul();
uint32_t Crc32Clmul(uint32_t r, const uint8_t* p, size_t n);
uint64_t Crc64Clmul(uint64_t r, const uint8_t* p, size_t n);
uint32_t Crc32Avx512(uint32_t r, const uint8_t* p, size_t n);
uint64_t Crc64Avx512(uint64_t r, const uint8_t* p, size_t n);
#endif

}  // namespace crc_engine
