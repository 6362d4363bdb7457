// Joining CRCs of consecutive pieces of data computed apart, so that pieces
// can be digested in any order or in parallel: the CRC of A followed by B is
// CrcNCombine(CRC of A, CRC of B, length of B).
#pragma once

#include <cstdint>

uint32_t Crc32Combine(uint32_t crcA, uint32_t crcB, uint64_t lengthB);
uint64_t Crc64Combine(uint64_t crcA, uint64_t crcB, uint64_t lengthB);
