// What an edit box does with the keys a person presses in it: undo and redo,
// moving by word, to the ends of the text, by line and by page, with the
// lines the front end shows when it lays them out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/CDialogEx.h"
#include "platform/EditLayout.h"
#include "platform/RecordingDesktop.h"
#include "platform/WideText.h"

using namespace platform;

namespace {

enum : int { kLine = 10, kMulti = 11 };

DialogTemplate KeysTemplate() {
    DialogTemplate t{1, u"keys", 200, 100, u"font", 9, {}, false};
    t.controls = {
        {kLine, ControlKind::Edit, u"", 0, 0, 80, 12, uint32_t(kTabStop)},
        // 24 dialog units high: three lines of the dialog's font.
        {kMulti, ControlKind::MultiLineEdit, u"", 0, 20, 80, 24, uint32_t(kTabStop)},
    };
    return t;
}

class KeysDialog : public CDialogEx {
public:
    KeysDialog() : CDialogEx(KeysTemplate()) {}
    BOOL PreTranslateMessage(const MSG& msg) override {
        if (msg.message == WM_KEYDOWN) keys.push_back(msg);
        return FALSE;
    }
    BOOL OnCommand(int id, int code) override {
        if (code == EN_CHANGE) changes.push_back(id);
        return CDialogEx::OnCommand(id, code);
    }
    std::vector<MSG> keys;
    std::vector<int> changes;
};

// Lines of ten characters, as a front end that wraps there would show them.
class TenPerLine : public EditLayout {
public:
    int CaretTarget(Move move, int caret) override {
        asked.push_back(move);
        switch (move) {
            case Move::LineStart: return caret / 10 * 10;
            case Move::LineEnd: return caret / 10 * 10 + 9;
            case Move::LineUp: return caret - 10;
            case Move::LineDown: return caret + 10;
            case Move::PageUp: return caret - 30;
            case Move::PageDown: return caret + 30;
        }
        return caret;
    }
    std::vector<Move> asked;
};

class EditKeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetDesktop(&desktop);
        dlg.Create();
    }
    void TearDown() override { SetDesktop(nullptr); }
    // Puts the text in the box, the caret at `caret`, and presses the key.
    std::pair<int, int> Press(int id, const std::u16string& text, int caret, UINT vk, bool ctrl, bool shift) {
        CWnd* box = dlg.GetDlgItem(id);
        box->SetWindowText(text);
        dlg.PersonSelect(id, caret, caret);
        dlg.PersonKey(vk, ctrl, shift);
        const auto [start, end] = box->GetSel();
        return {box->Caret() == start ? end : start, box->Caret()};
    }

    RecordingDesktop desktop;
    KeysDialog dlg;
};

TEST_F(EditKeysTest, CtrlZUndoesAsTheMenuDoesAndCtrlYRedoes) {
    for (const int id : {kLine, kMulti}) {
        dlg.PersonClick(id);
        for (const char16_t c : std::u16string(u"abc")) dlg.PersonType(c);
        dlg.PersonKey(VK_BACK);
        dlg.changes.clear();
        dlg.keys.clear();
        dlg.PersonKey('Z', true, false);
        EXPECT_EQ(dlg.GetDlgItemText(id), u"abc") << id;
        EXPECT_EQ(dlg.changes, std::vector<int>{id});
        // The filter saw the key first.
        ASSERT_EQ(dlg.keys.size(), 1u);
        EXPECT_TRUE(dlg.keys[0].wParam == 'Z' && dlg.keys[0].ctrl);
        // The typing before it is the next step, and the last.
        dlg.PersonKey('Z', true, false);
        EXPECT_EQ(dlg.GetDlgItemText(id), u"");
        dlg.PersonKey('Z', true, false);
        EXPECT_EQ(dlg.GetDlgItemText(id), u"");
        dlg.PersonKey('Y', true, false);
        EXPECT_EQ(dlg.GetDlgItemText(id), u"abc");
        EXPECT_EQ(dlg.GetDlgItem(id)->GetSel(), std::make_pair(3, 3));
        dlg.PersonEditCommand(id, EditCommand::Undo);
        EXPECT_EQ(dlg.GetDlgItemText(id), u"");
        dlg.PersonKey('Z', true, true);  // Ctrl+Shift+Z
        EXPECT_EQ(dlg.GetDlgItemText(id), u"abc");
        dlg.PersonEditCommand(id, EditCommand::Redo);
        EXPECT_EQ(dlg.GetDlgItemText(id), u"ab");
        // A new edit or a program write forgets what could be redone.
        dlg.PersonKey('Z', true, false);
        dlg.PersonType(u'x');
        dlg.PersonKey('Y', true, false);
        EXPECT_EQ(dlg.GetDlgItemText(id), u"abcx");
        dlg.PersonKey('Z', true, false);
        dlg.SetDlgItemText(id, u"new");
        dlg.PersonKey('Y', true, false);
        EXPECT_EQ(dlg.GetDlgItemText(id), u"new") << id;
        // The write is a step of its own.
        dlg.PersonKey('Z', true, false);
        EXPECT_EQ(dlg.GetDlgItemText(id), u"abc") << id;
    }
}

TEST_F(EditKeysTest, CaretKeysWithCtrlAndShift) {
    struct Case {
        int id;
        const char16_t* text;
        int caret;
        UINT vk;
        bool ctrl;
        bool shift;
        int anchor;
        int caretAfter;
    };
    const std::u16string para = u"one two\r\nthree four\r\nfive";
    const Case cases[] = {
        // By word: to the start of the next word; back to the start of this
        // or the one before; a line break is a word of its own.
        {kLine, u"ab cd, ef", 0, VK_RIGHT, true, false, 3, 3},
        {kLine, u"ab cd, ef", 3, VK_RIGHT, true, false, 5, 5},
        {kLine, u"ab cd, ef", 5, VK_RIGHT, true, false, 7, 7},
        {kLine, u"ab cd, ef", 9, VK_LEFT, true, false, 7, 7},
        {kLine, u"ab cd, ef", 7, VK_LEFT, true, false, 5, 5},
        {kLine, u"ab cd, ef", 4, VK_LEFT, true, true, 4, 3},
        {kLine, u"中文 ab", 0, VK_RIGHT, true, false, 3, 3},
        {kMulti, para.c_str(), 7, VK_RIGHT, true, false, 9, 9},
        {kMulti, para.c_str(), 9, VK_LEFT, true, false, 7, 7},
        // To the ends of the text, from any line.
        {kMulti, para.c_str(), 12, VK_HOME, true, false, 0, 0},
        {kMulti, para.c_str(), 12, VK_END, true, true, 12, 25},
        {kLine, u"abc", 1, VK_END, true, false, 3, 3},
        // Without a layout, lines end at line breaks; a page is three lines.
        {kMulti, para.c_str(), 12, VK_HOME, false, false, 9, 9},
        {kMulti, para.c_str(), 12, VK_END, false, true, 12, 19},
        {kMulti, para.c_str(), 2, VK_NEXT, false, false, 23, 23},
        {kMulti, para.c_str(), 23, VK_PRIOR, false, true, 23, 2},
        // A single-line box has no pages.
        {kLine, u"abc", 1, VK_NEXT, false, false, 1, 1},
    };
    for (const Case& c : cases) {
        const auto [anchor, caret] = Press(c.id, c.text, c.caret, c.vk, c.ctrl, c.shift);
        EXPECT_EQ(anchor, c.anchor) << Narrow(c.text) << " from " << c.caret << " key " << c.vk;
        EXPECT_EQ(caret, c.caretAfter) << Narrow(c.text) << " from " << c.caret << " key " << c.vk;
    }
}

TEST_F(EditKeysTest, LinesOnScreenComeFromTheLayout) {
    TenPerLine layout;
    dlg.GetDlgItem(kMulti)->SetLayout(&layout);
    const std::u16string text(100, u'x');
    using Move = EditLayout::Move;
    const struct {
        UINT vk;
        bool ctrl;
        bool shift;
        int anchor;
        int caret;
        std::vector<Move> asked;
    } cases[] = {
        {VK_HOME, false, false, 40, 40, {Move::LineStart}},
        {VK_END, false, true, 45, 49, {Move::LineEnd}},
        {VK_UP, false, false, 35, 35, {Move::LineUp}},
        {VK_DOWN, false, true, 45, 55, {Move::LineDown}},
        {VK_PRIOR, false, false, 15, 15, {Move::PageUp}},
        {VK_NEXT, false, false, 75, 75, {Move::PageDown}},
        // Ctrl+Home and Ctrl+End go to the ends of the text without asking.
        {VK_HOME, true, false, 0, 0, {}},
        {VK_END, true, false, 100, 100, {}},
    };
    for (const auto& c : cases) {
        layout.asked.clear();
        const auto [anchor, caret] = Press(kMulti, text, 45, c.vk, c.ctrl, c.shift);
        EXPECT_EQ(anchor, c.anchor) << c.vk;
        EXPECT_EQ(caret, c.caret) << c.vk;
        EXPECT_EQ(layout.asked, c.asked) << c.vk;
    }
    dlg.GetDlgItem(kMulti)->SetLayout(nullptr);
}

}  // namespace
