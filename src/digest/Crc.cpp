/*
 * Computes CRC-32 and CRC-64 through the fastest implementation the processor can run, and renders
 * CRCs as hexadecimal text. PathAvailable decides which paths run here, PathFunction maps a path
 * to its update function with Table as the fallback, and BestFunction caches one function per
 * width on first use.
 */
#include "digest/Crc.h"

#include <mutex>

#include "digest/CrcEngine.h"
#include "digest/CrcPath.h"

using crc_engine::SliceUpdate;

uint32_t g_crc32Table[256];
uint64_t g_crc64Table[256];

namespace {

template <typename T>
void BuildTable(T (&table)[256]) {
    for (unsigned i = 0; i < 256; ++i) {
        table[i] = crc_engine::TableEntry<T>(i);
    }
}

// Table needs no processor feature. The carry-less paths exist only in x86-64 builds; elsewhere
// they reach the default and report false.
bool PathAvailable(CrcPath path) {
    switch (path) {
    case CrcPath::Table:
        return true;
#if defined(__x86_64__)
    case CrcPath::Clmul:
        return crc_engine::CpuHasClmul();
    case CrcPath::Avx512Clmul:
        return crc_engine::CpuHasAvx512Clmul();
#endif
    default:
        return false;
    }
}

template <typename T>
using UpdateFn = T (*)(T, const uint8_t*, size_t);

template <typename T>
struct PathFunctions;

template <>
struct PathFunctions<uint32_t> {
#if defined(__x86_64__)
    static constexpr UpdateFn<uint32_t> kClmul = crc_engine::Crc32Clmul;
    static constexpr UpdateFn<uint32_t> kAvx512 = crc_engine::Crc32Avx512;
#endif
};

template <>
struct PathFunctions<uint64_t> {
#if defined(__x86_64__)
    static constexpr UpdateFn<uint64_t> kClmul = crc_engine::Crc64Clmul;
    static constexpr UpdateFn<uint64_t> kAvx512 = crc_engine::Crc64Avx512;
#endif
};

template <typename T>
UpdateFn<T> PathFunction(CrcPath path) {
    if (!PathAvailable(path)) {
        path = CrcPath::Table;
    }
    switch (path) {
#if defined(__x86_64__)
    case CrcPath::Clmul:
        return PathFunctions<T>::kClmul;
    case CrcPath::Avx512Clmul:
        return PathFunctions<T>::kAvx512;
#endif
    default:
        return SliceUpdate<T>;
    }
}

template <typename T>
UpdateFn<T> BestFunction() {
    // Set once per width, even under concurrent first calls. Table is always listed, so back() has
    // an element.
    static const UpdateFn<T> best = PathFunction<T>(AvailableCrcPaths().back());
    return best;
}

std::u16string HexText(uint64_t value) {
    static constexpr char16_t kHex[] = u"0123456789ABCDEF";
    char16_t digits[16];
    int count = 0;
    // At least one digit is emitted, so 0 gives "0". Digits come out lowest first: 0x1A stores 'A'
    // then '1', and the loop below reverses them into "1A".
    do {
        digits[count++] = kHex[value & 0xF];
        value >>= 4;
    } while (value != 0);
    std::u16string text;
    text.reserve(count);
    while (count > 0) {
        text.push_back(digits[--count]);
    }
    return text;
}

}  // namespace

void BuildCrc32Table() {
    static std::once_flag once;
    std::call_once(once, [] { BuildTable(g_crc32Table); });
}

void BuildCrc64Table() {
    static std::once_flag once;
    std::call_once(once, [] { BuildTable(g_crc64Table); });
}

uint32_t Crc32Update(const uint8_t* bytes, uint32_t length, uint32_t previous) {
    // The register is inverted on entry and exit. A previous of 0 starts the register at
    // 0xFFFFFFFF, and a returned CRC passed back as previous continues over more data.
    return ~BestFunction<uint32_t>()(~previous, bytes, length);
}

uint64_t Crc64Update(const uint8_t* bytes, uint64_t length, uint64_t previous) {
    // CRC-64 is neither preset nor inverted, so previous is the raw register.
    return BestFunction<uint64_t>()(previous, bytes, length);
}

std::u16string Crc32Text(uint32_t crc) {
    return HexText(crc);
}

std::u16string Crc64Text(uint64_t crc) {
    return HexText(crc);
}

const char* CrcPathName(CrcPath path) {
    switch (path) {
    case CrcPath::Table:
        return "Table";
    case CrcPath::Clmul:
        return "Clmul";
    case CrcPath::Avx512Clmul:
        return "Avx512Clmul";
    }
    // Reached only by a value outside the three enumerators.
    return "?";
}

std::vector<CrcPath> AvailableCrcPaths() {
    std::vector<CrcPath> paths;
    for (CrcPath path : {CrcPath::Table, CrcPath::Clmul, CrcPath::Avx512Clmul}) {
        if (PathAvailable(path)) {
            paths.push_back(path);
        }
    }
    return paths;
}

uint32_t Crc32UpdateOn(CrcPath path, const uint8_t* bytes, size_t length, uint32_t previous) {
    return ~PathFunction<uint32_t>(path)(~previous, bytes, length);
}

uint64_t Crc64UpdateOn(CrcPath path, const uint8_t* bytes, size_t length, uint64_t previous) {
    return PathFunction<uint64_t>(path)(previous, bytes, length);
}
