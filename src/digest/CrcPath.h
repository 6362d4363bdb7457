// The CRC implementations one machine may run, so that tests and benchmarks
// can exercise each of them; Crc32Update and Crc64Update pick the fastest.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

enum class CrcPath {
    Table,        // slicing-by-16, portable C++
    Clmul,        // 128-bit carry-less multiplication folding (PCLMULQDQ)
    Avx512Clmul,  // 512-bit folding (VPCLMULQDQ with AVX-512)
};

const char* CrcPathName(CrcPath path);

// The paths this processor can run, slowest first; the last is the one used.
std::vector<CrcPath> AvailableCrcPaths();

// Run one path. A path the processor cannot run falls back to Table.
uint32_t Crc32UpdateOn(CrcPath path, const uint8_t* bytes, size_t length, uint32_t previous);
uint64_t Crc64UpdateOn(CrcPath path, const uint8_t* bytes, size_t length, uint64_t previous);
