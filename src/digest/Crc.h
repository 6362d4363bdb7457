// The CRC-32 (zlib, PKZIP, Ethernet) and the reflected ISO 3309 CRC-64 that
// starts from zero and is not inverted at the end.
#pragma once

#include <cstdint>
#include <string>

extern uint32_t g_crc32Table[256];
extern uint64_t g_crc64Table[256];

// Fill the byte-at-a-time tables. Their contents never change, so only the
// first call does any work; Crc32Update and Crc64Update do not need them.
void BuildCrc32Table();
void BuildCrc64Table();

// The CRC of the earlier data (`previous`, 0 for none) followed by `bytes`.
uint32_t Crc32Update(const uint8_t* bytes, uint32_t length, uint32_t previous);
uint64_t Crc64Update(const uint8_t* bytes, uint64_t length, uint64_t previous);

// The text form of a CRC: uppercase hexadecimal, no prefix, no leading zeros.
std::u16string Crc32Text(uint32_t crc);
std::u16string Crc64Text(uint64_t crc);
