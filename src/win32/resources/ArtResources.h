// The numbers of the program's pictures in bitwright.exe, for the resource
// script and the code alike. The backgrounds are PNG data (RCDATA) under
// their bitmap numbers (135 to 150), decoded when shown.
#pragma once

// The icon group: the program's icon, the first of the executable.
#define BW_ICON_PROGRAM 128

// The ASCII chart (bitmap 154), at one and two device pixels a pixel, with
// its headings in Chinese and in English.
#define BW_CHART_ZH 154
#define BW_CHART_ZH_2X 1540
#define BW_CHART_EN 1541
#define BW_CHART_EN_2X 1542
