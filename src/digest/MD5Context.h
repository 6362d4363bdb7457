// The running state of one MD5 computation.
#pragma once

#include <cstdint>

struct MD5Context {
    uint32_t state[4];   // chaining values A, B, C, D
    uint32_t count[2];   // message length in bits modulo 2^64, low word first
    uint8_t buffer[64];  // input not yet compressed (less than one block)
};
