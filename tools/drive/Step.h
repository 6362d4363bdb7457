// One parsed line of a scenario file: an action, a check or a set-up word
// with its arguments.
#pragma once

#include <string>
#include <vector>

#include "platform/WinTypes.h"

namespace drive {

enum class Word {
    // Set-up.
    Codepage,
    Restart,
    FileDialog,
    Clipboard,
    File,
    RmFile,
    // Actions.
    Click,
    Focus,
    Select,
    Type,
    Paste,
    Key,
    Drop,
    SysMenu,
    // Checks.
    Expect,
    ExpectSel,
    ExpectFocus,
    ExpectCheck,
    ExpectCells,
    ExpectBalloon,
    ExpectNoBalloon,
    ExpectMessageBox,
    ExpectNoMessageBox,
    ExpectClipboard,
    ExpectModal,
    ExpectCalculator,
    ExpectWindow,
    // Neither.
    Dump,
};

struct Step {
    int line = 0;
    Word word = Word::Dump;
    // The control argument, and how the file named it ("1032", "bit5").
    int control = 0;
    std::string controlName;
    // Numbers: codepage N, select/expect-sel A B, expect-check, expect-calculator.
    int a = 0;
    int b = 0;
    // The string argument: TEXT, file CONTENT, or the 64 cell symbols of
    // expect-cells ('1', '0', '.'; bit 63 first).
    std::u16string text;
    // Paths of filedialog, file, rmfile and drop, as written ($TMP unexpanded).
    std::vector<std::u16string> paths;
    // A fixed word argument: cancel, busy, free, about, ascii, none, collapsed,
    // expanded, title, or the key name.
    std::string option;
    // The key of `key`.
    platform::UINT vk = 0;
    bool ctrl = false;
};

// Words that a person does; each one first forgets what earlier actions showed.
bool IsAction(Word word);
// Words that count as a check in the summary.
bool IsCheck(Word word);

}  // namespace drive
