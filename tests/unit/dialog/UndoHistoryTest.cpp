// An edit box's undo and redo: many steps, a run of typing one step, a
// refused keystroke leaving no trace, and a history that keeps changes, not
// copies of the text.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "FreshDialog.h"
#include "dialog/CBitwrightDlg.h"
#include "dialog/Resource.h"
#include "platform/CDialogEx.h"
#include "platform/RecordingDesktop.h"
#include "platform/TextWatch.h"
#include "platform/WideText.h"

using namespace platform;

namespace {

enum : int { kLine = 10, kMulti = 11 };

DialogTemplate BoxesTemplate() {
    DialogTemplate t{1, u"undo", 200, 100, u"font", 9, {}, false};
    t.controls = {
        {kLine, ControlKind::Edit, u"", 0, 0, 80, 12, uint32_t(kTabStop)},
        {kMulti, ControlKind::MultiLineEdit, u"", 0, 20, 80, 24, uint32_t(kTabStop | kWantReturn)},
    };
    return t;
}

class BoxesDialog : public CDialogEx {
public:
    BoxesDialog() : CDialogEx(BoxesTemplate()) {}
};

class UndoHistoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetDesktop(&desktop);
        dlg.Create();
    }
    void TearDown() override { SetDesktop(nullptr); }

    // One action, as a person takes it: letters are typed; "<" ">" "^" "$"
    // are Left, Right, Home and End; "[a,b]" selects; "P:text" pastes;
    // "B" "D" "N" "A" are Backspace, Delete, Enter and Ctrl+A; "Z" and "Y"
    // Ctrl+Z and Ctrl+Y; "u" and "r" the context menu's undo and redo;
    // "W:text" a program write.
    void Act(int id, const std::string& op) {
        if (op.rfind("P:", 0) == 0) return dlg.PersonPaste(Widen(op.substr(2)));
        if (op.rfind("W:", 0) == 0) return dlg.SetDlgItemText(id, Widen(op.substr(2)));
        if (op[0] == '[') {
            const std::size_t comma = op.find(',');
            return dlg.PersonSelect(id, std::stoi(op.substr(1)), std::stoi(op.substr(comma + 1)));
        }
        if (op == "<") return dlg.PersonKey(VK_LEFT);
        if (op == ">") return dlg.PersonKey(VK_RIGHT);
        if (op == "^") return dlg.PersonKey(VK_HOME);
        if (op == "$") return dlg.PersonKey(VK_END);
        if (op == "B") return dlg.PersonKey(VK_BACK);
        if (op == "D") return dlg.PersonKey(VK_DELETE);
        if (op == "N") return dlg.PersonKey(VK_RETURN);
        if (op == "A") return dlg.PersonKey('A', true);
        if (op == "Z") return dlg.PersonKey('Z', true);
        if (op == "Y") return dlg.PersonKey('Y', true);
        if (op == "u") return dlg.PersonEditCommand(id, EditCommand::Undo);
        if (op == "r") return dlg.PersonEditCommand(id, EditCommand::Redo);
        for (const char16_t c : Widen(op)) dlg.PersonType(c);
    }

    RecordingDesktop desktop;
    BoxesDialog dlg;
};

struct Expect {
    const char* op;
    const char16_t* text;
    int start;
    int end;
};

struct EditCase {
    const char* name;
    bool multiLineOnly;
    std::vector<Expect> steps;
};

const EditCase kEditCases[] = {
    {"TypingOverASelectionIsOneStepWithWhatItReplaced", false,
     {{"P:0123456789", u"0123456789", 10, 10},
      {"A", u"0123456789", 0, 10},
      {"hello", u"hello", 5, 5},
      {"Z", u"0123456789", 0, 10},
      {"Z", u"", 0, 0},
      {"Z", u"", 0, 0},
      {"Y", u"0123456789", 10, 10},
      {"Y", u"hello", 5, 5},
      {"Y", u"hello", 5, 5}}},
    {"AMoveOfTheCaretStartsANewRun", false,
     {{"ab", u"ab", 2, 2},
      {"<", u"ab", 1, 1},
      {"c", u"acb", 2, 2},
      {"Z", u"ab", 1, 1},
      {"Z", u"", 0, 0},
      {"Y", u"ab", 2, 2},
      {"Y", u"acb", 2, 2}}},
    {"BackspacesAfterTypingAreARunOfTheirOwn", false,
     {{"abc", u"abc", 3, 3},
      {"B", u"ab", 2, 2},
      {"B", u"a", 1, 1},
      {"Z", u"abc", 3, 3},
      {"Z", u"", 0, 0},
      {"Y", u"abc", 3, 3},
      {"Y", u"a", 1, 1}}},
    {"DeletesAreOneRun", false,
     {{"abcd", u"abcd", 4, 4}, {"^", u"abcd", 0, 0}, {"D", u"bcd", 0, 0}, {"D", u"cd", 0, 0}, {"Z", u"abcd", 0, 0}, {"Z", u"", 0, 0}}},
    {"APasteIsAStepOfItsOwn", false,
     {{"ab", u"ab", 2, 2},
      {"P:xyz", u"abxyz", 5, 5},
      {"cd", u"abxyzcd", 7, 7},
      {"Z", u"abxyz", 5, 5},
      {"Z", u"ab", 2, 2},
      {"Z", u"", 0, 0}}},
    {"DeletingASelectionIsAStepOfItsOwn", false,
     {{"abcd", u"abcd", 4, 4},
      {"[2,4]", u"abcd", 2, 4},
      {"D", u"ab", 2, 2},
      {"x", u"abx", 3, 3},
      {"Z", u"ab", 2, 2},
      {"Z", u"abcd", 2, 4},
      {"Z", u"", 0, 0}}},
    {"TypingAfterBackspaceIsANewStep", false,
     {{"abc", u"abc", 3, 3}, {"B", u"ab", 2, 2}, {"x", u"abx", 3, 3}, {"Z", u"ab", 2, 2}, {"Z", u"abc", 3, 3}, {"Z", u"", 0, 0}}},
    {"AnEditAfterUndoForgetsTheRedo", false,
     {{"abc", u"abc", 3, 3}, {"Z", u"", 0, 0}, {"x", u"x", 1, 1}, {"Y", u"x", 1, 1}, {"Z", u"", 0, 0}, {"Y", u"x", 1, 1}}},
    {"TheMenuUndoesAndRedoesTheSameSteps", false,
     {{"ab", u"ab", 2, 2},
      {"B", u"a", 1, 1},
      {"u", u"ab", 2, 2},
      {"u", u"", 0, 0},
      {"r", u"ab", 2, 2},
      {"Z", u"", 0, 0},
      {"Y", u"ab", 2, 2},
      {"r", u"a", 1, 1}}},
    {"AProgramWriteIsOneStep", false,
     {{"ab", u"ab", 2, 2}, {"W:new", u"new", 0, 0}, {"Z", u"ab", 2, 2}, {"Y", u"new", 0, 0}, {"Z", u"ab", 2, 2}, {"Z", u"", 0, 0}}},
    {"ALineBreakIsAStepOfItsOwn", true,
     {{"ab", u"ab", 2, 2},
      {"N", u"ab\r\n", 4, 4},
      {"cd", u"ab\r\ncd", 6, 6},
      {"Z", u"ab\r\n", 4, 4},
      {"Z", u"ab", 2, 2},
      {"Z", u"", 0, 0},
      {"Y", u"ab", 2, 2},
      {"Y", u"ab\r\n", 4, 4},
      {"Y", u"ab\r\ncd", 6, 6}}},
};

TEST_F(UndoHistoryTest, EditSequencesGiveTheTextAndSelectionAfterEachStep) {
    for (const EditCase& c : kEditCases) {
        for (const int id : {kLine, kMulti}) {
            if (c.multiLineOnly && id == kLine) continue;
            dlg.PersonFocus(id);
            dlg.SetDlgItemText(id, u"");
            dlg.PersonKey('A', true);  // a fresh run
            // Whatever the box held before the case stays below its steps.
            for (const Expect& step : c.steps) {
                Act(id, step.op);
                EXPECT_EQ(Narrow(dlg.GetDlgItemText(id)), Narrow(step.text)) << c.name << " " << id << " after " << step.op;
                EXPECT_EQ(dlg.GetDlgItem(id)->GetSel(), std::make_pair(step.start, step.end))
                    << c.name << " " << id << " after " << step.op;
            }
            // Back to where the case started, and no further.
            while (dlg.GetDlgItem(id)->CanUndo() && dlg.GetDlgItemText(id) != u"") dlg.PersonKey('Z', true);
        }
    }
}

// Tells the range of the last change.
class RangeWatch : public TextWatch {
public:
    void TextReplaced(int start, int oldEnd, int newEnd, std::u16string_view) override { last = {start, oldEnd, newEnd}; }
    bool WantsRemovedText() const override { return false; }
    std::vector<int> last;
};

TEST_F(UndoHistoryTest, AMillionCharacterBoxKeepsChangesNotCopies) {
    CWnd& box = *dlg.GetDlgItem(kMulti);
    RangeWatch watch;
    box.SetTextWatch(&watch);
    const std::u16string million(1000000, u'm');
    dlg.SetDlgItemText(kMulti, million);
    dlg.PersonSelect(kMulti, 500000, 500000);
    for (const char16_t c : std::u16string(u"typed")) dlg.PersonType(c);
    EXPECT_LT(box.History().StoredChars(), 100u);
    // Undo and redo tell the watch what they change, not the whole text.
    dlg.PersonKey('Z', true);
    EXPECT_EQ(watch.last, (std::vector<int>{500000, 500005, 500000}));
    EXPECT_TRUE(box.GetWindowText() == million);
    dlg.PersonKey('Y', true);
    EXPECT_EQ(watch.last, (std::vector<int>{500000, 500000, 500005}));
    EXPECT_LT(box.History().StoredChars(), 100u);

    // Typing over it all keeps what it replaced, once; four such steps pass
    // the bound and the oldest go.
    for (int i = 0; i < 5; ++i) {
        dlg.PersonKey('A', true);
        dlg.PersonType(u'x');
        dlg.PersonKey('A', true);
        dlg.PersonPaste(million);
    }
    EXPECT_LE(box.History().StoredChars(), EditHistory::kMaxStoredChars);
    EXPECT_GE(box.History().StoredChars(), 3000000u);
    dlg.PersonKey('Z', true);
    EXPECT_EQ(box.GetWindowText(), u"x");
    dlg.PersonKey('Z', true);
    EXPECT_TRUE(box.GetWindowText() == million);
    box.SetTextWatch(nullptr);

    // A program write that removes more than a box may keep cannot be
    // undone, and the steps before it cannot be reached.
    const std::u16string huge(EditHistory::kMaxStoredChars + 1, u'h');
    dlg.SetDlgItemText(kMulti, huge);
    dlg.SetDlgItemText(kMulti, u"small");
    EXPECT_FALSE(box.CanUndo());
    EXPECT_EQ(box.History().StoredChars(), 0u);
}

TEST_F(UndoHistoryTest, TheOldestStepsGoPastTheStepBound) {
    dlg.PersonFocus(kLine);
    for (std::size_t i = 0; i < EditHistory::kMaxSteps + 50; ++i) {
        dlg.PersonType(u'a');
        dlg.PersonKey(VK_LEFT);  // each letter a step of its own
    }
    const CWnd& box = *dlg.GetDlgItem(kLine);
    EXPECT_EQ(box.History().UndoSteps(), EditHistory::kMaxSteps);
    while (box.CanUndo()) dlg.PersonKey('Z', true);
    EXPECT_EQ(box.GetWindowTextLength(), 50);
}

TEST(RefusedKeystroke, A17thHexDigitLeavesTheHistoryAsItWas) {
    FreshDialog fresh;
    CBitwrightDlg& dlg = fresh.dlg;
    dlg.PersonFocus(IDC_HEX);
    dlg.PersonSelect(IDC_HEX, 2, -1);  // the digits after "0x"
    const std::u16string before = dlg.GetDlgItemText(IDC_HEX);
    const std::u16string decBefore = dlg.GetDlgItemText(IDC_DEC);
    for (const char16_t c : std::u16string(u"123456789abcdef1")) dlg.PersonType(c);
    const std::u16string full = dlg.GetDlgItemText(IDC_HEX);
    ASSERT_EQ(full.size(), 18u);
    EXPECT_EQ(Narrow(dlg.GetDlgItemText(IDC_DEC)), "1311768467463790321");
    dlg.PersonType(u'2');  // refused, with a warning
    EXPECT_EQ(dlg.GetDlgItemText(IDC_HEX), full);
    EXPECT_FALSE(dlg.GetDlgItem(IDC_HEX)->CanRedo());
    // The run of sixteen digits is one step, still there.
    dlg.PersonKey('Z', true);
    EXPECT_EQ(dlg.GetDlgItemText(IDC_HEX), before);
    EXPECT_EQ(dlg.GetDlgItemText(IDC_DEC), decBefore);
    dlg.PersonKey('Y', true);
    EXPECT_EQ(Narrow(dlg.GetDlgItemText(IDC_HEX)), Narrow(full));
    EXPECT_EQ(dlg.GetDlgItemText(IDC_DEC), u"1311768467463790321");

    // Refused with a step to redo: the redo stays.
    dlg.PersonSelect(IDC_HEX, 2, 3);
    dlg.PersonType(u'9');
    const std::u16string nine = dlg.GetDlgItemText(IDC_HEX);
    dlg.PersonKey('Z', true);
    dlg.PersonKey(VK_END);
    dlg.PersonType(u'2');
    EXPECT_EQ(dlg.GetDlgItemText(IDC_HEX), full);
    dlg.PersonKey('Y', true);
    EXPECT_EQ(dlg.GetDlgItemText(IDC_HEX), nine);
}

}  // namespace
