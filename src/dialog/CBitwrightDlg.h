// The main dialog: owner of every value the program shows, its data exchange
// and its message map. The handlers of each subsystem live in that
// subsystem's folder.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dialog/CColourEdit.h"
#include "encoding/CodeUnitBoxes.h"
#include "platform/CDialogEx.h"
#include "platform/SharedText.h"
#include "platform/WinTypes.h"

// Set at program start, cleared by the dialog's first paint.
extern int g_firstPaint;

class FileDigest;
enum class FileDigestKind;

class CBitwrightDlg : public platform::CDialogEx {
public:
    // What ConvertText parses, numbered as the handlers pass them.
    enum class TextKind : int {
        operandBits = 0,   // a bit text, shown in the operand boxes
        hex = 1,           // the hex box's text
        decimal = 2,       // the decimal box's text
        registerBits = 3,  // the cells' bit text, shown in the hex and decimal boxes
        rangeHex = 6,      // the operand hex text, put into a range of cells
        reversedRange = 7, // a range's bit text, put back reversed
    };
    // Where ShowValue writes, besides the hex and decimal boxes by number.
    static constexpr uint32_t kRangeCells = 6;
    static constexpr uint32_t kAllCells = 10000;
    // Targets of ShowCodeUnits, combined as bits.
    static constexpr unsigned kToUnicode = 1;
    static constexpr unsigned kToAnsi = 2;
    static constexpr unsigned kToUtf8 = 4;

    CBitwrightDlg();
    ~CBitwrightDlg() override;

    // Framework overrides.
    void DoDataExchange(platform::CDataExchange* pDX) override;
    platform::BOOL PreTranslateMessage(const platform::MSG& msg) override;
    platform::BOOL OnInitDialog() override;
    platform::BOOL OnCommand(int id, int code) override;
    void OnSysCommand(platform::UINT nID, intptr_t lParam) override;
    void OnPaint() override;
    platform::BOOL OnEraseBkgnd() override;
    int OnQueryDragIcon() const { return m_hIcon; }
    uint32_t ControlBackground(int id) const override;

    // Main dialog shell.
    void OnToggleEncodingPanel();

    // Side windows and the clipboard.
    void OnShowAbout();
    void OnShowAscii();
    void OnStartCalculator();
    void CopyToClipboard(std::u16string text);
    void OnCopyText();
    void OnCopyUnicode();
    void OnCopyAnsi();
    void OnCopyUtf8();
    void OnCopyMd5();
    void OnCopyCrc();

    // Value register.
    void ShowValue(uint32_t target, uint32_t hi, uint32_t lo, uint32_t first, uint32_t last);
    void ConvertText(std::u16string text, TextKind kind, uint32_t first, uint32_t last);
    static bool NeedsHighPart(const std::u16string& text, TextKind kind);
    void OnChangeBitCell();
    void BlankLeadingZeros();
    void OnChangeHex();
    void OnChangeDec();
    bool IsFocusOn(int id);
    bool IsBitCellFocused();
    static int BitIndexOfCell(int id);
    void OnClear();
    void OnLittleEndian();
    void OnBigEndian();
    void OnUnit32();
    void OnUnit16();
    void OnUnit4();
    void OnUnit1();
    void ConvertByteOrder(int unitWidth);
    void SwapBitCells(int a, int b, int n);

    // Bit operations.
    void OnChangeRangeStart();
    void OnChangeRangeEnd();
    void OnInvertBits();
    void OnSetOnes();
    void OnSetZeros();
    void OnTakeBits();
    void OnPutBits();
    void OnReverseBits();
    void OnChangeShiftCount();
    void OnShiftLeft();
    void OnShiftRight();
    static void ParseHexValue(std::u16string text, uint32_t& lo, uint32_t& hi);
    void OnChangeOperandHex();
    void OnChangeOperandDec();
    void OnAnd();
    void OnOr();
    void OnXor();
    void OnAdd();
    void OnSubtract();
    void OnMultiply();
    void OnDivide();
    void OnRemainder();

    // Text encoding panel.
    void ShowCodeUnits(unsigned targets);
    void OnChangeText();
    static void StripSeparators(std::u16string& text);
    static uint64_t ReadHexGroup(std::u16string_view chars);
    void PlaceCaret(int box, int start, int end);
    void ScrollTextBoxes();
    // The end every code-unit box's edit shares, once the text is known: the
    // other boxes' forms, the digests, all boxes written, the edited box's
    // caret, and the scrolling.
    void ShowConvertedText(int box, unsigned targets, int start, int end);
    // Whether every panel box can show the text now in m_plainText, the
    // edited box `box` then holding `boxLength` characters. If not, the
    // person's edit of `box` is refused (its handler runs again on the text
    // from before it) and the box says why.
    bool PanelFits(int box, std::size_t boxLength);
    // The warning of an edit refused for making a box too long.
    void WarnTextTooLong(int box);
    // The start every code-unit box's edit shares: notes the box's selection
    // (returned), reads all boxes, empties the text and the other two forms
    // and strips the separators from the box's member.
    std::pair<int, int> ReadEditedBox(int box, platform::SharedText& member);
    void OnChangeUnicode();
    void OnUnicodeByteOrder();
    void OnChangeAnsi();
    void OnAnsiByteOrder();
    void OnChangeUtf8();

    // Text digests.
    void ShowTextMd5();
    void ShowTextCrc();
    void OnMd5Length();
    void OnCrcWidth();

    // File digests.
    void OnOpenMd5File();
    void OnOpenCrcFile();
    void ShowFileMd5(std::u16string path);
    void ShowFileCrc(std::u16string path);
    void OnDropFiles(const std::vector<std::u16string>& paths, int x, int y, bool inClientArea) override;

    // Members, in declaration order.
    int m_hIcon;
    std::array<std::u16string, 64> m_bitText;
    std::u16string m_hexText = u"0x0";
    std::u16string m_decText = u"0";
    std::u16string m_operandHexText = u"0x0";
    std::u16string m_operandDecText = u"0";
    std::u16string m_shiftText;
    platform::Rect m_fullRect;
    int32_t m_littleEndian = 1;
    int32_t m_bigEndian = 0;
    std::u16string m_rangeEndText;
    std::u16string m_rangeStartText;
    platform::SharedText m_plainText;
    platform::SharedText m_unicodeText;
    platform::SharedText m_ansiText;
    std::u16string m_md5Text;
    platform::SharedText m_utf8Text;
    std::u16string m_crcText;
    int32_t m_unicodeLittleEndian = 0;
    int32_t m_ansiLittleEndian = 0;
    std::array<CColourEdit, 64> m_bitCell;
    CColourEdit m_decEdit;
    CColourEdit m_operandDecEdit;

private:
    // Select the whole text of a control and scroll the caret into view.
    void SelectAll(int id);
    // Put the caret at the end of an edit box's text.
    void CaretToEnd(int id);
    void ShowWarning(int id, const std::u16string& text);
    // Cleans up the typed text of a hex box (the register's or the
    // operand's) and shows it; false when a text over 16 digits was refused.
    bool SettleHexBox(int id, std::u16string& member);

    // Bit operations.
    // How a range button fills empty range boxes before reading them.
    enum class EmptyRange {
        EachToFullRange,  // empty start 0, empty end 63; shown only if the operation goes ahead
        EndToBitZero,     // both empty: 0 to 63; else an empty box becomes 0; shown at once
        OnlyBothEmpty,    // both empty: 0 to 63, shown at once; one empty box reads 0
    };
    // Loads the members, fills empty range boxes and reads the range; false,
    // with the balloon shown, when it cannot address the cells.
    bool ReadButtonRange(EmptyRange rule, uint32_t& first, uint32_t& last);
    // The cell texts of bits last down to first, blank cells left out.
    std::u16string RangeBitText(uint32_t first, uint32_t last) const;
    enum class RangeEdit { Invert, Ones, Zeros };
    void EditRange(RangeEdit edit);
    void ShiftCells(bool towardsHighBits);
    void LoadOperands(uint64_t& reg, uint64_t& operand);
    // Writes an operation's result into the hex box; the other views follow.
    void ShowResult(uint64_t value);
    // The balloon of a refused operation, caret at the end of the operand.
    void RefuseOperation(const std::u16string& text);
    // Quotient or remainder by the operand, refused for a zero operand.
    void Divide(bool remainder);

    // File digests.
    // Opens the file and digests it with the progress shown; false, with
    // any failure reported, when there is no result for box `id`.
    bool DigestFile(FileDigest& file, FileDigestKind kind, int id, const std::u16string& path);

    // The code-unit boxes as the text box's edits left them.
    encoding::CodeUnitBoxes m_codeUnitBoxes;
    // Set by tests only (tests/support/CBitwrightDlgTestAccess.h): the
    // boxes written whole after each edit of the text.
    friend struct CBitwrightDlgTestAccess;
    bool m_codeUnitsWhole = false;
    // The text's bytes in the thread's ANSI code page, converted once for
    // both digests.
    const std::string& PlainTextBytes();
    struct {
        uint64_t stamp = 0;
        unsigned codePage = 0;
        std::string bytes;
    } m_plainBytes;
};
