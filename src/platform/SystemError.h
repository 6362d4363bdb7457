// The system's own words for an error number of its file calls.
#pragma once

#include <string>

namespace platform {

// What the system says about `error` (GetLastError's number on Windows,
// errno elsewhere), in the language the system speaks to the person, with
// no line break at its end. The C++ library's category is not used on
// Windows: there it reads a Windows number as an errno (a sharing
// violation, 32, as "Broken pipe").
std::u16string SystemErrorText(int error);

}  // namespace platform
