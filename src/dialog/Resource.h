// Resource numbers: dialog templates, strings, icons, bitmaps and controls.
#pragma once

// Dialog templates.
constexpr int IDD_ABOUTBOX = 100;
constexpr int IDD_BITWRIGHT_DIALOG = 102;
constexpr int IDD_ASCII = 153;

// Strings, icons, bitmaps.
constexpr int IDS_ABOUTBOX = 101;
constexpr int IDR_MAINFRAME = 128;
constexpr int IDB_ASCII_CHART = 154;

// System-menu command of the About item.
constexpr unsigned IDM_ABOUTBOX = 0x0010;

// Controls of the main dialog. The 64 bit cells are 1000 to 1031 (bits 31 to
// 0), 1037 (bit 63) and 1039 to 1069 (bits 62 to 32); see kBitCellIds. The
// bit-number labels are 1074 to 1105 (bits 63 to 32) and 1112 to 1143 (bits
// 0 to 31).
constexpr int IDC_HEX = 1032;
constexpr int IDC_DEC = 1033;
constexpr int IDC_OPERAND_HEX = 1034;
constexpr int IDC_OPERAND_DEC = 1035;
constexpr int IDC_SHIFT_COUNT = 1036;
constexpr int IDC_ENCODING_PANEL = 1038;
constexpr int IDC_RANGE_END = 1070;
constexpr int IDC_RANGE_TO_LABEL = 1106;
constexpr int IDC_RANGE_FROM_LABEL = 1108;
constexpr int IDC_RANGE_START = 1145;
constexpr int IDC_TEXT = 1146;
constexpr int IDC_UNICODE = 1147;
constexpr int IDC_HELP_BUTTON = 1148;
constexpr int IDC_CLEAR = 1149;
constexpr int IDC_ASCII = 1150;
constexpr int IDC_SHIFT_LEFT = 1151;
constexpr int IDC_SET_ONES = 1152;
constexpr int IDC_SET_ZEROS = 1153;
constexpr int IDC_COPY_TEXT = 1154;
constexpr int IDC_COPY_UNICODE = 1155;
constexpr int IDC_SHIFT_RIGHT = 1156;
constexpr int IDC_INVERT = 1157;
constexpr int IDC_PUT_BITS = 1158;
constexpr int IDC_TAKE_BITS = 1159;
constexpr int IDC_AND = 1160;
constexpr int IDC_XOR = 1161;
constexpr int IDC_TEXT_GROUP = 1162;
constexpr int IDC_OR = 1163;
constexpr int IDC_LITTLE_ENDIAN = 1164;
constexpr int IDC_BIG_ENDIAN = 1165;
constexpr int IDC_UNIT16 = 1166;
constexpr int IDC_UNIT32 = 1167;
constexpr int IDC_BASE_GROUP = 1168;
constexpr int IDC_BITOPS_GROUP = 1169;
constexpr int IDC_SUBTRACT = 1170;
constexpr int IDC_UNICODE_GROUP = 1171;
constexpr int IDC_SHIFT_RADIO = 1172;
constexpr int IDC_ADD = 1173;
constexpr int IDC_UNIT4 = 1174;
constexpr int IDC_UNIT1 = 1175;
constexpr int IDC_MULTIPLY = 1176;
constexpr int IDC_DIVIDE = 1177;
constexpr int IDC_REMAINDER = 1178;
constexpr int IDC_UNICODE_LITTLE = 1179;
constexpr int IDC_UNICODE_BIG = 1180;
constexpr int IDC_ANSI_GROUP = 1181;
constexpr int IDC_COPY_ANSI = 1182;
constexpr int IDC_ANSI_LITTLE = 1183;
constexpr int IDC_ANSI_BIG = 1184;
constexpr int IDC_MD5 = 1185;
constexpr int IDC_MD5_GROUP = 1186;
constexpr int IDC_MD5_32 = 1187;
constexpr int IDC_MD5_16 = 1188;
constexpr int IDC_COPY_MD5 = 1189;
constexpr int IDC_UTF8_GROUP = 1190;
constexpr int IDC_UTF8 = 1191;
constexpr int IDC_COPY_UTF8 = 1192;
constexpr int IDC_ANSI = 1193;
constexpr int IDC_OPEN_MD5_FILE = 1194;
constexpr int IDC_ENCODING_GROUP = 1195;
constexpr int IDC_CRC_GROUP = 1196;
constexpr int IDC_CRC = 1197;
constexpr int IDC_COPY_CRC = 1198;
constexpr int IDC_OPEN_CRC_FILE = 1199;
constexpr int IDC_CRC32 = 1200;
constexpr int IDC_CRC64 = 1201;
constexpr int IDC_CALC = 1202;
constexpr int IDC_REVERSE = 1203;

// The picture of the ASCII chart window.
constexpr int IDC_ASCII_PICTURE = 1195;
