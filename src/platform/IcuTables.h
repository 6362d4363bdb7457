// Conversion tables for a code page that has no measured table, taken from
// ICU's copy of the platform's mappings. Not built on Windows, where the
// system converts.
#pragma once

#include <memory>

#include "platform/ConversionTables.h"

namespace platform {

// Null when ICU has no single- or double-byte converter of that number.
std::unique_ptr<ConversionTables> TablesFromIcu(unsigned codePage);

}  // namespace platform
