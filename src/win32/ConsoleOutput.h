// Text for the person who started the program, where they can read it: a
// program with windows has no console of its own. On the console it was
// started from, in UTF-16; into a pipe or a file it was redirected to, as
// UTF-8 with the system's line ends; a message box when it has neither.
#pragma once

#include <string>

namespace win32 {

enum class StandardStream { Output, Error };

// Lines ended by "\n". `title` is the message box's.
void Report(StandardStream stream, const std::u16string& text, const std::u16string& title);
// Only where the stream already leads (a console, a pipe, a file); false
// when it leads nowhere.
bool WriteToStream(StandardStream stream, const std::u16string& text);

}  // namespace win32
