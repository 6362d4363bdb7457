// CRC by carry-less multiplication folding on x86-64. Each function carries
// its own target attribute so the library builds with the default flags;
// the callers only use them after checking the processor.
#if defined(__x86_64__)

#include <immintrin.h>

#include "digest/CrcEngine.h"

#define BW_TARGET_CLMUL __attribute__((target("pclmul")))
#define BW_TARGET_AVX512 __attribute__((target("avx512f,vpclmulqdq,pclmul")))

namespace crc_engine {
namespace {

BW_TARGET_CLMUL inline __m128i Constants128(FoldConstants k) {
    return _mm_set_epi64x(static_cast<long long>(k.high), static_cast<long long>(k.low));
}

BW_TARGET_CLMUL inline __m128i Fold128(__m128i x, __m128i k, __m128i next) {
    __m128i lo = _mm_clmulepi64_si128(x, k, 0x00);
    __m128i hi = _mm_clmulepi64_si128(x, k, 0x11);
    return _mm_xor_si128(_mm_xor_si128(lo, hi), next);
}

inline __m128i Load128(const uint8_t* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

// The CRC of the folded block from a zero register, then of the tail.
template <typename T>
T Finish(__m128i x, const uint8_t* p, size_t n) {
    uint8_t block[16];
    _mm_storeu_si128(reinterpret_cast<__m128i*>(block), x);
    return SliceUpdate<T>(SliceUpdate<T>(0, block, 16), p, n);
}

// Folds 16-byte blocks into x while at least 16 bytes remain.
template <typename T>
BW_TARGET_CLMUL T FoldTail128(__m128i x, const uint8_t* p, size_t n) {
    const __m128i k16 = Constants128(kFoldBy<T, 16>);
    for (; n >= 16; n -= 16, p += 16) {
        x = Fold128(x, k16, Load128(p));
    }
    return Finish<T>(x, p, n);
}

template <typename T>
BW_TARGET_CLMUL T ClmulUpdate(T r, const uint8_t* p, size_t n) {
    if (n < 64) {
        return SliceUpdate<T>(r, p, n);
    }
    const __m128i start = _mm_cvtsi64_si128(static_cast<long long>(r));
    if (n < 256) {
        __m128i x = _mm_xor_si128(Load128(p), start);
        return FoldTail128<T>(x, p + 16, n - 16);
    }
    // Eight independent chains hide the multiplier's latency.
    __m128i x[8];
#pragma GCC unroll 8
    for (int i = 0; i < 8; ++i) {
        x[i] = Load128(p + 16 * i);
    }
    x[0] = _mm_xor_si128(x[0], start);
    p += 128;
    n -= 128;
    const __m128i k128 = Constants128(kFoldBy<T, 128>);
    for (; n >= 128; n -= 128, p += 128) {
#pragma GCC unroll 8
        for (int i = 0; i < 8; ++i) {
            x[i] = Fold128(x[i], k128, Load128(p + 16 * i));
        }
    }
    const __m128i k16 = Constants128(kFoldBy<T, 16>);
    __m128i acc = x[0];
#pragma GCC unroll 8
    for (int i = 1; i < 8; ++i) {
        acc = Fold128(acc, k16, x[i]);
    }
    return FoldTail128<T>(acc, p, n);
}

BW_TARGET_AVX512 inline __m512i Constants512(FoldConstants k) {
    return _mm512_broadcast_i32x4(Constants128(k));
}

BW_TARGET_AVX512 inline __m512i Fold512(__m512i x, __m512i k, __m512i next) {
    __m512i lo = _mm512_clmulepi64_epi128(x, k, 0x00);
    __m512i hi = _mm512_clmulepi64_epi128(x, k, 0x11);
    return _mm512_ternarylogic_epi64(lo, hi, next, 0x96);  // lo ^ hi ^ next
}

BW_TARGET_AVX512 inline __m512i Load512(const uint8_t* p) {
    return _mm512_load_si512(p);
}

BW_TARGET_AVX512 inline __m512i Start512(uint64_t r) {
    return _mm512_zextsi128_si512(_mm_cvtsi64_si128(static_cast<long long>(r)));
}

// One sequential stream of reads leaves memory bandwidth unused (measured:
// six streams read about a fifth faster from memory than one). Large inputs
// therefore go in superblocks of six streams, each folded by its own chains;
// the streams are then folded onto each other.
constexpr int kStreams = 6;
constexpr int kStreamChains = 2;
constexpr size_t kStreamBytes = size_t(256) << 10;
constexpr size_t kSuperblock = kStreams * kStreamBytes;
constexpr int kChains512 = 8;
constexpr size_t kStride512 = 64 * kChains512;

// In the functions below, `acc` holds everything before p folded into the
// 64 bytes that end at p.

template <typename T>
BW_TARGET_AVX512 __m512i FoldSuperblock(__m512i acc, const uint8_t* p) {
    constexpr size_t kStride = 64 * kStreamChains;
    const __m512i k64 = Constants512(kFoldBy<T, 64>);
    const __m512i kChain = Constants512(kFoldBy<T, kStride>);
    const __m512i kStream = Constants512(kFoldBy<T, kStreamBytes>);
    __m512i x[kStreams][kStreamChains];
#pragma GCC unroll 6
    for (int s = 0; s < kStreams; ++s) {
#pragma GCC unroll 2
        for (int i = 0; i < kStreamChains; ++i) {
            x[s][i] = Load512(p + s * kStreamBytes + 64 * i);
        }
    }
    x[0][0] = Fold512(acc, k64, x[0][0]);
    for (size_t offset = kStride; offset < kStreamBytes; offset += kStride) {
#pragma GCC unroll 6
        for (int s = 0; s < kStreams; ++s) {
#pragma GCC unroll 2
            for (int i = 0; i < kStreamChains; ++i) {
                x[s][i] = Fold512(x[s][i], kChain, Load512(p + s * kStreamBytes + offset + 64 * i));
            }
        }
    }
    // Each stream's chains onto its last block, then each stream onto the next.
    __m512i streams[kStreams];
#pragma GCC unroll 6
    for (int s = 0; s < kStreams; ++s) {
        streams[s] = x[s][0];
#pragma GCC unroll 2
        for (int i = 1; i < kStreamChains; ++i) {
            streams[s] = Fold512(streams[s], k64, x[s][i]);
        }
    }
    acc = streams[0];
#pragma GCC unroll 6
    for (int s = 1; s < kStreams; ++s) {
        acc = Fold512(acc, kStream, streams[s]);
    }
    return acc;
}

template <typename T>
BW_TARGET_AVX512 T Avx512Update(T r, const uint8_t* p, size_t n) {
    if (n < 2 * kStride512) {
        return ClmulUpdate<T>(r, p, n);
    }
    // Aligned loads never straddle a cache line.
    const size_t head = (0 - reinterpret_cast<uintptr_t>(p)) & 63;
    r = SliceUpdate<T>(r, p, head);
    p += head;
    n -= head;

    // The register goes onto the first bytes of the data.
    __m512i acc = _mm512_xor_si512(Load512(p), Start512(r));
    p += 64;
    n -= 64;
    for (; n >= kSuperblock; n -= kSuperblock, p += kSuperblock) {
        acc = FoldSuperblock<T>(acc, p);
    }
    const __m512i k64 = Constants512(kFoldBy<T, 64>);
    if (n >= kStride512) {
        __m512i x[kChains512];
#pragma GCC unroll 8
        for (int i = 0; i < kChains512; ++i) {
            x[i] = Load512(p + 64 * i);
        }
        x[0] = Fold512(acc, k64, x[0]);
        p += kStride512;
        n -= kStride512;
        const __m512i kStride = Constants512(kFoldBy<T, kStride512>);
        for (; n >= kStride512; n -= kStride512, p += kStride512) {
#pragma GCC unroll 8
            for (int i = 0; i < kChains512; ++i) {
                x[i] = Fold512(x[i], kStride, Load512(p + 64 * i));
            }
        }
        acc = x[0];
#pragma GCC unroll 8
        for (int i = 1; i < kChains512; ++i) {
            acc = Fold512(acc, k64, x[i]);
        }
    }
    for (; n >= 64; n -= 64, p += 64) {
        acc = Fold512(acc, k64, Load512(p));
    }

    // The four lanes lie 64, 48, 32 and 16 bytes before p: fold the first
    // three onto the fourth.
    constexpr FoldConstants k48 = kFoldBy<T, 48>, k32 = kFoldBy<T, 32>, k16 = kFoldBy<T, 16>;
    const __m512i kLanes = _mm512_set_epi64(0, 0, static_cast<long long>(k16.high), static_cast<long long>(k16.low),
                                            static_cast<long long>(k32.high), static_cast<long long>(k32.low),
                                            static_cast<long long>(k48.high), static_cast<long long>(k48.low));
    const __m512i moved = _mm512_xor_si512(_mm512_clmulepi64_epi128(acc, kLanes, 0x00),
                                           _mm512_clmulepi64_epi128(acc, kLanes, 0x11));
    __m128i x128 = _mm512_extracti32x4_epi32(acc, 3);
    x128 = _mm_xor_si128(x128, _mm512_extracti32x4_epi32(moved, 0));
    x128 = _mm_xor_si128(x128, _mm512_extracti32x4_epi32(moved, 1));
    x128 = _mm_xor_si128(x128, _mm512_extracti32x4_epi32(moved, 2));
    return FoldTail128<T>(x128, p, n);
}

}  // namespace

bool CpuHasClmul() {
    __builtin_cpu_init();  // the answer may be wanted before the runtime's own constructors ran
    return __builtin_cpu_supports("pclmul");
}

bool CpuHasAvx512Clmul() {
    return CpuHasClmul() && __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("vpclmulqdq");
}

uint32_t Crc32Clmul(uint32_t r, const uint8_t* p, size_t n) {
    return ClmulUpdate<uint32_t>(r, p, n);
}

uint64_t Crc64Clmul(uint64_t r, const uint8_t* p, size_t n) {
    return ClmulUpdate<uint64_t>(r, p, n);
}

uint32_t Crc32Avx512(uint32_t r, const uint8_t* p, size_t n) {
    return Avx512Update<uint32_t>(r, p, n);
}

uint64_t Crc64Avx512(uint64_t r, const uint8_t* p, size_t n) {
    return Avx512Update<uint64_t>(r, p, n);
}

}  // namespace crc_engine

#endif
