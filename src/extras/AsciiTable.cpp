/*
 * Builds and keeps the 128-entry ASCII chart together with its title and footnote texts. Build
 * fills every code: the 32 control codes take their glyph, caret notation, mnemonic, escape and
 * explanation from kControls. Code 127 gets its own glyph and mnemonic, and the rest show the
 * character itself. AsciiTable builds that array once and returns the same one on every call.
 */
#include "extras/AsciiTable.h"

namespace {

// One row per control code; an empty escape means the code has no backslash escape.
struct Control {
    const char16_t* glyph;
    const char16_t* mnemonic;
    const char16_t* escape;
    const char16_t* explanation;
};

// The display glyphs are those of the PC character set, which shows a
// picture where a control code would act.
constexpr Control kControls[32] = {
    {u" ", u"NUL", u"\\0", u"空字符"},
    {u"☺", u"SOH", u"", u"标题开始"},
    {u"☻", u"STX", u"", u"正文开始"},
    {u"♥", u"ETX", u"", u"正文结束"},
    {u"♦", u"EOT", u"", u"传输结束"},
    {u"♣", u"ENQ", u"", u"请求"},
    {u"♠", u"ACK", u"", u"收到通知"},
    {u"•", u"BEL", u"\\a", u"响铃"},
    {u"◘", u"BS", u"\\b", u"退格"},
    {u"○", u"HT", u"\\t", u"水平制表符"},
    {u"◙", u"LF", u"\\n", u"换行键"},
    {u"♂", u"VT", u"\\v", u"垂直制表符"},
    {u"♀", u"FF", u"\\f", u"换页键"},
    {u"♪", u"CR", u"\\r", u"回车键"},
    {u"♫", u"SO", u"", u"不用切换"},
    {u"☼", u"SI", u"", u"启用切换"},
    {u"►", u"DLE", u"", u"数据链路转义"},
    {u"◄", u"DC1", u"", u"设备控制1"},
    {u"↕", u"DC2", u"", u"设备控制2"},
    {u"‼", u"DC3", u"", u"设备控制3"},
    {u"¶", u"DC4", u"", u"设备控制4"},
    {u"§", u"NAK", u"", u"拒绝接收"},
    {u"▬", u"SYN", u"", u"同步空闲"},
    {u"↨", u"ETB", u"", u"结束传输块"},
    {u"↑", u"CAN", u"", u"取消"},
    {u"↓", u"EM", u"", u"媒介结束"},
    {u"→", u"SUB", u"", u"代替"},
    {u"←", u"ESC", u"\\e", u"换码(溢出)"},
    {u"∟", u"FS", u"", u"文件分隔符"},
    {u"↔", u"GS", u"", u"分组符"},
    {u"▲", u"RS", u"", u"记录分隔符"},
    {u"▼", u"US", u"", u"单元分隔符"},
};

// Entries are filled by position, so table[c].code is c.
std::array<AsciiEntry, 128> Build() {
    std::array<AsciiEntry, 128> table;
    for (int code = 0; code < 128; ++code) {
        AsciiEntry& e = table[static_cast<std::size_t>(code)];
        e.code = code;
        if (code < 32) {
            const Control& c = kControls[code];
            e.glyph = c.glyph;
            // Ctrl with the key 64 places up gives the code.
            e.ctrl = std::u16string{u'^', static_cast<char16_t>(code + 64)};
            e.mnemonic = c.mnemonic;
            e.escape = c.escape;
            e.explanation = c.explanation;
        } else if (code == 127) {
            e.glyph = u"⌂";
            e.mnemonic = u"DEL";
        } else {
            // Printable codes 32 to 126 show themselves; their other fields are not set here.
            e.glyph = std::u16string(1, static_cast<char16_t>(code));
        }
    }
    return table;
}

}  // namespace

const char16_t kAsciiChartTitle[] = u"ASCII 表";
// How a character is typed by its code on Windows, and on the desktop the
// program runs on.
#define BW_WINDOWS_FOOTNOTE u"注：表中的 ASCII 字符可以用 Alt 键加小键盘上的数字键输入，例如 Alt+65 输入 A。"
// The macro holds the Windows text once, so this constant and, on Windows, the general footnote
// are the same text; it is undefined right after use.
const char16_t kAsciiChartWindowsFootnote[] = BW_WINDOWS_FOOTNOTE;
#if defined(_WIN32)
const char16_t kAsciiChartFootnote[] = BW_WINDOWS_FOOTNOTE;
#else
const char16_t kAsciiChartFootnote[] =
    u"注：在 IBus 输入法和 GTK 程序中，按 Ctrl+Shift+U，输入十六进制代码再按空格即可输入字符，例如 Ctrl+Shift+U 41 空格输入 A。";
#endif
#undef BW_WINDOWS_FOOTNOTE

const std::array<AsciiEntry, 128>& AsciiTable() {
    // A function-local static is initialized once, on the first call, and C++ makes that
    // initialization thread-safe.
    static const std::array<AsciiEntry, 128> table = Build();
    return table;
}
