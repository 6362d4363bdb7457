// The ANSI code page the person chose in the window: the Windows ANSI code
// pages offered, each with its name, and the choice kept between runs.
#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace qtfront {

struct AnsiCodePage {
    unsigned number;
    const char* name;  // the program's own (Chinese) text; UiText translates it
};

// 874, 932, 936, 949, 950 and 1250 to 1258, in that order.
const std::vector<AnsiCodePage>& AnsiCodePages();
// "936 简体中文 (GBK)" in the window's language; a page not offered shows
// its number only.
QString CodePageTitle(unsigned codePage);

// The choice of an earlier run; nothing when none was made or it is not a
// code page the converters know.
std::optional<unsigned> SavedAnsiCodePage();
void SaveAnsiCodePage(unsigned codePage);

}  // namespace qtfront
