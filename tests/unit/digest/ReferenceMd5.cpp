/*
 * A plain MD5 written from RFC 1321 as a second opinion for tests. ReferenceMd5 pads the message
 * with 0x80 and zeros to 56 mod 64, then appends the bit length as 8 little-endian bytes. It runs
 * ReferenceMd5Compress over each 64-byte block from the standard starting state and writes the
 * four state words out little-endian. The compression recomputes its sine constants on each step
 * instead of reading a table.
 */
#include "ReferenceMd5.h"

#include <cmath>

namespace {

uint32_t RotateLeft(uint32_t x, int n) {
    // The shifts used here run from 4 to 23, so neither shift is ever 32.
    return (x << n) | (x >> (32 - n));
}

}  // namespace

void ReferenceMd5Compress(uint32_t state[4], const uint8_t block[64]) {
    static const int kShift[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};
    uint32_t m[16];
    for (int i = 0; i < 16; ++i) {
        // The sixteen message words are read little-endian, with byte 0 lowest.
        m[i] = uint32_t(block[4 * i]) | uint32_t(block[4 * i + 1]) << 8 | uint32_t(block[4 * i + 2]) << 16 |
               uint32_t(block[4 * i + 3]) << 24;
    }
    uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    for (int i = 0; i < 64; ++i) {
        // Steps 0 to 15, 16 to 31, 32 to 47 and 48 to 63 form the four rounds, each with its own
        // function, word order and shifts.
        const int round = i / 16;
        uint32_t f;
        int g;
        switch (round) {
        case 0:
            f = (b & c) | (~b & d);
            g = i;
            break;
        case 1:
            f = (b & d) | (c & ~d);
            g = (5 * i + 1) % 16;
            break;
        case 2:
            f = b ^ c ^ d;
            g = (3 * i + 5) % 16;
            break;
        default:
            f = c ^ (b | ~d);
            g = (7 * i) % 16;
            break;
        }
        // T[i] = floor(2^32 * |sin(i + 1)|), as the RFC defines it.
        const auto t = static_cast<uint32_t>(std::floor(4294967296.0 * std::fabs(std::sin(i + 1.0))));
        const uint32_t rotated = RotateLeft(a + f + t + m[g], kShift[round][i % 4]);
        // The four registers rotate one place each step, and only b takes the new value.
        a = d;
        d = c;
        c = b;
        b = b + rotated;
    }
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}

std::array<uint8_t, 16> ReferenceMd5(const std::vector<uint8_t>& message) {
    std::vector<uint8_t> padded = message;
    padded.push_back(0x80);
    // For a 55-byte message, 0x80 alone reaches 56. For a 56-byte message, 63 zeros follow,
    // reaching 120.
    while (padded.size() % 64 != 56) {
        padded.push_back(0);
    }
    // The length counts bits modulo 2^64, as the RFC asks.
    const uint64_t bits = uint64_t(message.size()) * 8;
    for (int i = 0; i < 8; ++i) {
        padded.push_back(static_cast<uint8_t>(bits >> (8 * i)));
    }
    uint32_t state[4] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
    for (size_t offset = 0; offset < padded.size(); offset += 64) {
        ReferenceMd5Compress(state, &padded[offset]);
    }
    std::array<uint8_t, 16> digest;
    for (int i = 0; i < 16; ++i) {
        // Each state word gives four digest bytes, lowest byte first.
        digest[i] = static_cast<uint8_t>(state[i / 4] >> (8 * (i % 4)));
    }
    return digest;
}
