// The text box's edits write only the groups of the changed units into the
// code-unit boxes. Two dialogs take the same random edits, one writing the
// boxes whole after every edit of the text, and must agree after every
// action: every control's text, selection, undo and check, and the members.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "CBitwrightDlgTestAccess.h"
#include "CodePageGuard.h"
#include "FreshDialog.h"
#include "dialog/Resource.h"
#include "encoding/GroupOffsets.h"
#include "platform/CodePage.h"
#include "platform/WideText.h"

namespace {

using platform::SetDesktop;

constexpr int kPanelBoxes[] = {IDC_TEXT, IDC_UNICODE, IDC_ANSI, IDC_UTF8};
constexpr int kRadios[] = {IDC_UNICODE_LITTLE, IDC_UNICODE_BIG, IDC_ANSI_LITTLE, IDC_ANSI_BIG,
                           IDC_MD5_32,         IDC_MD5_16,      IDC_CRC32,       IDC_CRC64};
constexpr unsigned kCodePages[] = {936, 1252, 932, 949, 1255};

// Characters of every kind the groups tell apart: ASCII, two- and
// three-byte UTF-8, characters outside a code page, surrogate halves and
// pairs, line breaks, tabs and the digits and separators the code-unit
// boxes read.
const std::u16string kAlphabet = std::u16string(u"aZ09 ,-x\t\r\n\u00e9\u00ff\u0100\u05d0\u4e2d\u6587\u3042\uac00\ufffd\u20ac") +
                                 char16_t(0xD83D) + char16_t(0xDE00) + char16_t(0xDC00);

class Twins {
public:
    Twins() {
        CBitwrightDlgTestAccess::WriteCodeUnitsWhole(whole.dlg, true);
        for (FreshDialog* d : {&patched, &whole}) {
            SetDesktop(&d->desktop);
            d->dlg.PersonClick(IDC_ENCODING_PANEL);
        }
    }

    template <typename Action>
    void Do(const Action& action) {
        for (FreshDialog* d : {&patched, &whole}) {
            SetDesktop(&d->desktop);
            action(d->dlg);
        }
    }

    // Empty when both agree; else what differs.
    std::string Difference() const {
        const auto& controls = patched.dlg.Controls();
        for (std::size_t i = 0; i < controls.size(); ++i) {
            const auto& control = controls[i];
            const int id = control->GetDlgCtrlID();
            const platform::CWnd& other = *whole.dlg.Controls()[i];
            const std::string name = "control " + std::to_string(id);
            if (control->GetWindowText() != other.GetWindowText())
                return name + " shows \"" + platform::Narrow(control->GetWindowText()).substr(0, 200) +
                       "\" instead of \"" + platform::Narrow(other.GetWindowText()).substr(0, 200) + "\"";
            if (control->GetSel() != other.GetSel() || control->Caret() != other.Caret())
                return name + ": another selection";
            if (control->CanUndo() != other.CanUndo() || control->CanRedo() != other.CanRedo())
                return name + ": another undo";
            if (control->GetCheck() != other.GetCheck()) return name + ": another check";
            if (control->ScrolledToBottomCount() != other.ScrolledToBottomCount()) return name + ": another scroll";
        }
        const CBitwrightDlg& a = patched.dlg;
        const CBitwrightDlg& b = whole.dlg;
        if (a.m_plainText != b.m_plainText.str() || a.m_unicodeText != b.m_unicodeText.str() ||
            a.m_ansiText != b.m_ansiText.str() || a.m_utf8Text != b.m_utf8Text.str() || a.m_md5Text != b.m_md5Text ||
            a.m_crcText != b.m_crcText)
            return "the members differ";
        if (a.GetFocusId() != b.GetFocusId()) return "another focus";
        return {};
    }

    FreshDialog patched;
    FreshDialog whole;
};

class RandomEdits {
public:
    explicit RandomEdits(unsigned seed) : m_random(seed) {}

    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }

    std::u16string Text(std::size_t length) {
        std::u16string text;
        for (std::size_t i = 0; i < length; ++i) text += kAlphabet[static_cast<std::size_t>(Below(static_cast<int>(kAlphabet.size())))];
        return text;
    }

    // Digits and separators as a person types them into a code-unit box.
    std::u16string Digits(std::size_t length) {
        static const std::u16string digits = u"0123456789ABCDEFabcdef, ";
        std::u16string text;
        for (std::size_t i = 0; i < length; ++i) text += digits[static_cast<std::size_t>(Below(static_cast<int>(digits.size())))];
        return text;
    }

    // One action a person could take on the panel; its description.
    std::string Act(Twins& twins) {
        const int box = kPanelBoxes[Below(4)];
        const bool textBox = box == IDC_TEXT;
        const int length = twins.patched.dlg.GetDlgItem(box)->GetWindowTextLength();
        switch (Below(textBox ? 12 : 16)) {
            case 0: {
                const int start = Below(length + 1);
                const int end = start + Below(length - start + 1);
                twins.Do([&](CBitwrightDlg& d) { d.PersonSelect(box, start, end); });
                return "select " + std::to_string(start) + ".." + std::to_string(end) + " in " + std::to_string(box);
            }
            case 1:
            case 2: {
                // Mostly a few characters, now and then several blocks' worth.
                const std::size_t n = Below(8) == 0 ? 3000 + static_cast<std::size_t>(Below(9000)) : 1 + static_cast<std::size_t>(Below(6));
                const std::u16string text = textBox ? Text(n) : Digits(n);
                twins.Do([&](CBitwrightDlg& d) {
                    d.PersonFocus(box);
                    d.PersonPaste(text);
                });
                return "paste " + std::to_string(n) + " into " + std::to_string(box);
            }
            case 3:
            case 4: {
                const std::u16string text = textBox ? Text(1) : Digits(1);
                twins.Do([&](CBitwrightDlg& d) {
                    d.PersonFocus(box);
                    d.PersonType(text[0]);
                });
                return "type into " + std::to_string(box);
            }
            case 5:
                twins.Do([&](CBitwrightDlg& d) {
                    d.PersonFocus(box);
                    d.PersonKey(platform::VK_BACK);
                });
                return "backspace in " + std::to_string(box);
            case 6:
                twins.Do([&](CBitwrightDlg& d) {
                    d.PersonFocus(box);
                    d.PersonKey(platform::VK_DELETE);
                });
                return "delete in " + std::to_string(box);
            case 7: {
                const bool redo = Below(2) == 0;
                twins.Do([&](CBitwrightDlg& d) {
                    d.PersonFocus(box);
                    d.PersonKey(redo ? 'Y' : 'Z', true);
                });
                return std::string(redo ? "redo" : "undo") + " in " + std::to_string(box);
            }
            case 8: {
                const int radio = kRadios[Below(8)];
                twins.Do([&](CBitwrightDlg& d) { d.PersonClick(radio); });
                return "click " + std::to_string(radio);
            }
            case 9:
                if (Below(6) != 0) return "nothing";
                twins.Do([&](CBitwrightDlg& d) { d.PersonClick(IDC_CLEAR); });
                return "Clear";
            case 10: {
                if (Below(4) != 0) return "nothing";
                // As the code-page menu does: the text is converted again.
                const unsigned codePage = kCodePages[Below(5)];
                platform::SetAnsiCodePage(codePage);
                twins.Do([&](CBitwrightDlg& d) { d.Notify(IDC_TEXT, platform::EN_CHANGE); });
                return "code page " + std::to_string(codePage);
            }
            default: {
                // Select all and type over it, or type at a random place.
                const int start = Below(2) == 0 ? 0 : Below(length + 1);
                const int end = start == 0 && Below(2) == 0 ? length : start;
                const std::u16string text = textBox ? Text(1) : Digits(1);
                twins.Do([&](CBitwrightDlg& d) {
                    d.PersonFocus(box);
                    d.PersonSelect(box, start, end);
                    d.PersonType(text[0]);
                });
                return "type over " + std::to_string(start) + ".." + std::to_string(end) + " in " + std::to_string(box);
            }
        }
    }

private:
    std::mt19937 m_random;
};

TEST(PanelFollow, RandomEditsGiveTheSameBoxesAsWritingThemWhole) {
    CodePageGuard codePages;
    platform::SetAnsiCodePage(936);
    for (unsigned seed = 1; seed <= 12; ++seed) {
        Twins twins;
        RandomEdits edits(seed);
        std::vector<std::string> done;
        for (int step = 0; step < 250; ++step) {
            done.push_back(edits.Act(twins));
            const std::string difference = twins.Difference();
            if (!difference.empty()) {
                std::string history;
                for (std::size_t i = done.size() > 12 ? done.size() - 12 : 0; i < done.size(); ++i)
                    history += "\n  " + done[i];
                FAIL() << "seed " << seed << ", step " << step << ": " << difference << "; last actions:" << history;
            }
        }
        SetDesktop(nullptr);
    }
}

// Edits at the edges of the blocks whose group lengths the panel keeps
// summed, and one unit either side, write the same boxes as writing them
// whole. A pasted text of five whole blocks has its edges at known places;
// each edit starts from it afresh, and typing at the end afterwards reads the
// sums of every block the edit left behind.
constexpr int kBlock = static_cast<int>(encoding::GroupOffsets::kBlockUnits);
constexpr int kLength = 5 * kBlock;

TEST(PanelFollow, EditsAtBlockEdgesOfALongText) {
    CodePageGuard codePages;
    platform::SetAnsiCodePage(936);
    std::u16string text;
    for (int i = 0; i < kLength; ++i) text += kAlphabet[static_cast<std::size_t>(i * 7 % static_cast<int>(kAlphabet.size()))];

    struct Edit {
        const char* name;
        void (*act)(CBitwrightDlg&, int at);
    };
    const Edit edits[] = {
        {"type at", [](CBitwrightDlg& d, int at) {
             d.PersonSelect(IDC_TEXT, at, at);
             d.PersonType(u'\u4e2d');
         }},
        // Backspace at a place is Delete one place before.
        {"delete at", [](CBitwrightDlg& d, int at) {
             d.PersonSelect(IDC_TEXT, at, at);
             d.PersonKey(platform::VK_DELETE);
         }},
        {"paste over the unit before and after", [](CBitwrightDlg& d, int at) {
             d.PersonSelect(IDC_TEXT, std::max(at - 1, 0), std::min(at + 1, kLength));
             d.PersonPaste(u"a\u00e9\u4e2d");
         }},
        {"paste over a block from", [](CBitwrightDlg& d, int at) {
             d.PersonSelect(IDC_TEXT, at, std::min(at + kBlock, kLength));
             d.PersonPaste(u"\u00ff");
         }},
    };
    std::vector<int> places = {0, 1, kLength - 1, kLength};
    for (int edge = kBlock; edge < kLength; edge += kBlock)
        for (const int at : {edge - 1, edge, edge + 1}) places.push_back(at);

    for (const Edit& edit : edits) {
        for (const int at : places) {
            Twins twins;
            twins.Do([&](CBitwrightDlg& d) {
                d.PersonFocus(IDC_TEXT);
                d.PersonPaste(text);
            });
            ASSERT_EQ(twins.Difference(), "");
            twins.Do([&](CBitwrightDlg& d) { edit.act(d, at); });
            ASSERT_EQ(twins.Difference(), "") << edit.name << " " << at;
            twins.Do([&](CBitwrightDlg& d) {
                const int end = d.GetDlgItem(IDC_TEXT)->GetWindowTextLength();
                d.PersonSelect(IDC_TEXT, end, end);
                d.PersonType(u'\u00e9');
            });
            ASSERT_EQ(twins.Difference(), "") << "typed at the end after " << edit.name << " " << at;
        }
    }
    SetDesktop(nullptr);
}

}  // namespace
