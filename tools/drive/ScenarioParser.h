// Reads a scenario file into steps. The whole file is parsed before anything
// runs, so a malformed line stops the file before it changes anything.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Step.h"

namespace drive {

struct ParseError {
    int line;
    std::string why;
};

struct ParsedScenario {
    std::vector<Step> steps;
    std::vector<ParseError> errors;  // one per malformed line, in line order
};

// `source` is the file's bytes (UTF-8; a leading byte-order mark is allowed).
ParsedScenario ParseScenario(std::string_view source);

}  // namespace drive
