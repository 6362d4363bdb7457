// The converter behind the code-page calls of CodePage.h: on Windows the
// system's own; elsewhere tables measured from it (ICU's for code pages
// that were not measured). Code pages here are real ones, never CP_ACP,
// CP_THREAD_ACP or UTF-8: UTF-8 is the program's own everywhere (Utf8.h),
// as Unicode defines it, where converters differ in how many U+FFFD they
// give for a broken sequence.
#pragma once

#include <string>
#include <string_view>

namespace platform::converter {

// The system's ANSI code page: GetACP on Windows, 0 where there is no
// such setting.
unsigned SystemCodePage();
// Whether the converter has a single- or double-byte table for the code page.
bool HasTable(unsigned codePage);
// Empty results for a code page without a table.
std::string Encode(unsigned codePage, std::u16string_view text);
std::u16string Decode(unsigned codePage, std::string_view bytes);

}  // namespace platform::converter
