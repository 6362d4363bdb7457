// Counts the bytes that operator new hands out in this test program: those
// held now and the most held at once since the last Reset.
#pragma once

#include <cstddef>

namespace counting {

std::size_t Held();
std::size_t Peak();
// The peak starts again from what is held now.
void Reset();

}  // namespace counting
