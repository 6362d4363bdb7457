// Turns fuzzer bytes into a scenario: a code page, then a sequence of a
// person's actions and set-up words, written in the scenario format so that
// a failing input reads (and can be kept) as a scenario file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

// The code pages an input may choose.
const std::vector<unsigned>& CodePages();

// The control numbers actions may name: every control of the main dialog.
std::string ActionScript(const uint8_t* data, std::size_t size, const std::vector<int>& controls);

}  // namespace fuzz
