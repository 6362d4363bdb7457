/*
 * Declares the program's three windows as control tables and answers its resource queries from
 * values written into the code. Each Build function in the anonymous namespace fills a
 * DialogTemplate. Its public accessor keeps the result in a function-local static, so the first
 * call builds it and every later call gets the same object. kBitCellIds maps each bit number to
 * its cell control, and kBackgroundBitmaps lists the pictures the main dialog can set as its
 * background. BitmapResourceSize and LoadStringResource give sizes and strings by resource number,
 * with a zero size or an empty string for any number they do not match.
 */
#include "dialog/Resources.h"

#include "dialog/Resource.h"
#include "platform/WinTypes.h"

using platform::ControlKind;
using platform::DialogTemplate;
using namespace platform;  // the style names

namespace {

// Each control row gives its number, kind, caption, x, y, width and height, then its style flags;
// the first flag is cast to uint32_t so the rest combine by |. Rows numbered -1 are unnamed frames
// that neither kMessageMap nor DoDataExchange refers to. The bit cells are 10 by 12, laid out in
// blocks of four: cells 10 apart and blocks 15 apart, as in x 6, 16, 26, 36, then 51, so a row of
// 32 spans x 6 to 357.
DialogTemplate BuildMainTemplate() {
    // The window is 363 by 261. The lower cell row sits at y 46 below its labels at y 34, and the
    // upper row sits at y 18 below labels at y 4. The labels carry no kTabStop, so Tab runs
    // through the cells only. Template order puts the help button first, then the lower row, the
    // hex box, its group and the decimal box before the upper row. Tab from bit 0's cell therefore
    // reaches the hex box, then the decimal box, then bit 63's cell. The hex boxes carry
    // kLowerCase, the Unicode, ANSI, UTF-8, MD5 and CRC boxes carry kUpperCase, and the text box
    // carries neither.
    DialogTemplate t{IDD_BITWRIGHT_DIALOG, u"Bitwright  v1.8.3.1", 363, 261, u"MS Shell Dlg", 9, {}, true};
    // Template order is the tab order and decides the radio groups.
    t.controls = {
        {IDC_HELP_BUTTON, ControlKind::DefPushButton, u"Help", 311, 63, 21, 13, uint32_t(kTabStop) | kCentred},
        {1000, ControlKind::Edit, u"", 6, 46, 10, 12, uint32_t(kCentred) | kAutoHScroll | kBorder | kTabStop | kDigitsOnly},
        {1001, ControlKind::Edit, u"", 16, 46, 10, 12, uint32_t(kCentred) | kAutoHScroll | kBorder | kTabStop | kDigitsOnly},
        {1002, ControlKind::Edit, u"", 26, 46, 10, 12, uint32_t(kCentred) | kAutoHScroll | kBorder | kTabStop | kDigitsOnly},
        {1003, ControlKind::Edit, u"", 36, 46, 10, 12, uint32_t(kCentred) | kAutoHScroll | kBorder | kTabStop | kDigitsOnly},
        {1143, ControlKind::Static, u"31", 6, 34, 10, 12, uint32_t(kCentred) | kVCentred | kGroupStart},
        {1142, ControlKind::Static, u"30", 16, 34, 10, 12, uint32_t(kCentred) | kVCentred | kGroupStart},
        {1141, ControlKind::Static, u"29", 27, 34, 10, 12, uint32_t(kCentred) | kVCentred | kGroupStart},
        {1140, ControlKind::Static, u"28", 36, 34, 10, 12, uint32_t(kCentred) | kVCentred | kGroupStart},
        {1004, ControlKind::Edit, u"", 51, 46, 10, 12, uint32_t(kCentred) | kAutoHScroll | kBorder | kTabStop | kDigitsOnly},
        {1005, ControlKind::Edit, u"", 61, 46, 10, 12, uint32_t(kCentred) | kAutoHScroll | kBorder | kTabStop | kDigitsOnly},
        {1006, ControlKind::Edit, u"", 71, 46, 10, 12, uint32_t(kCentred) | kAutoHScroll | kBorder | kTabStop | kDigitsOnly},
        {1007, ControlKind::Edit, u"", 81, 46, 10, 12, uint32_t(kCentred) | kAutoHScroll | kBorder | kTabStop | kDigitsOnly},
        {1139, ControlKind::Static, u"27", 51, 34, 10, 12, uint32_t(kCentred) | kVCentred | kGroupStart},
        {1138, ControlKind::Static, u"26", 60, 34, 10, 12, uint32_t(kCentred) | kVCentred | kGroupStart},
        {1137, ControlKind::Static, u"25", 71, 34, 10, 12, uint32_t(kCentred) | kVCentred | kGroupStart},
        {1136, ControlKind::Static, u"24", 80, 34, 10, 12, uint32_t(kCentred) | kVCentred | kGroupStart},
        {1008, ControlKind::Edit, u"", 96, 46, 10, 12, uint32_t(kCentred) | kAutoHScroll | kBorder | kTabStop | kDigitsOnly},
        {1009, ControlKind::Edit, u"", 106, 46, 10, 12, uint32_t(kCentred) | kAutoHScroll | kBorder | kTabStop | kDigitsOnly},
        {1010, ControlKind::Edit, u"", 116, 46, 10, 12, uint32_t(kCentred) | kAutoHScroll | kBorder | kTabStop | kDigitsOnly},
        {1011, ControlKind::Edit, u"", 126, 46, 10, 12, uint32_t(kCentred) | kAutoHScroll | kBorder | kTabStop | kDigitsOnly},
        {1135, ControlKind::Static, u"23", 95, 34, 10, 12, uint32_t(kCentred) | kVCentred | kGroupStart},
        {1134, ControlKind::Static, u"22", 105, 34, 10, 12, uint32_t(kCentred) | kVCentred | kGroupStart},
        {1133, ControlKind::Static, u"21", 115, 34, 10, 12, uint32_t(kCentred) | kVCentred | kGroupStart},
        {1132, ControlKind::Static, u"20", 125, 34, 10, 12, uint32_t(kCentred) | kVCentred | kGroupStart},
        {1012, ControlKind::Edit, u"", 141, 46, 10, 12, uint32_t(kCentred) | kAutoHScroll | kBorder | kTabStop | kDigitsOnly},
        {1013, ControlKind::Edit, u"", 151, 46, 10, 12, uint32_t(kCentred) | kAutoHScroll | kBorder | kTabStop | kDigitsOnly},
        {1014, ControlKind::Edit, u"", 161, 46, 10, 12, uint32_t(kCentred) | kAutoHScroll | kBorder | kTabStop | kDigitsOnly},
        {1015, ControlKind::Edit, u"", 171, 46, 10, 12, uint32_t(kCentred) | kAutoHScroll | kBorder | kTabStop | kDigitsOnly},
        {1131, ControlKind::Static, u"19", 140, 34, 10, 12, uint32_t(kCentred) | kVCentred | kGroupStart},
        {1130, ControlKind::Static, u"18", 150, 34, 10, 12, uint32_t(kCentred) | kVCentred | kGroupStart},
        {1129, ControlKind::Static, u"17", 160, 34, 10, 12, uint32_t(kCentred) | kVCentred | kGroupStart},
        {1128, ControlKind::Static, u"16", 170, 34, 10, 12, uint32_t(kCentred) | kVCentred | kGroupStart},
        {1016, ControlKind::Edit, u"", 185, 46, 10, 12, uint32_t(kCentred) | kAutoHScroll | kBorder | kTabStop | kDigitsOnly},
        {1017, ControlKind::Edit, u"", 195, 46, 10, 12, uint32_t(kCentred) | kAutoHScroll | kBorder | kTabStop | kDigitsOnly},
        {1018, ControlKind::Edit, u"", 205, 46, 10, 12, uint32_t(kCentred) | kAutoHScroll | kBorder | kTabStop | kDigitsOnly},
        {1019, ControlKind::Edit, u"", 215, 46, 10, 12, uint32_t(kCentred) | kAutoHScroll | kBorder | kTabStop | kDigitsOnly},
        {1127, ControlKind::Static, u"15", 185, 34, 10, 12, uint32_t(kCentred) | kVCentred | kGroupStart},
        {1126, ControlKind::Static, u"14", 195, 34, 10, 12, uint32_t(kCentred) | kVCentred | kGroupStart},
        {1125, ControlKind::Static, u"13", 205, 34, 10, 12, uint32_t(kCentred) | kVCentred | kGroupStart},
        {1124, ControlKind::Static, u"12", 216, 34, 10, 12, uint32_t(kCentred) | kVCentred | kGroupStart},
        {1020, ControlKind::Edit, u"", 229, 46, 10, 12, uint32_t(kCentred) | kAutoHScroll | kBorder | kTabStop | kDigitsOnly},
        {1021, ControlKind::Edit, u"", 239, 46, 10, 12, uint32_t(kCentred) | kAutoHScroll | kBorder | kTabStop | kDigitsOnly},
        {1022, ControlKind::Edit, u"", 249, 46, 10, 12, uint32_t(kCentred) | kAutoHScroll | kBorder | kTabStop | kDigitsOnly},
        {1023, ControlKind::Edit, u"", 259, 46, 10, 12, uint32_t(kCentred) | kAutoHScroll | kBorder | kTabStop | kDigitsOnly},
        {1123, ControlKind::Static, u"11", 229, 34, 10, 12, uint32_t(kCentred) | kVCentred | kGroupStart},
        {1122, ControlKind::Static, u"10", 240, 34, 10, 12, uint32_t(kCentred) | kVCentred | kGroupStart},
        {1121, ControlKind::Static, u"9", 250, 34, 10, 12, uint32_t(kCentred) | kVCentred | kGroupStart},
        {1120, ControlKind::Static, u"8", 260, 34, 10, 12, uint32_t(kCentred) | kVCentred | kGroupStart},
        {1024, ControlKind::Edit, u"", 273, 46, 10, 12, uint32_t(kCentred) | kAutoHScroll | kBorder | kTabStop | kDigitsOnly},
        {1025, ControlKind::Edit, u"", 283, 46, 10, 12, uint32_t(kCentred) | kAutoHScroll | kBorder | kTabStop | kDigitsOnly},
        {1026, ControlKind::Edit, u"", 293, 46, 10, 12, uint32_t(kCentred) | kAutoHScroll | kBorder | kTabStop | kDigitsOnly},
        {1027, ControlKind::Edit, u"", 303, 46, 10, 12, uint32_t(kCentred) | kAutoHScroll | kBorder | kTabStop | kDigitsOnly},
        {1119, ControlKind::Static, u"7", 273, 34, 10, 12, uint32_t(kCentred) | kVCentred | kGroupStart},
        {1118, ControlKind::Static, u"6", 283, 34, 10, 12, uint32_t(kCentred) | kVCentred | kGroupStart},
        {1117, ControlKind::Static, u"5", 294, 34, 10, 12, uint32_t(kCentred) | kVCentred | kGroupStart},
        {1116, ControlKind::Static, u"4", 304, 34, 10, 12, uint32_t(kCentred) | kVCentred | kGroupStart},
        {1028, ControlKind::Edit, u"", 317, 46, 10, 12, uint32_t(kCentred) | kAutoHScroll | kBorder | kTabStop | kDigitsOnly},
        {1029, ControlKind::Edit, u"", 327, 46, 10, 12, uint32_t(kCentred) | kAutoHScroll | kBorder | kTabStop | kDigitsOnly},
        {1030, ControlKind::Edit, u"", 337, 46, 10, 12, uint32_t(kCentred) | kAutoHScroll | kBorder | kTabStop | kDigitsOnly},
        {1031, ControlKind::Edit, u"", 347, 46, 10, 12, uint32_t(kCentred) | kAutoHScroll | kBorder | kTabStop | kDigitsOnly},
        {1115, ControlKind::Static, u"3", 317, 34, 10, 12, uint32_t(kCentred) | kVCentred | kGroupStart},
        {1114, ControlKind::Static, u"2", 327, 34, 10, 12, uint32_t(kCentred) | kVCentred | kGroupStart},
        {1113, ControlKind::Static, u"1", 337, 34, 10, 12, uint32_t(kCentred) | kVCentred | kGroupStart},
        {1112, ControlKind::Static, u"0", 347, 34, 10, 12, uint32_t(kCentred) | kVCentred | kGroupStart},
        {IDC_HEX, ControlKind::Edit, u"", 9, 91, 78, 12, uint32_t(kBorder) | kTabStop | kLowerCase | kAutoHScroll | kWantReturn | kTransparent},
        {IDC_BASE_GROUP, ControlKind::GroupBox, u" 进   制   转   换 ", 6, 79, 84, 45, uint32_t(kCentred)},
        {IDC_DEC, ControlKind::Edit, u"", 9, 106, 78, 12, uint32_t(kBorder) | kTabStop | kAutoHScroll | kWantReturn | kDigitsOnly},
        {1037, ControlKind::Edit, u"", 6, 18, 10, 12, uint32_t(kCentred) | kAutoHScroll | kBorder | kTabStop | kDigitsOnly | kTransparent},
        {1039, ControlKind::Edit, u"", 16, 18, 10, 12, uint32_t(kCentred) | kAutoHScroll | kBorder | kTabStop | kTransparent},
        {1040, ControlKind::Edit, u"", 26, 18, 10, 12, uint32_t(kCentred) | kAutoHScroll | kBorder | kTabStop | kTransparent},
        {1041, ControlKind::Edit, u"", 36, 18, 10, 12, uint32_t(kCentred) | kAutoHScroll | kBorder | kTabStop | kTransparent},
        {1074, ControlKind::Static, u"63", 6, 4, 10, 12, uint32_t(kCentred) | kVCentred | kGroupStart},
        {1075, ControlKind::Static, u"62", 16, 4, 10, 12, uint32_t(kCentred) | kVCentred | kGroupStart},
        {1076, ControlKind::Static, u"61", 27, 4, 10, 12, uint32_t(kCentred) | kVCentred | kGroupStart},
        {1077, ControlKind::Static, u"60", 36, 4, 10, 12, uint32_t(kCentred) | kVCentred | kGroupStart},
        {1042, ControlKind::Edit, u"", 51, 18, 10, 12, uint32_t(kCentred) | kAutoHScroll | kBorder | kTabStop | kDigitsOnly | kTransparent},
        {1043, ControlKind::Edit, u"", 61, 18, 10, 12, uint32_t(kCentred) | kAutoHScroll | kBorder | kTabStop | kTransparent},
        {1044, ControlKind::Edit, u"", 71, 18, 10, 12, uint32_t(kCentred) | kAutoHScroll | kBorder | kTabStop | kTransparent},
        {1045, ControlKind::Edit, u"", 81, 18, 10, 12, uint32_t(kCentred) | kAutoHScroll | kBorder | kTabStop | kTransparent},
        {1078, ControlKind::Static, u"59", 51, 4, 10, 12, uint32_t(kCentred) | kVCentred | kGroupStart},
        {1079, ControlKind::Static, u"58", 60, 4, 10, 12, uint32_t(kCentred) | kVCentred | kGroupStart},
        {1080, ControlKind::Static, u"57", 71, 4, 10, 12, uint32_t(kCentred) | kVCentred | kGroupStart},
        {1081, ControlKind::Static, u"56", 80, 4, 10, 12, uint32_t(kCentred) | kVCentred | kGroupStart},
        {1046, ControlKind::Edit, u"", 96, 18, 10, 12, uint32_t(kCentred) | kAutoHScroll | kBorder | kTabStop | kDigitsOnly | kTransparent},
        {1047, ControlKind::Edit, u"", 106, 18, 10, 12, uint32_t(kCentred) | kAutoHScroll | kBorder | kTabStop | kTransparent},
        {1048, ControlKind::Edit, u"", 116, 18, 10, 12, uint32_t(kCentred) | kAutoHScroll | kBorder | kTabStop | kTransparent},
        {1049, ControlKind::Edit, u"", 126, 18, 10, 12, uint32_t(kCentred) | kAutoHScroll | kBorder | kTabStop | kTransparent},
        {1082, ControlKind::Static, u"55", 95, 4, 10, 12, uint32_t(kCentred) | kVCentred | kGroupStart},
        {1083, ControlKind::Static, u"54", 105, 4, 10, 12, uint32_t(kCentred) | kVCentred | kGroupStart},
        {1084, ControlKind::Static, u"53", 115, 4, 10, 12, uint32_t(kCentred) | kVCentred | kGroupStart},
        {1085, ControlKind::Static, u"52", 125, 4, 10, 12, uint32_t(kCentred) | kVCentred | kGroupStart},
        {1050, ControlKind::Edit, u"", 141, 18, 10, 12, uint32_t(kCentred) | kAutoHScroll | kBorder | kTabStop | kDigitsOnly | kTransparent},
        {1051, ControlKind::Edit, u"", 151, 18, 10, 12, uint32_t(kCentred) | kAutoHScroll | kBorder | kTabStop | kTransparent},
        {1052, ControlKind::Edit, u"", 161, 18, 10, 12, uint32_t(kCentred) | kAutoHScroll | kBorder | kTabStop | kTransparent},
        {1053, ControlKind::Edit, u"", 171, 18, 10, 12, uint32_t(kCentred) | kAutoHScroll | kBorder | kTabStop | kTransparent},
        {1086, ControlKind::Static, u"51", 140, 4, 10, 12, uint32_t(kCentred) | kVCentred | kGroupStart},
        {1087, ControlKind::Static, u"50", 150, 4, 10, 12, uint32_t(kCentred) | kVCentred | kGroupStart},
        {1088, ControlKind::Static, u"49", 160, 4, 10, 12, uint32_t(kCentred) | kVCentred | kGroupStart},
        {1089, ControlKind::Static, u"48", 170, 4, 10, 12, uint32_t(kCentred) | kVCentred | kGroupStart},
        {1054, ControlKind::Edit, u"", 185, 18, 10, 12, uint32_t(kCentred) | kAutoHScroll | kBorder | kTabStop | kDigitsOnly | kTransparent},
        {1055, ControlKind::Edit, u"", 195, 18, 10, 12, uint32_t(kCentred) | kAutoHScroll | kBorder | kTabStop | kTransparent},
        {1056, ControlKind::Edit, u"", 205, 18, 10, 12, uint32_t(kCentred) | kAutoHScroll | kBorder | kTabStop | kTransparent},
        {1057, ControlKind::Edit, u"", 215, 18, 10, 12, uint32_t(kCentred) | kAutoHScroll | kBorder | kTabStop | kTransparent},
        {1090, ControlKind::Static, u"47", 185, 4, 10, 12, uint32_t(kCentred) | kVCentred | kGroupStart},
        {1091, ControlKind::Static, u"46", 195, 4, 10, 12, uint32_t(kCentred) | kVCentred | kGroupStart},
        {1092, ControlKind::Static, u"45", 205, 4, 10, 12, uint32_t(kCentred) | kVCentred | kGroupStart},
        {1093, ControlKind::Static, u"44", 216, 4, 10, 12, uint32_t(kCentred) | kVCentred | kGroupStart},
        {1058, ControlKind::Edit, u"", 229, 18, 10, 12, uint32_t(kCentred) | kAutoHScroll | kBorder | kTabStop | kDigitsOnly | kTransparent},
        {1059, ControlKind::Edit, u"", 239, 18, 10, 12, uint32_t(kCentred) | kAutoHScroll | kBorder | kTabStop | kTransparent},
        {1060, ControlKind::Edit, u"", 249, 18, 10, 12, uint32_t(kCentred) | kAutoHScroll | kBorder | kTabStop | kTransparent},
        {1061, ControlKind::Edit, u"", 259, 18, 10, 12, uint32_t(kCentred) | kAutoHScroll | kBorder | kTabStop | kTransparent},
        {1094, ControlKind::Static, u"43", 229, 4, 10, 12, uint32_t(kCentred) | kVCentred | kGroupStart},
        {1095, ControlKind::Static, u"42", 240, 4, 10, 12, uint32_t(kCentred) | kVCentred | kGroupStart},
        {1096, ControlKind::Static, u"41", 250, 4, 10, 12, uint32_t(kCentred) | kVCentred | kGroupStart},
        {1097, ControlKind::Static, u"40", 260, 4, 10, 12, uint32_t(kCentred) | kVCentred | kGroupStart},
        {1062, ControlKind::Edit, u"", 273, 18, 10, 12, uint32_t(kCentred) | kAutoHScroll | kBorder | kTabStop | kDigitsOnly | kTransparent},
        {1063, ControlKind::Edit, u"", 283, 18, 10, 12, uint32_t(kCentred) | kAutoHScroll | kBorder | kTabStop | kTransparent},
        {1064, ControlKind::Edit, u"", 293, 18, 10, 12, uint32_t(kCentred) | kAutoHScroll | kBorder | kTabStop | kTransparent},
        {1065, ControlKind::Edit, u"", 303, 18, 10, 12, uint32_t(kCentred) | kAutoHScroll | kBorder | kTabStop | kTransparent},
        {1098, ControlKind::Static, u"39", 273, 4, 10, 12, uint32_t(kCentred) | kVCentred | kGroupStart},
        {1099, ControlKind::Static, u"38", 283, 4, 10, 12, uint32_t(kCentred) | kVCentred | kGroupStart},
        {1100, ControlKind::Static, u"37", 294, 4, 10, 12, uint32_t(kCentred) | kVCentred | kGroupStart},
        {1101, ControlKind::Static, u"36", 304, 4, 10, 12, uint32_t(kCentred) | kVCentred | kGroupStart},
        {1066, ControlKind::Edit, u"", 317, 18, 10, 12, uint32_t(kCentred) | kAutoHScroll | kBorder | kTabStop | kDigitsOnly | kTransparent},
        {1067, ControlKind::Edit, u"", 327, 18, 10, 12, uint32_t(kCentred) | kAutoHScroll | kBorder | kTabStop | kTransparent},
        {1068, ControlKind::Edit, u"", 337, 18, 10, 12, uint32_t(kCentred) | kAutoHScroll | kBorder | kTabStop | kTransparent},
        {1069, ControlKind::Edit, u"", 347, 18, 10, 12, uint32_t(kCentred) | kAutoHScroll | kBorder | kTabStop | kTransparent},
        {1102, ControlKind::Static, u"35", 317, 4, 10, 12, uint32_t(kCentred) | kVCentred | kGroupStart},
        {1103, ControlKind::Static, u"34", 327, 4, 10, 12, uint32_t(kCentred) | kVCentred | kGroupStart},
        {1104, ControlKind::Static, u"33", 337, 4, 10, 12, uint32_t(kCentred) | kVCentred | kGroupStart},
        {1105, ControlKind::Static, u"32", 347, 4, 10, 12, uint32_t(kCentred) | kVCentred | kGroupStart},
        {IDC_SHIFT_COUNT, ControlKind::Edit, u"", 186, 64, 15, 12, uint32_t(kBorder) | kTabStop | kAutoHScroll | kWantReturn | kDigitsOnly},
        {IDC_BITOPS_GROUP, ControlKind::GroupBox, u"位  操  作  ", 95, 79, 262, 45, uint32_t(kCentred) | kFlat | kTransparent},
        {IDC_OPERAND_HEX, ControlKind::Edit, u"", 202, 90, 78, 12, uint32_t(kBorder) | kTabStop | kLowerCase | kAutoHScroll},
        {IDC_OPERAND_DEC, ControlKind::Edit, u"", 202, 108, 78, 12, uint32_t(kBorder) | kTabStop | kAutoHScroll | kDigitsOnly},
        {IDC_CLEAR, ControlKind::PushButton, u"Clear", 287, 63, 21, 13, uint32_t(kTabStop) | kCentred | kVCentred},
        {IDC_SHIFT_LEFT, ControlKind::PushButton, u"<<", 203, 63, 14, 13, uint32_t(kTabStop) | kCentred},
        {IDC_TEXT, ControlKind::MultiLineEdit, u"", 38, 149, 134, 23, uint32_t(kBorder) | kTabStop | kWantReturn | kVScroll},
        {IDC_TEXT_GROUP, ControlKind::GroupBox, u"文本（字符串）", 7, 139, 172, 36, uint32_t(kCentred)},
        {IDC_SET_ONES, ControlKind::PushButton, u"置 1", 129, 107, 20, 14, uint32_t(kTabStop) | kCentred},
        {IDC_SET_ZEROS, ControlKind::PushButton, u"置 0", 102, 107, 20, 14, uint32_t(kTabStop) | kCentred},
        {IDC_SHIFT_RIGHT, ControlKind::PushButton, u">>", 220, 63, 15, 13, uint32_t(kTabStop) | kCentred},
        {IDC_INVERT, ControlKind::PushButton, u"取 反", 156, 107, 20, 14, uint32_t(kTabStop) | kCentred},
        {IDC_RANGE_START, ControlKind::Edit, u"", 107, 90, 15, 12, uint32_t(kBorder) | kTabStop | kAutoHScroll | kDigitsOnly | kTransparent},
        {IDC_RANGE_TO_LABEL, ControlKind::Static, u" 到 ", 124, 90, 12, 12, uint32_t(kCentred) | kVCentred | kGroupStart},
        {IDC_RANGE_END, ControlKind::Edit, u"", 137, 90, 15, 12, uint32_t(kBorder) | kTabStop | kAutoHScroll | kDigitsOnly},
        {IDC_RANGE_FROM_LABEL, ControlKind::Static, u"从", 95, 90, 12, 12, uint32_t(kCentred) | kVCentred | kGroupStart},
        {IDC_PUT_BITS, ControlKind::PushButton, u"置 位", 179, 107, 20, 14, uint32_t(kTabStop) | kCentred},
        {IDC_TAKE_BITS, ControlKind::PushButton, u"取 位", 179, 90, 20, 14, uint32_t(kTabStop) | kCentred},
        {IDC_ENCODING_PANEL, ControlKind::AutoCheckBox, u"编码", 335, 64, 22, 10, uint32_t(kTabStop) | kLeft},
        {IDC_LITTLE_ENDIAN, ControlKind::AutoRadioButton, u"小端", 6, 64, 24, 10, uint32_t(kGroupStart) | kTransparent},
        {IDC_BIG_ENDIAN, ControlKind::AutoRadioButton, u"大端", 32, 64, 25, 10, uint32_t(kTransparent)},
        {-1, ControlKind::GroupBox, u"", 6, 58, 51, 19, uint32_t(kCentred)},
        {IDC_UNIT16, ControlKind::AutoRadioButton, u"双字", 87, 64, 23, 10, uint32_t(kGroupStart)},
        {IDC_UNIT32, ControlKind::AutoRadioButton, u"四字", 61, 64, 25, 10, uint32_t(kTransparent)},
        {-1, ControlKind::GroupBox, u"", 60, 58, 100, 19, kNoStyle},
        {-1, ControlKind::GroupBox, u"", 162, 58, 75, 19, kNoStyle},
        {IDC_SHIFT_RADIO, ControlKind::AutoRadioButton, u"移位", 163, 64, 21, 10, uint32_t(kCentred) | kGroupStart | kTransparent},
        {IDC_AND, ControlKind::PushButton, u"&&", 284, 107, 14, 14, uint32_t(kTabStop) | kCentred},
        {IDC_XOR, ControlKind::PushButton, u"^", 320, 107, 14, 14, uint32_t(kTabStop) | kCentred},
        {IDC_OR, ControlKind::PushButton, u"|", 302, 107, 14, 14, uint32_t(kTabStop) | kCentred},
        {IDC_SUBTRACT, ControlKind::PushButton, u"-", 302, 88, 14, 14, uint32_t(kTabStop) | kCentred},
        {IDC_ADD, ControlKind::PushButton, u"+", 284, 88, 14, 14, uint32_t(kTabStop) | kCentred},
        {IDC_UNIT4, ControlKind::AutoRadioButton, u"4位", 113, 64, 23, 10, uint32_t(kGroupStart) | kTransparent},
        {IDC_UNIT1, ControlKind::AutoRadioButton, u"1位", 137, 64, 21, 10, uint32_t(kGroupStart) | kTransparent},
        {IDC_MULTIPLY, ControlKind::PushButton, u"x", 320, 88, 14, 14, uint32_t(kTabStop) | kCentred},
        {IDC_DIVIDE, ControlKind::PushButton, u"/", 339, 88, 14, 14, uint32_t(kTabStop) | kCentred},
        {IDC_REMAINDER, ControlKind::PushButton, u"%", 339, 107, 14, 14, uint32_t(kTabStop) | kCentred},
        {IDC_COPY_TEXT, ControlKind::PushButton, u"复制", 11, 153, 22, 14, uint32_t(kTabStop) | kCentred},
        {IDC_UNICODE_GROUP, ControlKind::GroupBox, u"Unicode", 185, 139, 172, 36, uint32_t(kCentred)},
        {IDC_COPY_UNICODE, ControlKind::PushButton, u"复制", 190, 153, 22, 14, uint32_t(kTabStop) | kCentred},
        {IDC_UNICODE, ControlKind::MultiLineEdit, u"", 217, 149, 113, 23, uint32_t(kBorder) | kTabStop | kUpperCase | kWantReturn | kVScroll},
        {IDC_UNICODE_LITTLE, ControlKind::AutoRadioButton, u"小端", 332, 149, 24, 10, uint32_t(kGroupStart) | kTransparent},
        {IDC_UNICODE_BIG, ControlKind::AutoRadioButton, u"大端", 332, 161, 25, 10, uint32_t(kTransparent)},
        {IDC_ANSI_GROUP, ControlKind::GroupBox, u"ANSI", 7, 177, 172, 36, uint32_t(kCentred)},
        {IDC_COPY_ANSI, ControlKind::PushButton, u"复制", 11, 192, 22, 14, uint32_t(kTabStop) | kCentred},
        {IDC_ANSI_LITTLE, ControlKind::AutoRadioButton, u"小端", 154, 187, 24, 10, uint32_t(kGroupStart) | kTransparent},
        {IDC_ANSI_BIG, ControlKind::AutoRadioButton, u"大端", 154, 199, 25, 10, uint32_t(kTransparent)},
        {IDC_MD5_GROUP, ControlKind::GroupBox, u"MD5 加密", 6, 216, 172, 36, uint32_t(kCentred)},
        {IDC_MD5, ControlKind::MultiLineEdit, u"", 38, 225, 113, 23, uint32_t(kBorder) | kTabStop | kUpperCase | kWantReturn | kVScroll},
        {IDC_MD5_32, ControlKind::AutoRadioButton, u"32位", 153, 226, 24, 10, uint32_t(kGroupStart) | kTransparent},
        {IDC_MD5_16, ControlKind::AutoRadioButton, u"16位", 153, 238, 25, 10, uint32_t(kTransparent)},
        {IDC_COPY_MD5, ControlKind::PushButton, u"复制", 11, 223, 22, 12, uint32_t(kTabStop) | kCentred},
        {IDC_UTF8_GROUP, ControlKind::GroupBox, u"UTF-8", 184, 177, 173, 36, uint32_t(kCentred)},
        {IDC_UTF8, ControlKind::MultiLineEdit, u"", 217, 186, 132, 23, uint32_t(kBorder) | kTabStop | kUpperCase | kWantReturn | kVScroll},
        {IDC_COPY_UTF8, ControlKind::PushButton, u"复制", 190, 192, 22, 14, uint32_t(kTabStop) | kCentred},
        {IDC_ANSI, ControlKind::MultiLineEdit, u"", 38, 186, 113, 23, uint32_t(kBorder) | kTabStop | kUpperCase | kWantReturn | kVScroll},
        {IDC_ENCODING_GROUP, ControlKind::GroupBox, u"编 码 转 换", 7, 130, 350, 127, uint32_t(kCentred)},
        {IDC_OPEN_MD5_FILE, ControlKind::PushButton, u"打开", 11, 237, 22, 12, uint32_t(kTabStop) | kCentred},
        {IDC_CRC_GROUP, ControlKind::GroupBox, u"CRC 校验", 184, 216, 173, 36, uint32_t(kCentred)},
        {IDC_CRC, ControlKind::MultiLineEdit, u"", 217, 225, 113, 23, uint32_t(kBorder) | kTabStop | kUpperCase | kWantReturn | kVScroll},
        {IDC_COPY_CRC, ControlKind::PushButton, u"复制", 190, 223, 22, 12, uint32_t(kTabStop) | kCentred},
        {IDC_OPEN_CRC_FILE, ControlKind::PushButton, u"打开", 190, 237, 22, 12, uint32_t(kTabStop) | kCentred},
        {IDC_CRC32, ControlKind::AutoRadioButton, u"32位", 332, 226, 24, 10, uint32_t(kGroupStart) | kTransparent},
        {IDC_CRC64, ControlKind::AutoRadioButton, u"64位", 332, 238, 25, 10, uint32_t(kTransparent)},
        {IDC_ASCII, ControlKind::PushButton, u"ASCII", 239, 63, 21, 13, uint32_t(kTabStop) | kCentred | kVCentred},
        {IDC_CALC, ControlKind::PushButton, u"Calc", 263, 63, 21, 13, uint32_t(kTabStop) | kCentred | kVCentred},
        {IDC_REVERSE, ControlKind::PushButton, u"倒 序", 156, 90, 20, 14, uint32_t(kTabStop) | kCentred},
    };
    // kGroupStart opens a radio group at IDC_LITTLE_ENDIAN, IDC_UNIT16, IDC_UNIT4, IDC_UNIT1 and
    // IDC_SHIFT_RADIO, and at the first button of the Unicode, ANSI, MD5 and CRC pairs.
    // IDC_BIG_ENDIAN, IDC_UNIT32 and each pair's second button carry none and join the group
    // before them. IDC_UNIT16 precedes IDC_UNIT32 in the list although it sits to its right, at x
    // 87 against 61. The three unnamed frames at y 58 enclose the endian pair (x 6 to 57), the
    // four unit buttons (60 to 160), and the shift radio, count box and shift buttons (162 to
    // 237).
    return t;
}

// The About window is 260 by 118 and holds an icon, four help statics, a frame and the IDOK
// button. The icon row's extra last field, IDR_MAINFRAME, names the icon it shows. The frame (x
// 14, y 56, 233 by 38) encloses the fourth static (x 17, y 60, 227 by 32), with 3 units to spare
// at the left and 4 at the top.
DialogTemplate BuildAboutTemplate() {
    DialogTemplate t{IDD_ABOUTBOX, u"关于 Bitwright  v1.8.3.1", 260, 118, u"微软雅黑", 9, {}, false};
    // Only the IDOK button carries kTabStop and kGroupStart; the icon, the frame and the
    // kTransparent statics have neither.
    t.controls = {
        {-1, ControlKind::Icon, u"", 11, 6, 20, 20, kNoStyle, IDR_MAINFRAME},
        {-1, ControlKind::Static, u"    二进制框中按左右键进行移动，上下键置1和置0", 31, 4, 201, 10,
         uint32_t(kLeft) | kTransparent},
        {-1, ControlKind::Static,
         u"     1bit、4bit、双字、四字按钮表示数据按bit或ushort型或uint型存储，在大小端转换时会按数据存储型式进行转换", 27,
         14, 206, 17, uint32_t(kLeft) | kTransparent},
        {-1, ControlKind::Static,
         u"     取位、置位、置0、置1、取反会对给定的区域范围进行操作：取位取出给定区域的值，置位设置给定区域为当前值；加、减、乘、除、取余、与、或、异或会把旧值与当前值进行相应操作后覆盖旧值。",
         27, 32, 206, 24, uint32_t(kLeft) | kTransparent},
        {-1, ControlKind::Static,
         u"【注意】CRC和MD5的计算会比较耗时，文件越大耗时越长。CRC32多项式：0XEDB88320和CRC64多项式：IOS-0xd800000000000000，计算文本以ANSI编码方式计算CRC32、CRC64、MD5，计算文件按文件自身编码方式计算CRC32、CRC64、MD5。",
         17, 60, 227, 32, uint32_t(kLeft) | kTransparent},
        {-1, ControlKind::GroupBox, u"", 14, 56, 233, 38, kNoStyle},
        {IDOK, ControlKind::DefPushButton, u"确定", 156, 97, 41, 13, uint32_t(kTabStop) | kGroupStart},
    };
    return t;
}

// The ASCII window holds one picture control at 0, 0, sized 770 by 502 inside the 771 by 516
// window. It shows the bitmap named by its last field, IDB_ASCII_CHART, which BitmapResourceSize
// gives as 1155 by 815.
DialogTemplate BuildAsciiTemplate() {
    DialogTemplate t{IDD_ASCII, u"ASCII", 771, 516, u"MS Shell Dlg", 8, {}, false};
    t.controls = {
        {IDC_ASCII_PICTURE, ControlKind::Picture, u"", 0, 0, 770, 502, kNoStyle, IDB_ASCII_CHART},
    };
    return t;
}

}  // namespace

// The template is built on the first call and returned as the same read-only object on every later
// call; the language initialises a function-local static once, even when two threads make the
// first call together. In this template, IDC_ENCODING_GROUP spans y 130 to 257 of the 261-unit
// height. It frames the text, Unicode, ANSI, UTF-8, MD5 and CRC groups, each 36 high, in pairs at
// y 139, 177 and 216. OnToggleEncodingPanel folds the window to this frame's top edge.
const DialogTemplate& MainDialogTemplate() {
    // The main template's operation buttons form a grid of 14 by 14 buttons at x 284, 302, 320 and
    // 339. IDC_ADD, IDC_SUBTRACT, IDC_MULTIPLY and IDC_DIVIDE sit at y 88, and IDC_AND, IDC_OR,
    // IDC_XOR and IDC_REMAINDER at y 107. IDC_AND's caption && shows a single ampersand, since in
    // Windows captions one & marks the next character as the access key.
    static const DialogTemplate t = BuildMainTemplate();
    return t;
}

const DialogTemplate& AboutDialogTemplate() {
    static const DialogTemplate t = BuildAboutTemplate();
    return t;
}

const DialogTemplate& AsciiDialogTemplate() {
    static const DialogTemplate t = BuildAsciiTemplate();
    return t;
}

// The index is the bit number. Entries 0 to 31 run from 1031 down to 1000, so bit 0 is the
// rightmost lower-row cell; entries 32 to 62 run from 1069 down to 1039, and entry 63 is 1037, the
// leftmost upper-row cell. 1038, the IDC_ENCODING_PANEL check box, is not a cell. For example,
// m_bitText[5] exchanges with control 1026, i.e. 1031 minus 5. The cell ranges in kMessageMap list
// these same 64 numbers.
const std::array<int, 64> kBitCellIds = {
    1031, 1030, 1029, 1028, 1027, 1026, 1025, 1024, 1023, 1022, 1021, 1020, 1019, 1018, 1017, 1016,
    1015, 1014, 1013, 1012, 1011, 1010, 1009, 1008, 1007, 1006, 1005, 1004, 1003, 1002, 1001, 1000,
    1069, 1068, 1067, 1066, 1065, 1064, 1063, 1062, 1061, 1060, 1059, 1058, 1057, 1056, 1055, 1054,
    1053, 1052, 1051, 1050, 1049, 1048, 1047, 1046, 1045, 1044, 1043, 1042, 1041, 1040, 1039, 1037,
};

// OnInitDialog indexes this list with rand() % 11, so the count of 11 must stay in step with that
// modulus. BitmapResourceSize gives each entry its size.
const std::array<int, 11> kBackgroundBitmaps = {149, 135, 147, 140, 148, 142, 143, 144, 145, 146, 150};

// The checks run in order. 144, although it is listed in kBackgroundBitmaps, is caught by its own
// test first and gets 780 by 600 instead of 650 by 500.
BitmapSize BitmapResourceSize(int id) {
    if (id == IDB_ASCII_CHART) return {1155, 815};
    if (id == 144) return {780, 600};  // the one larger background
    // Every other background, such as 149 or 150, shares 650 by 500.
    for (int background : kBackgroundBitmaps)
        if (background == id) return {650, 500};
    // An unmatched number, e.g. 128 for IDR_MAINFRAME, ends here with a zero size.
    return {0, 0};
}

// Only IDS_ABOUTBOX yields text; any other number returns an empty string, which OnInitDialog
// treats as no About item. In the text, (&A) makes A the menu item's access key by the Windows &
// convention.
std::u16string LoadStringResource(int id) {
    if (id == IDS_ABOUTBOX) return u"关于 Bitwright(&A)...";
    return {};
}
