// A plain MD5 written straight from RFC 1321, slow and readable, used to
// check the engine on data no table of known values covers.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

std::array<uint8_t, 16> ReferenceMd5(const std::vector<uint8_t>& message);

// The compression function alone, on a state of four words.
void ReferenceMd5Compress(uint32_t state[4], const uint8_t block[64]);
