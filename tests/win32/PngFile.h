// A picture written as a PNG file (uncompressed), for a person to look at.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace looktest {

// `rgb`: rows top to bottom, three bytes a pixel.
bool WritePng(const std::wstring& path, int width, int height, const std::vector<uint8_t>& rgb);

}  // namespace looktest
