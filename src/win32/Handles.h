// The system's handle types, declared as its headers declare them, for
// headers that must not pull in those headers (see SystemHeaders.h).
#pragma once

#include <cstdint>

struct HWND__;
struct HFONT__;
struct HBRUSH__;
struct HMENU__;
typedef HWND__* HWND;
typedef HFONT__* HFONT;
typedef HBRUSH__* HBRUSH;
typedef HMENU__* HMENU;
