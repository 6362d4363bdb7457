// The ANSI code page as a process setting, and conversions between UTF-16
// text and the bytes of a code page, with the system's rules for characters
// and bytes that a code page lacks (best fit with flags 0 included): on
// Windows through the system's own calls, elsewhere through tables measured
// from them. UTF-8 is the program's own strict codec everywhere.
#pragma once

#include <string>
#include <string_view>

namespace platform {

inline constexpr unsigned CP_ACP = 0;         // the system's ANSI code page
inline constexpr unsigned CP_THREAD_ACP = 3;  // the calling thread's ANSI code page
inline constexpr unsigned CP_UTF8 = 65001;

// The system ANSI code page; until set, the system's (GetACP on Windows,
// elsewhere the one of the process locale).
unsigned GetACP();
// The calling thread's ANSI code page; until set, the system one.
unsigned GetThreadACP();
// Sets the system ANSI code page and the calling thread's.
void SetAnsiCodePage(unsigned codePage);
void SetThreadCodePage(unsigned codePage);

// The ANSI code page the platform pairs with a locale name such as
// "zh_CN.UTF-8", "sr_RS@latin" or "pt-BR"; C, POSIX and unknown names give 1252.
unsigned CodePageFromLocale(std::string_view localeName);
// The same for the process locale (LC_ALL, else LC_CTYPE, else LANG).
unsigned CodePageFromEnvironment();

// A character the code page cannot represent becomes a similar one where
// the system has one (U+0100 'A' in 1252), else the default character '?',
// one for each UTF-16 unit. In UTF-8 a lone surrogate becomes U+FFFD.
// An unknown code page gives an empty result.
std::string WideCharToMultiByte(unsigned codePage, std::u16string_view text);
// A byte sequence the code page does not define becomes its default Unicode
// character; invalid UTF-8 becomes U+FFFD. An unknown code page gives an
// empty result.
std::u16string MultiByteToWideChar(unsigned codePage, std::string_view bytes);

// Whether the conversions above know this code page well enough for it to be
// the ANSI code page: UTF-8, or a single- or double-byte code page the
// converters have tables for that keeps the printable ASCII characters as
// they are (an ANSI code page always does; UTF-16 or EBCDIC never).
// CP_ACP and CP_THREAD_ACP only name another one.
bool IsCodePageKnown(unsigned codePage);

}  // namespace platform
