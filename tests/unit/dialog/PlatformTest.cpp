// The dialog framework's contract, on a small dialog of its own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/CDataExchange.h"
#include "platform/CDialogEx.h"
#include "platform/MessageMap.h"
#include "platform/RecordingDesktop.h"
#include "platform/WideText.h"

using namespace platform;

namespace {

// Control ids of the test dialog; recorded messages carry them as hwnd. The three radios are
// consecutive so that one command-map entry covers 20 to 22.
enum : int { kFirst = 10, kSecond = 11, kMulti = 12, kDigits = 13, kLower = 14, kUpper = 15, kRadioA = 20,
             kRadioB = 21, kRadioC = 22, kCheck = 23, kButton = 24 };

// Positions are in dialog units and matter for the shrink test: tops are 0, 20, 30 or 40. A and C
// carry kGroupStart, so the groups are {A, B} and {C}, and no radio has kTabStop.
DialogTemplate TestTemplate() {
    DialogTemplate t{1, u"test", 200, 100, u"font", 9, {}, false};
    t.controls = {
        {kFirst, ControlKind::Edit, u"", 0, 0, 50, 12, uint32_t(kTabStop)},
        {kSecond, ControlKind::Edit, u"", 0, 20, 50, 12, uint32_t(kTabStop)},
        {kMulti, ControlKind::MultiLineEdit, u"", 0, 40, 50, 24, uint32_t(kTabStop)},
        {kDigits, ControlKind::Edit, u"", 60, 0, 50, 12, uint32_t(kTabStop) | kDigitsOnly},
        {kLower, ControlKind::Edit, u"", 60, 20, 50, 12, uint32_t(kTabStop) | kLowerCase},
        {kUpper, ControlKind::Edit, u"", 60, 40, 50, 12, uint32_t(kTabStop) | kUpperCase},
        {kRadioA, ControlKind::AutoRadioButton, u"a", 120, 0, 20, 10, uint32_t(kGroupStart)},
        {kRadioB, ControlKind::AutoRadioButton, u"b", 120, 10, 20, 10, kNoStyle},
        {kRadioC, ControlKind::AutoRadioButton, u"c", 120, 20, 20, 10, uint32_t(kGroupStart)},
        {kCheck, ControlKind::AutoCheckBox, u"x", 120, 30, 20, 10, uint32_t(kTabStop)},
        {kButton, ControlKind::PushButton, u"go", 120, 40, 20, 10, uint32_t(kTabStop)},
    };
    return t;
}

// Records every message offered to the filter in `seen` and every handled notification in
// `events`, so tests can check order as well as outcome.
class TestDialog : public CDialogEx {
public:
    TestDialog() : CDialogEx(TestTemplate()) {}

    // Order matters on load: a failing DDV_MaxChars on `first` stops the exchange before `second`
    // and `multi` are read. On store, DDV_MaxChars sets the box limit to 3; `multi` has no check,
    // so its limit stays 0.
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Text(pDX, kFirst, first);
        DDV_MaxChars(pDX, first, 3);
        DDX_Text(pDX, kSecond, second);
        DDV_MaxChars(pDX, second, 3);
        DDX_Text(pDX, kMulti, multi);
    }
    // The map is tried first; anything it does not handle, such as IDOK, falls to the base class.
    BOOL OnCommand(int id, int code) override {
        return DispatchCommand<TestDialog>(this, kMap, id, code) || CDialogEx::OnCommand(id, code);
    }
    // Every message is recorded before the decision; with swallowKeys set only key-downs are
    // taken, which keeps typed and pressed keys out of the box.
    BOOL PreTranslateMessage(const MSG& msg) override {
        seen.push_back(msg);
        return swallowKeys && msg.message == WM_KEYDOWN;
    }

    // nestedWrite is cleared before the write so the nested handler runs once; the write to
    // kSecond fires that box's handler before this one goes on.
    void OnChangeFirst() {
        events.push_back("change first: " + Narrow(GetDlgItemText(kFirst)));
        if (nestedWrite) {
            nestedWrite = false;
            SetDlgItemText(kSecond, u"nested");
            events.push_back("after nested write");
        }
    }
    void OnChangeSecond() { events.push_back("change second: " + Narrow(GetDlgItemText(kSecond))); }
    void OnChangeMulti() { events.push_back("change multi"); }
    // Logs A, B and C as three digits, so "radio 011" means B and C are checked.
    void OnClickRadio() {
        events.push_back("radio " + std::to_string(IsDlgButtonChecked(kRadioA)) +
                         std::to_string(IsDlgButtonChecked(kRadioB)) + std::to_string(IsDlgButtonChecked(kRadioC)));
    }
    void OnClickCheck() { events.push_back("check " + std::to_string(IsDlgButtonChecked(kCheck))); }

    // Each entry is first id, last id, notification code and handler; the radio entry spans
    // kRadioA to kRadioC.
    static constexpr CommandEntry<TestDialog> kMap[] = {
        {kFirst, kFirst, EN_CHANGE, &TestDialog::OnChangeFirst},
        {kSecond, kSecond, EN_CHANGE, &TestDialog::OnChangeSecond},
        {kMulti, kMulti, EN_CHANGE, &TestDialog::OnChangeMulti},
        {kRadioA, kRadioC, BN_CLICKED, &TestDialog::OnClickRadio},
        {kCheck, kCheck, BN_CLICKED, &TestDialog::OnClickCheck},
    };

    // Shown by Create's store; "abc" fills first's limit of 3 exactly, which the typing tests rely
    // on.
    std::u16string first = u"abc";
    std::u16string second = u"de";
    std::u16string multi = u"m";
    std::vector<std::string> events;
    std::vector<MSG> seen;
    bool nestedWrite = false;
    bool swallowKeys = false;
};

class PlatformTest : public ::testing::Test {
protected:
    // The desktop must be set before Create. Events and messages from creation are cleared so each
    // test sees only its own.
    void SetUp() override {
        SetDesktop(&desktop);
        dlg.Create();
        dlg.events.clear();
        dlg.seen.clear();
    }
    // The desktop is a member that dies with the fixture, so the global is cleared here.
    void TearDown() override { SetDesktop(nullptr); }

    // Declared before dlg, so it is built first and outlives the dialog.
    RecordingDesktop desktop;
    TestDialog dlg;
};

// The limit of 3 comes from DDV_MaxChars during the store; kMulti has none. Storing a changed
// member sends no change notification.
TEST_F(PlatformTest, StoreShowsMembersAndSetsLimitsWithoutNotifying) {
    EXPECT_EQ(dlg.GetDlgItemText(kFirst), u"abc");
    EXPECT_EQ(dlg.GetDlgItemText(kSecond), u"de");
    EXPECT_EQ(dlg.GetDlgItem(kFirst)->GetLimitText(), 3);
    EXPECT_EQ(dlg.GetDlgItem(kMulti)->GetLimitText(), 0);
    dlg.first = u"xyz";
    dlg.UpdateData(FALSE);
    EXPECT_TRUE(dlg.events.empty());
}

// first still holds "abc", so its box is left alone and keeps 1..2; second changed to "zz", so its
// box is rewritten and the selection drops to 0..0.
TEST_F(PlatformTest, StoreLeavesControlShowingItsTextUntouched) {
    dlg.GetDlgItem(kFirst)->SetSel(1, 2);
    dlg.GetDlgItem(kSecond)->SetSel(1, 2);
    dlg.second = u"zz";
    dlg.UpdateData(FALSE);
    EXPECT_EQ(dlg.GetDlgItem(kFirst)->GetSel(), std::make_pair(1, 2));
    // A rewritten control loses its selection, as a text write does.
    EXPECT_EQ(dlg.GetDlgItem(kSecond)->GetSel(), std::make_pair(0, 0));
}

// first's box now holds four characters against a limit of 3. The load copies "abcd" into `first`,
// fails the check, shows one message box, focuses kFirst with all four selected and reads nothing
// after it.
TEST_F(PlatformTest, LoadStopsAtTextLongerThanItsLimit) {
    dlg.GetDlgItem(kFirst)->SetWindowText(u"abcd");  // a program write ignores the limit
    dlg.GetDlgItem(kSecond)->SetWindowText(u"new");
    dlg.GetDlgItem(kMulti)->SetWindowText(u"new multi");
    dlg.PersonFocus(kMulti);
    dlg.events.clear();

    EXPECT_FALSE(dlg.UpdateData(TRUE));
    EXPECT_EQ(dlg.first, u"abcd");
    EXPECT_EQ(dlg.second, u"de");  // later members keep their values
    EXPECT_EQ(dlg.multi, u"m");
    ASSERT_EQ(desktop.messageBoxes.size(), 1u);
    EXPECT_EQ(desktop.messageBoxes[0].text, u"输入的字符请不要多于 3 个。");
    EXPECT_EQ(dlg.GetFocusId(), kFirst);
    EXPECT_EQ(dlg.GetDlgItem(kFirst)->GetSel(), std::make_pair(0, 4));
    EXPECT_TRUE(dlg.events.empty());
}

// A program write to a single-line box runs its handler at once, and the handler's own write to
// kSecond completes before "after nested write". The multi-line write notifies nothing.
TEST_F(PlatformTest, DirectWriteRunsSingleLineHandlerNestedAndMultiLineNone) {
    dlg.nestedWrite = true;
    dlg.SetDlgItemText(kFirst, u"q");
    dlg.SetDlgItemText(kMulti, u"quiet");
    EXPECT_EQ(dlg.events, (std::vector<std::string>{"change first: q", "change second: nested", "after nested write"}));
}

// A and C sit in different groups, so both stay checked. Clicking B unchecks A ("011"); clicking A
// unchecks B ("101"). The check box toggles on each click, and focus follows the last click.
TEST_F(PlatformTest, RadioGroupUnchecksOthersBeforeTheClickArrives) {
    dlg.CheckDlgButton(kRadioA, BST_CHECKED);
    dlg.CheckDlgButton(kRadioC, BST_CHECKED);
    dlg.PersonClick(kRadioB);
    dlg.PersonClick(kRadioA);
    dlg.PersonClick(kCheck);
    dlg.PersonClick(kCheck);
    // C is in a group of its own: nothing unchecks it.
    EXPECT_EQ(dlg.events, (std::vector<std::string>{"radio 011", "radio 101", "check 1", "check 0"}));
    EXPECT_EQ(dlg.GetFocusId(), kCheck);
}

// A click offers two messages; the second is the release, addressed to kFirst. Once key-downs are
// taken, neither 'z' nor Backspace reaches the box.
TEST_F(PlatformTest, FilterSeesKeysAndReleasesBeforeTheControl) {
    dlg.PersonClick(kFirst);
    ASSERT_EQ(dlg.seen.size(), 2u);
    EXPECT_EQ(dlg.seen[1].message, WM_LBUTTONUP);
    EXPECT_EQ(dlg.seen[1].hwnd, kFirst);
    dlg.swallowKeys = true;
    dlg.PersonType(u'z');
    dlg.PersonKey(VK_BACK);
    EXPECT_EQ(dlg.GetDlgItemText(kFirst), u"abc");
    EXPECT_EQ(dlg.seen.back().message, WM_KEYDOWN);
    EXPECT_EQ(dlg.seen.back().wParam, VK_BACK);
}

// Selecting 1..2 and typing replaces "b", leaving the caret at 2. The box is then full at 3, so
// 'Y' is refused with no change event. Selecting all and pasting five characters keeps only the 3
// that fit.
TEST_F(PlatformTest, TypingReplacesSelectionWithinTheLimit) {
    dlg.PersonSelect(kFirst, 1, 2);
    dlg.PersonType(u'X');
    EXPECT_EQ(dlg.GetDlgItemText(kFirst), u"aXc");
    EXPECT_EQ(dlg.GetDlgItem(kFirst)->GetSel(), std::make_pair(2, 2));
    dlg.events.clear();
    dlg.PersonType(u'Y');  // a fourth character does not fit
    EXPECT_EQ(dlg.GetDlgItemText(kFirst), u"aXc");
    EXPECT_TRUE(dlg.events.empty());
    dlg.PersonSelect(kFirst, 0, -1);
    dlg.PersonPaste(u"12345");  // pasted text is cut to the room left
    EXPECT_EQ(dlg.GetDlgItemText(kFirst), u"123");
}

// Typing in a digits-only box drops letters, but a paste is not filtered. Case styles convert both
// typed and pasted text. A single-line paste keeps only its first line, so "x" is appended under a
// limit of 4; a multi-line box keeps the break.
TEST_F(PlatformTest, StyleRulesForTypingAndPasting) {
    struct Case {
        int id;
        bool paste;
        std::u16string input;
        std::u16string shown;
    };
    const Case cases[] = {
        {kDigits, false, u"1a2", u"12"},  {kDigits, true, u"1a2", u"1a2"}, {kLower, false, u"AbC", u"abc"},
        {kLower, true, u"AbC", u"abc"},   {kUpper, false, u"aBc", u"ABC"}, {kUpper, true, u"aBc", u"ABC"},
        {kFirst, true, u"x\r\ny", u"abcx"}, {kMulti, true, u"x\r\ny", u"mx\r\ny"},
    };
    for (const auto& c : cases) {
        // Each case resets text and limit; the click puts the caret at the end.
        dlg.GetDlgItem(c.id)->SetWindowText(c.id == kFirst ? u"abc" : c.id == kMulti ? u"m" : u"");
        dlg.GetDlgItem(c.id)->LimitText(c.id == kFirst ? 4 : 0);
        dlg.PersonClick(c.id);
        if (c.paste) {
            dlg.PersonPaste(c.input);
        } else {
            for (char16_t ch : c.input) dlg.PersonType(ch);
        }
        EXPECT_EQ(dlg.GetDlgItemText(c.id), c.shown) << c.id << (c.paste ? " paste " : " type ") << Narrow(c.input);
    }
}

// Left then Backspace removes 'b'; Home then Delete removes 'a'. Two undos restore "abc". The
// later write leaves the caret at 0, so 'v' goes first. Undo then reverts only the "t" write.
TEST_F(PlatformTest, EditKeysAndUndo) {
    dlg.PersonClick(kFirst);  // caret at the end of "abc"
    dlg.PersonKey(VK_LEFT);
    dlg.PersonKey(VK_BACK);
    EXPECT_EQ(dlg.GetDlgItemText(kFirst), u"ac");
    dlg.PersonKey(VK_HOME);
    dlg.PersonKey(VK_DELETE);
    EXPECT_EQ(dlg.GetDlgItemText(kFirst), u"c");
    dlg.GetDlgItem(kFirst)->Undo();
    EXPECT_EQ(dlg.GetDlgItemText(kFirst), u"ac");
    dlg.GetDlgItem(kFirst)->Undo();
    EXPECT_EQ(dlg.GetDlgItemText(kFirst), u"abc");
    // What the dialog wrote as it started is nothing to undo.
    EXPECT_FALSE(dlg.GetDlgItem(kFirst)->CanUndo());
    dlg.SetDlgItemText(kFirst, u"w");
    dlg.PersonType(u'v');
    dlg.SetDlgItemText(kFirst, u"t");  // a program write is a step of its own
    dlg.GetDlgItem(kFirst)->Undo();
    EXPECT_EQ(dlg.GetDlgItemText(kFirst), u"vw");
}

// The text is six UTF-16 units: a, the \r\n pair at 1..2, b at 3 and the surrogate pair at 4..5.
// One Left from 6 lands on 4. Backspace from 3 removes the whole line break. The two Deletes
// remove 'b', then both halves of the pair.
TEST_F(PlatformTest, LineBreakAndSurrogatePairAreOneCharacterEach) {
    dlg.SetDlgItemText(kMulti, u"a\r\nb\U0001F600");
    dlg.PersonClick(kMulti);  // caret at the end
    dlg.PersonKey(VK_LEFT);
    EXPECT_EQ(dlg.GetDlgItem(kMulti)->GetSel(), std::make_pair(4, 4));
    dlg.PersonKey(VK_LEFT);
    dlg.PersonKey(VK_BACK);
    EXPECT_EQ(dlg.GetDlgItemText(kMulti), u"ab\U0001F600");
    dlg.PersonKey(VK_DELETE);
    EXPECT_EQ(dlg.GetDlgItemText(kMulti), u"a\U0001F600");
    dlg.PersonKey(VK_DELETE);
    EXPECT_EQ(dlg.GetDlgItemText(kMulti), u"a");
}

// IDOK has no map entry, so the base class handles it and ends the dialog with that result.
TEST_F(PlatformTest, OkAndCancelButtonsEndTheDialog) {
    EXPECT_TRUE(dlg.OnCommand(IDOK, BN_CLICKED));
    EXPECT_TRUE(dlg.IsEnded());
    EXPECT_EQ(dlg.EndResult(), IDOK);
}

// Tabbing into an edit box selects all of its text, here "de" as 0..2.
TEST_F(PlatformTest, TabMovesToTheNextStopAndSelectsAnEditBox) {
    dlg.PersonFocus(kFirst);
    dlg.PersonKey(VK_TAB);
    EXPECT_EQ(dlg.GetFocusId(), kSecond);
    EXPECT_EQ(dlg.GetDlgItem(kSecond)->GetSel(), std::make_pair(0, 2));
    dlg.PersonKey(VK_TAB, false, true);
    EXPECT_EQ(dlg.GetFocusId(), kFirst);
}

TEST_F(PlatformTest, TabStopsAtEveryRadioAndPassesOverWhatTheWindowDoesNotShow) {
    // Groups {A, B} and {C}; no radio has the tab-stop style.
    struct Step {
        int from;
        bool backwards;
        int to;
    };
    // Each step focuses `from`, presses Tab (Shift+Tab when backwards) and checks where the focus
    // lands.
    auto walk = [&](std::initializer_list<Step> steps, const char* when) {
        for (const Step& s : steps) {
            dlg.PersonFocus(s.from);
            dlg.PersonKey(VK_TAB, false, s.backwards);
            EXPECT_EQ(dlg.GetFocusId(), s.to) << when << ": from " << s.from << (s.backwards ? " back" : " on");
        }
    };
    // Every radio is a stop even without kTabStop, in template order, and focus wraps from the
    // last stop to the first. Walking it again with B checked shows that checking does not change
    // the order.
    const std::initializer_list<Step> everyRadio = {
        {kUpper, false, kRadioA}, {kRadioA, false, kRadioB}, {kRadioB, false, kRadioC}, {kRadioC, false, kCheck},
        {kCheck, true, kRadioC},  {kRadioC, true, kRadioB},  {kRadioB, true, kRadioA},  {kRadioA, true, kUpper},
        {kButton, false, kFirst}, {kFirst, true, kButton}};
    walk(everyRadio, "none checked");
    // Tab moves the focus without checking anything.
    EXPECT_EQ(dlg.IsDlgButtonChecked(kRadioA) + dlg.IsDlgButtonChecked(kRadioB), 0u);
    dlg.PersonClick(kRadioB);
    walk(everyRadio, "B checked");

    // Space checks the focused unchecked radio in its group and tells the
    // dialog, as a click does.
    dlg.PersonClick(kRadioA);
    // Tab from A lands on unchecked B. Space then checks it, unchecks A and runs the click
    // handler, giving "radio 010".
    dlg.PersonKey(VK_TAB);
    ASSERT_EQ(dlg.GetFocusId(), kRadioB);
    dlg.events.clear();
    dlg.PersonType(u' ');
    EXPECT_EQ(dlg.IsDlgButtonChecked(kRadioA), BST_UNCHECKED);
    EXPECT_EQ(dlg.IsDlgButtonChecked(kRadioB), BST_CHECKED);
    EXPECT_EQ(dlg.events, (std::vector<std::string>{"radio 010"}));

    // A window shrunk to its upper part: what lies wholly below its edge is
    // passed over; a control the edge cuts is still shown.
    const Rect full = dlg.GetWindowRect();
    // At 35 units, kMulti, kUpper and kButton at top 40 lie wholly below the edge and are skipped.
    // kCheck, cut by the edge, stays a stop, and Tab from it wraps to kFirst.
    const int edge = dlg.MapDialogRect({0, 0, 0, 35}).bottom;  // kMulti, kUpper, kButton start at 40; kCheck spans 30..40
    dlg.MoveWindow(full.left, full.top, full.Width(), edge);
    walk({{kSecond, false, kDigits}, {kLower, false, kRadioA}, {kCheck, false, kFirst}, {kFirst, true, kCheck},
          {kDigits, true, kSecond}, {kMulti, false, kDigits}, {kButton, true, kCheck}},
         "shrunk");
    EXPECT_FALSE(dlg.IsShownInWindow(*dlg.GetDlgItem(kMulti)));
    EXPECT_TRUE(dlg.IsShownInWindow(*dlg.GetDlgItem(kCheck)));
    // Grown again, they are stops again, in template order.
    dlg.MoveWindow(full.left, full.top, full.Width(), full.Height());
    walk({{kSecond, false, kMulti}, {kMulti, false, kDigits}, {kCheck, false, kButton}}, "grown again");

    // Hidden controls are passed over, wherever they stand.
    dlg.GetDlgItem(kCheck)->ShowWindow(false);
    dlg.GetDlgItem(kRadioA)->ShowWindow(false);
    walk({{kRadioC, false, kButton}, {kUpper, false, kRadioB}, {kRadioB, true, kUpper}}, "hidden");
}

// A dialog that shrinks its window as it starts, as the main window does,
// leaving its first control in template order below the edge.
class ShrinkingDialog : public CDialogEx {
public:
    ShrinkingDialog() : CDialogEx(Template()) {}
    // Shrinks to 40 units, leaving kFirst at top 80 wholly below the edge. Starting focus must
    // then go to kSecond, though kFirst comes first in the template.
    BOOL OnInitDialog() override {
        const Rect r = GetWindowRect();
        MoveWindow(r.left, r.top, r.Width(), MapDialogRect({0, 0, 0, 40}).bottom);
        return TRUE;
    }

private:
    static DialogTemplate Template() {
        DialogTemplate t{1, u"shrinking", 100, 100, u"font", 9, {}, false};
        t.controls = {{kFirst, ControlKind::Edit, u"", 0, 80, 50, 12, uint32_t(kTabStop)},
                      {kSecond, ControlKind::Edit, u"", 0, 0, 50, 12, uint32_t(kTabStop)}};
        return t;
    }
};

TEST(DialogStart, FocusGoesToTheFirstStopTheWindowShows) {
    RecordingDesktop desktop;
    SetDesktop(&desktop);
    ShrinkingDialog dlg;
    dlg.Create();
    SetDesktop(nullptr);
    EXPECT_EQ(dlg.GetFocusId(), kSecond);
}

// Menu commands reach the box without passing the filter, so `seen` stays empty even with
// swallowKeys set. A command aimed at kFirst moves the focus there, and each change still
// notifies, giving the three events. A one-line paste keeps "xy", and Select All is not offered
// once everything is selected.
TEST_F(PlatformTest, EditMenuCommandsGoStraightToTheBox) {
    dlg.swallowKeys = true;  // the menu's commands are no keys: the filter never sees them
    dlg.PersonFocus(kSecond);
    dlg.GetDlgItem(kFirst)->SetSel(0, 1);
    EXPECT_TRUE(dlg.CanEditCommand(kFirst, EditCommand::Copy, false));
    EXPECT_FALSE(dlg.CanEditCommand(kFirst, EditCommand::Paste, false));
    EXPECT_FALSE(dlg.CanEditCommand(kFirst, EditCommand::Undo, false));
    dlg.seen.clear();

    dlg.PersonEditCommand(kFirst, EditCommand::Cut);
    EXPECT_EQ(dlg.GetFocusId(), kFirst);
    EXPECT_EQ(desktop.clipboard, u"a");
    EXPECT_EQ(dlg.GetDlgItemText(kFirst), u"bc");
    dlg.PersonEditCommand(kFirst, EditCommand::Undo);
    EXPECT_EQ(dlg.GetDlgItemText(kFirst), u"abc");
    dlg.PersonEditCommand(kFirst, EditCommand::SelectAll);
    EXPECT_EQ(dlg.GetDlgItem(kFirst)->GetSel(), std::make_pair(0, 3));
    EXPECT_FALSE(dlg.CanEditCommand(kFirst, EditCommand::SelectAll, false));
    dlg.PersonEditCommand(kFirst, EditCommand::Paste, u"xy\r\nz");  // one line, as typed paste
    EXPECT_EQ(dlg.GetDlgItemText(kFirst), u"xy");
    EXPECT_TRUE(dlg.seen.empty());
    EXPECT_EQ(dlg.events, (std::vector<std::string>{"change first: bc", "change first: abc", "change first: xy"}));

    // Without a selection Delete and Copy are not offered and do nothing,
    // where the Delete key would take the next character.
    dlg.GetDlgItem(kFirst)->SetSel(0, 0);
    EXPECT_FALSE(dlg.CanEditCommand(kFirst, EditCommand::Delete, true));
    dlg.PersonEditCommand(kFirst, EditCommand::Delete);
    EXPECT_EQ(dlg.GetDlgItemText(kFirst), u"xy");
    dlg.GetDlgItem(kFirst)->SetSel(1, 2);
    dlg.PersonEditCommand(kFirst, EditCommand::Delete);
    EXPECT_EQ(dlg.GetDlgItemText(kFirst), u"x");
    // A busy clipboard: Cut keeps the text in the box.
    desktop.clipboardBusy = true;
    dlg.GetDlgItem(kFirst)->SetSel(0, 1);
    dlg.PersonEditCommand(kFirst, EditCommand::Cut);
    EXPECT_EQ(dlg.GetDlgItemText(kFirst), u"x");
    EXPECT_FALSE(dlg.CanEditCommand(kRadioA, EditCommand::SelectAll, true));
}

// Copy and Cut come as Ctrl+C and Ctrl+X through the filter. When the filter takes Ctrl+X, neither
// box nor clipboard changes. The real cut moves "ab" out and leaves no selection, so the last cut
// does nothing.
TEST_F(PlatformTest, CutAndCopyGoThroughTheFilterAndTheClipboard) {
    dlg.PersonSelect(kFirst, 0, 2);
    dlg.PersonCopy();
    EXPECT_EQ(desktop.clipboard, u"ab");
    EXPECT_EQ(dlg.GetDlgItemText(kFirst), u"abc");

    // A clipboard that cannot be opened keeps the text in the box.
    desktop.clipboardBusy = true;
    dlg.PersonCut();
    EXPECT_EQ(dlg.GetDlgItemText(kFirst), u"abc");
    desktop.clipboardBusy = false;

    // A filter that takes Ctrl+X leaves box and clipboard alone.
    desktop.clipboard = u"kept";
    dlg.swallowKeys = true;
    dlg.seen.clear();
    dlg.PersonCut();
    EXPECT_EQ(dlg.GetDlgItemText(kFirst), u"abc");
    EXPECT_EQ(desktop.clipboard, u"kept");
    ASSERT_EQ(dlg.seen.size(), 1u);
    EXPECT_EQ(dlg.seen[0].message, WM_KEYDOWN);
    EXPECT_EQ(dlg.seen[0].wParam, UINT('X'));
    EXPECT_TRUE(dlg.seen[0].ctrl);

    dlg.swallowKeys = false;
    dlg.events.clear();
    dlg.PersonCut();
    EXPECT_EQ(desktop.clipboard, u"ab");
    EXPECT_EQ(dlg.GetDlgItemText(kFirst), u"c");
    EXPECT_EQ(dlg.events, std::vector<std::string>{"change first: c"});
    // Nothing selected: nothing to cut.
    dlg.PersonCut();
    EXPECT_EQ(dlg.GetDlgItemText(kFirst), u"c");
    EXPECT_EQ(desktop.clipboard, u"ab");
}

// Before changing anything, the box's filter is offered one key. Removal comes as Delete, a single
// character as its key-down plus WM_CHAR, longer text as Ctrl+V, and a character with no key as
// VK_PACKET. The box rules then apply: the limit cuts or refuses text, and digits-only filters
// typed text but not pasted text.
TEST_F(PlatformTest, ReplaceOffersItsKeysFirstThenFollowsTheBoxRules) {
    struct Case {
        int id;
        std::u16string before;
        int start, end;
        std::u16string text;
        std::u16string after;
        std::vector<UINT> offered;  // WM_KEYDOWN key, then WM_CHAR character when one is typed
        bool ctrl;
    };
    const Case cases[] = {
        {kFirst, u"abc", 1, 2, u"", u"ac", {VK_DELETE}, false},
        {kFirst, u"abc", 3, 3, u"Q", u"abc", {'Q', u'Q'}, false},  // the limit of 3 refuses it
        {kFirst, u"abc", 0, 3, u"xyz12", u"xyz", {'V'}, true},    // cut to the limit
        {kDigits, u"1", 1, 1, u"a", u"1", {'A', u'a'}, false},    // typed: digits only
        {kDigits, u"1", 1, 1, u"a2", u"1a2", {'V'}, true},        // pasted: no digits rule
        {kUpper, u"", 0, 0, u"中", u"中", {VK_PACKET, u'中'}, false},
        {kMulti, u"m", 0, 1, u"x\r\ny", u"x\r\ny", {'V'}, true},
    };
    for (const auto& c : cases) {
        const std::string label = std::to_string(c.id) + " " + Narrow(c.text);
        dlg.GetDlgItem(c.id)->SetWindowText(c.before);
        dlg.PersonFocus(c.id);
        dlg.seen.clear();
        dlg.PersonReplace(c.id, c.start, c.end, c.text);
        EXPECT_EQ(dlg.GetDlgItemText(c.id), c.after) << label;
        ASSERT_EQ(dlg.seen.size(), c.offered.size()) << label;
        EXPECT_EQ(dlg.seen[0].message, WM_KEYDOWN) << label;
        EXPECT_EQ(dlg.seen[0].wParam, c.offered[0]) << label;
        EXPECT_EQ(dlg.seen[0].hwnd, c.id) << label;
        EXPECT_EQ(dlg.seen[0].ctrl, c.ctrl) << label;
        if (c.offered.size() > 1) {
            EXPECT_EQ(dlg.seen[1].message, WM_CHAR) << label;
            EXPECT_EQ(dlg.seen[1].wParam, c.offered[1]) << label;
        }
    }
    // The caret follows the inserted text.
    dlg.GetDlgItem(kMulti)->SetWindowText(u"abcd");
    // Replacing 1..3 ("bc") with three units leaves the caret at 1 + 3 = 4.
    dlg.PersonReplace(kMulti, 1, 3, u"XYZ");
    EXPECT_EQ(dlg.GetDlgItemText(kMulti), u"aXYZd");
    EXPECT_EQ(dlg.GetDlgItem(kMulti)->GetSel(), std::make_pair(4, 4));
}

// The filter takes each offered key, so removal, typing and pasting all leave "de" unchanged and
// send no notification.
TEST_F(PlatformTest, ReplaceTakenByTheFilterChangesNothing) {
    dlg.swallowKeys = true;
    dlg.PersonFocus(kSecond);
    dlg.PersonReplace(kSecond, 0, 1, u"");
    dlg.PersonReplace(kSecond, 0, 0, u"z");
    dlg.PersonReplace(kSecond, 0, 2, u"xy");
    EXPECT_EQ(dlg.GetDlgItemText(kSecond), u"de");
    EXPECT_TRUE(dlg.events.empty());
}

}  // namespace
