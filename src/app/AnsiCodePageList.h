// The Windows ANSI code pages the window offers to choose from, each with
// its name (the program's own text; the front ends translate it), in the
// order the menus list them. Shared by the Qt and the native front ends.
#pragma once

namespace app {

struct AnsiCodePageName {
    unsigned number;
    const char* name;  // UTF-8
};

inline constexpr AnsiCodePageName kAnsiCodePages[] = {
    {874, "泰文"},          {932, "日文 (Shift-JIS)"}, {936, "简体中文 (GBK)"}, {949, "韩文"},
    {950, "繁体中文 (Big5)"}, {1250, "中欧"},           {1251, "西里尔文"},      {1252, "西欧"},
    {1253, "希腊文"},        {1254, "土耳其文"},        {1255, "希伯来文"},      {1256, "阿拉伯文"},
    {1257, "波罗的海文"},    {1258, "越南文"},
};

}  // namespace app
