#include "digest/CrcCombine.h"

#include "digest/CrcEngine.h"

namespace {

using namespace crc_engine;

// Both CRCs are linear in the message once the start value is in (the
// inversions of CRC-32 cancel out), so the CRC of A then B is the CRC of A
// moved past |B| zero bytes, that is times x^(8|B|) mod P, plus the CRC of B.
template <typename T>
T Combine(T crcA, T crcB, uint64_t lengthB) {
    constexpr int shift = 64 - Width<T>::kBits;
    const uint64_t a = Reflect64(crcA) >> shift;  // normal form
    const uint64_t moved = MulModP<T>(a, XPowModP<T>(8 * lengthB));
    return static_cast<T>(Reflect64(moved) >> shift) ^ crcB;
}

}  // namespace

uint32_t Crc32Combine(uint32_t crcA, uint32_t crcB, uint64_t lengthB) { return Combine(crcA, crcB, lengthB); }

uint64_t Crc64Combine(uint64_t crcA, uint64_t crcB, uint64_t lengthB) { return Combine(crcA, crcB, lengthB); }
