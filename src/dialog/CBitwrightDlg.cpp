/*
 * Constructs the main dialog over the shared main template and connects it to its controls.
 * DoDataExchange binds the 64 bit cells by bit number and the other boxes to their string members.
 * OnCommand routes each control notification through kMessageMap to handlers defined in the
 * subsystem folders, and ControlBackground chooses each control's colour. OnInitDialog saves the
 * full window size before folding the encoding panel, sets the default radio checks and picks a
 * random background; the first paint then moves the focus to the hex box. Small helpers select
 * text, place carets and show balloons on a control given by its number.
 */
#include "dialog/CBitwrightDlg.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <iterator>

#include "dialog/Resource.h"
#include "dialog/Resources.h"
#include "platform/CDataExchange.h"
#include "platform/MessageMap.h"

using namespace platform;

int g_firstPaint = 1;

namespace {

using Entry = CommandEntry<CBitwrightDlg>;

// The controls that show the background picture behind them: the check box,
// the "ASCII" button and the radio buttons.
constexpr int kTransparentLookIds[] = {
    IDC_ENCODING_PANEL, IDC_ASCII,    IDC_LITTLE_ENDIAN, IDC_BIG_ENDIAN, IDC_UNIT16,  IDC_UNIT32,
    IDC_SHIFT_RADIO,    IDC_UNIT4,    IDC_UNIT1,         IDC_UNICODE_LITTLE, IDC_UNICODE_BIG, IDC_ANSI_LITTLE,
    IDC_ANSI_BIG,       IDC_MD5_32,   IDC_MD5_16,        IDC_CRC32,   IDC_CRC64,
};

// Control notifications to handlers, in the order of the map.
const Entry kMessageMap[] = {
    {1000, 1031, EN_CHANGE, &CBitwrightDlg::OnChangeBitCell},
    {1037, 1037, EN_CHANGE, &CBitwrightDlg::OnChangeBitCell},
    {1039, 1069, EN_CHANGE, &CBitwrightDlg::OnChangeBitCell},
    {IDC_HEX, IDC_HEX, EN_CHANGE, &CBitwrightDlg::OnChangeHex},
    {IDC_DEC, IDC_DEC, EN_CHANGE, &CBitwrightDlg::OnChangeDec},
    {IDC_CLEAR, IDC_CLEAR, BN_CLICKED, &CBitwrightDlg::OnClear},
    {IDC_HELP_BUTTON, IDC_HELP_BUTTON, BN_CLICKED, &CBitwrightDlg::OnShowAbout},
    {IDC_SHIFT_RIGHT, IDC_SHIFT_RIGHT, BN_CLICKED, &CBitwrightDlg::OnShiftRight},
    {IDC_SHIFT_COUNT, IDC_SHIFT_COUNT, EN_CHANGE, &CBitwrightDlg::OnChangeShiftCount},
    {IDC_RANGE_END, IDC_RANGE_END, EN_CHANGE, &CBitwrightDlg::OnChangeRangeEnd},
    {IDC_RANGE_START, IDC_RANGE_START, EN_CHANGE, &CBitwrightDlg::OnChangeRangeStart},
    {IDC_SHIFT_LEFT, IDC_SHIFT_LEFT, BN_CLICKED, &CBitwrightDlg::OnShiftLeft},
    {IDC_INVERT, IDC_INVERT, BN_CLICKED, &CBitwrightDlg::OnInvertBits},
    {IDC_SET_ONES, IDC_SET_ONES, BN_CLICKED, &CBitwrightDlg::OnSetOnes},
    {IDC_SET_ZEROS, IDC_SET_ZEROS, BN_CLICKED, &CBitwrightDlg::OnSetZeros},
    {IDC_TAKE_BITS, IDC_TAKE_BITS, BN_CLICKED, &CBitwrightDlg::OnTakeBits},
    {IDC_PUT_BITS, IDC_PUT_BITS, BN_CLICKED, &CBitwrightDlg::OnPutBits},
    {IDC_OPERAND_HEX, IDC_OPERAND_HEX, EN_CHANGE, &CBitwrightDlg::OnChangeOperandHex},
    {IDC_OPERAND_DEC, IDC_OPERAND_DEC, EN_CHANGE, &CBitwrightDlg::OnChangeOperandDec},
    {IDC_ENCODING_PANEL, IDC_ENCODING_PANEL, BN_CLICKED, &CBitwrightDlg::OnToggleEncodingPanel},
    {IDC_LITTLE_ENDIAN, IDC_LITTLE_ENDIAN, BN_CLICKED, &CBitwrightDlg::OnLittleEndian},
    {IDC_BIG_ENDIAN, IDC_BIG_ENDIAN, BN_CLICKED, &CBitwrightDlg::OnBigEndian},
    {IDC_UNIT16, IDC_UNIT16, BN_CLICKED, &CBitwrightDlg::OnUnit16},
    {IDC_UNIT32, IDC_UNIT32, BN_CLICKED, &CBitwrightDlg::OnUnit32},
    {IDC_AND, IDC_AND, BN_CLICKED, &CBitwrightDlg::OnAnd},
    {IDC_ADD, IDC_ADD, BN_CLICKED, &CBitwrightDlg::OnAdd},
    {IDC_SUBTRACT, IDC_SUBTRACT, BN_CLICKED, &CBitwrightDlg::OnSubtract},
    {IDC_OR, IDC_OR, BN_CLICKED, &CBitwrightDlg::OnOr},
    {IDC_XOR, IDC_XOR, BN_CLICKED, &CBitwrightDlg::OnXor},
    {IDC_UNIT4, IDC_UNIT4, BN_CLICKED, &CBitwrightDlg::OnUnit4},
    {IDC_UNIT1, IDC_UNIT1, BN_CLICKED, &CBitwrightDlg::OnUnit1},
    {IDC_MULTIPLY, IDC_MULTIPLY, BN_CLICKED, &CBitwrightDlg::OnMultiply},
    {IDC_DIVIDE, IDC_DIVIDE, BN_CLICKED, &CBitwrightDlg::OnDivide},
    {IDC_REMAINDER, IDC_REMAINDER, BN_CLICKED, &CBitwrightDlg::OnRemainder},
    {IDC_TEXT, IDC_TEXT, EN_CHANGE, &CBitwrightDlg::OnChangeText},
    {IDC_COPY_TEXT, IDC_COPY_TEXT, BN_CLICKED, &CBitwrightDlg::OnCopyText},
    {IDC_COPY_UNICODE, IDC_COPY_UNICODE, BN_CLICKED, &CBitwrightDlg::OnCopyUnicode},
    {IDC_COPY_ANSI, IDC_COPY_ANSI, BN_CLICKED, &CBitwrightDlg::OnCopyAnsi},
    {IDC_COPY_MD5, IDC_COPY_MD5, BN_CLICKED, &CBitwrightDlg::OnCopyMd5},
    {IDC_COPY_UTF8, IDC_COPY_UTF8, BN_CLICKED, &CBitwrightDlg::OnCopyUtf8},
    {IDC_COPY_CRC, IDC_COPY_CRC, BN_CLICKED, &CBitwrightDlg::OnCopyCrc},
    {IDC_UNICODE, IDC_UNICODE, EN_CHANGE, &CBitwrightDlg::OnChangeUnicode},
    {IDC_ANSI, IDC_ANSI, EN_CHANGE, &CBitwrightDlg::OnChangeAnsi},
    {IDC_UTF8, IDC_UTF8, EN_CHANGE, &CBitwrightDlg::OnChangeUtf8},
    {IDC_UNICODE_LITTLE, IDC_UNICODE_BIG, BN_CLICKED, &CBitwrightDlg::OnUnicodeByteOrder},
    {IDC_ANSI_LITTLE, IDC_ANSI_BIG, BN_CLICKED, &CBitwrightDlg::OnAnsiByteOrder},
    {IDC_MD5_32, IDC_MD5_16, BN_CLICKED, &CBitwrightDlg::OnMd5Length},
    {IDC_ASCII, IDC_ASCII, BN_CLICKED, &CBitwrightDlg::OnShowAscii},
    {IDC_CRC32, IDC_CRC64, BN_CLICKED, &CBitwrightDlg::OnCrcWidth},
    {IDC_CALC, IDC_CALC, BN_CLICKED, &CBitwrightDlg::OnStartCalculator},
    {IDC_REVERSE, IDC_REVERSE, BN_CLICKED, &CBitwrightDlg::OnReverseBits},
    // File digests.
    {IDC_OPEN_MD5_FILE, IDC_OPEN_MD5_FILE, BN_CLICKED, &CBitwrightDlg::OnOpenMd5File},
    {IDC_OPEN_CRC_FILE, IDC_OPEN_CRC_FILE, BN_CLICKED, &CBitwrightDlg::OnOpenCrcFile},
};

}  // namespace

// m_hIcon holds the icon's resource number, which SetIcon and OnQueryDragIcon pass on unchanged.
CBitwrightDlg::CBitwrightDlg() : CDialogEx(MainDialogTemplate()), m_hIcon(IDR_MAINFRAME) {}

CBitwrightDlg::~CBitwrightDlg() = default;

// m_bitText[n] always meets the cell of bit n, since kBitCellIds turns n into the control number,
// e.g. bit 0 into 1031. The limits fit the values: 1 character per cell, 18 per hex box ("0x" and
// 16 digits), 20 per decimal box (18446744073709551615, the largest 64-bit value, has 20 digits)
// and 2 for the shift and range boxes, which count up to 63.
void CBitwrightDlg::DoDataExchange(CDataExchange* pDX) {
    for (int bit = 0; bit < 64; ++bit) {
        DDX_Text(pDX, kBitCellIds[bit], m_bitText[bit]);
        DDV_MaxChars(pDX, m_bitText[bit], 1);
    }
    DDX_Text(pDX, IDC_HEX, m_hexText);
    DDV_MaxChars(pDX, m_hexText, 18);
    DDX_Text(pDX, IDC_DEC, m_decText);
    DDV_MaxChars(pDX, m_decText, 20);
    DDX_Text(pDX, IDC_OPERAND_HEX, m_operandHexText);
    DDV_MaxChars(pDX, m_operandHexText, 18);
    DDX_Text(pDX, IDC_OPERAND_DEC, m_operandDecText);
    DDV_MaxChars(pDX, m_operandDecText, 20);
    DDX_Text(pDX, IDC_SHIFT_COUNT, m_shiftText);
    DDV_MaxChars(pDX, m_shiftText, 2);
    DDX_Text(pDX, IDC_RANGE_END, m_rangeEndText);
    DDV_MaxChars(pDX, m_rangeEndText, 2);
    DDX_Text(pDX, IDC_RANGE_START, m_rangeStartText);
    DDV_MaxChars(pDX, m_rangeStartText, 2);
    DDX_Text(pDX, IDC_TEXT, m_plainText);
    DDX_Text(pDX, IDC_UNICODE, m_unicodeText);
    DDX_Text(pDX, IDC_ANSI, m_ansiText);
    DDX_Text(pDX, IDC_MD5, m_md5Text);
    DDX_Text(pDX, IDC_UTF8, m_utf8Text);
    DDX_Text(pDX, IDC_CRC, m_crcText);
    // Binding the cells and both decimal boxes to CColourEdit members lets them colour themselves
    // by their text.
    for (int bit = 0; bit < 64; ++bit) DDX_Control(pDX, kBitCellIds[bit], m_bitCell[bit]);
    DDX_Control(pDX, IDC_DEC, m_decEdit);
    DDX_Control(pDX, IDC_OPERAND_DEC, m_operandDecEdit);
}

// EN_MAXTEXT returns TRUE before the map is consulted, so no handler and no base class sees it.
// The cell entries 1000–1031, 1037 and 1039–1069 cover the 64 cells and skip 1032–1036 and 1038,
// which are the hex, decimal, operand, shift-count and panel controls. Paired entries such as
// IDC_CRC32..IDC_CRC64 send both buttons to one handler.
BOOL CBitwrightDlg::OnCommand(int id, int code) {
    // Any box: the person's edit would have made it longer than a box may be.
    if (code == EN_MAXTEXT) {
        WarnTextTooLong(id);
        return TRUE;
    }
    // The base class gets the notification only when DispatchCommand yields false.
    return DispatchCommand<CBitwrightDlg>(this, kMessageMap, id, code) || CDialogEx::OnCommand(id, code);
}

// A bit cell holding "1" gets kLightGrey, and one holding "0" or nothing gets kWhite. The 17 ids
// of kTransparentLookIds and every label or group box get kPictureBackground, so the picture shows
// through. Anything else, including a number with no control, gets kDefaultColour.
uint32_t CBitwrightDlg::ControlBackground(int id) const {
    if (BitIndexOfCell(id) >= 0) return CColourEdit::BackgroundFor(id, GetDlgItemText(id));
    // A decimal box is grey behind the overflow marker and otherwise keeps
    // the standard background: only the grey is its own.
    if (id == IDC_DEC || id == IDC_OPERAND_DEC) {
        const uint32_t colour = CColourEdit::BackgroundFor(id, GetDlgItemText(id));
        return colour == CColourEdit::kLightGrey ? colour : kDefaultColour;
    }
    if (std::find(std::begin(kTransparentLookIds), std::end(kTransparentLookIds), id) != std::end(kTransparentLookIds))
        return kPictureBackground;
    // Labels and group boxes draw nothing behind their text either.
    const CWnd* c = GetDlgItem(id);
    if (c && (c->Kind() == ControlKind::Static || c->Kind() == ControlKind::GroupBox)) return kPictureBackground;
    return kDefaultColour;
}

// Order matters: m_fullRect must be saved before OnToggleEncodingPanel can shrink the window,
// because unfolding later restores exactly that size; saving it afterwards would make the folded
// size the full one.
BOOL CBitwrightDlg::OnInitDialog() {
    CDialogEx::OnInitDialog();

    if (CMenu* sysMenu = GetSystemMenu(FALSE)) {
        // A missing About string leaves the system menu untouched: neither the separator nor the
        // item is added.
        const std::u16string about = LoadStringResource(IDS_ABOUTBOX);
        if (!about.empty()) {
            sysMenu->AppendMenu(MF_SEPARATOR);
            sysMenu->AppendMenu(MF_STRING, IDM_ABOUTBOX, about);
        }
    }
    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);

    m_fullRect = GetWindowRect();
    OnToggleEncodingPanel();

    // m_littleEndian already starts at 1, but m_unicodeLittleEndian and m_ansiLittleEndian start
    // at 0, so they are set here to match their checked buttons.
    CheckDlgButton(IDC_LITTLE_ENDIAN, BST_CHECKED);
    m_unicodeLittleEndian = 1;
    CheckDlgButton(IDC_UNICODE_LITTLE, BST_CHECKED);
    CheckDlgButton(IDC_ANSI_LITTLE, BST_CHECKED);
    m_ansiLittleEndian = 1;
    CheckDlgButton(IDC_MD5_32, BST_CHECKED);
    CheckDlgButton(IDC_UNIT32, BST_CHECKED);
    CheckDlgButton(IDC_SHIFT_RADIO, BST_CHECKED);
    CheckDlgButton(IDC_CRC32, BST_CHECKED);

    std::srand(static_cast<unsigned>(std::time(nullptr)));
    // rand() % 11 yields 0 to 10, exactly the indexes of the 11 entries of kBackgroundBitmaps.
    SetBackgroundImage(kBackgroundBitmaps[static_cast<std::size_t>(std::rand() % 11)]);
    return TRUE;
}

void CBitwrightDlg::OnSysCommand(UINT nID, intptr_t lParam) {
    // The low four bits of a system command are masked off, so 0x0013 compares as 0x0010,
    // IDM_ABOUTBOX, and opens About.
    if ((nID & 0xFFF0) == IDM_ABOUTBOX) {
        OnShowAbout();
    } else {
        CDialogEx::OnSysCommand(nID, lParam);
    }
}

void CBitwrightDlg::OnPaint() {
    // This runs on the first paint only, because the flag is cleared before the focus moves. The
    // caret then goes after the box's text, e.g. to position 3 for "0x0".
    if (g_firstPaint) {
        g_firstPaint = 0;
        SetFocusTo(IDC_HEX);
        CaretToEnd(IDC_HEX);
    }
    // The desktop draws the minimised icon and the tiled background itself.
    CDialogEx::OnPaint();
}

BOOL CBitwrightDlg::OnEraseBkgnd() {
    // Erasing under these boxes while they have the focus makes them flicker.
    if (IsFocusOn(IDC_DEC) || IsFocusOn(IDC_OPERAND_DEC) || IsFocusOn(IDC_UNICODE)) return TRUE;
    return CDialogEx::OnEraseBkgnd();
}

// Both branches keep the window's top-left corner. Unfolded, the window takes the size saved in
// m_fullRect. Folded, it keeps its width and ends at the encoding group's top edge, e.g. a window
// at top 100 with the group's top at 340 gets height 240.
void CBitwrightDlg::OnToggleEncodingPanel() {
    const Rect r = GetWindowRect();
    if (IsDlgButtonChecked(IDC_ENCODING_PANEL) == BST_CHECKED) {
        MoveWindow(r.left, r.top, m_fullRect.Width(), m_fullRect.Height(), TRUE);
    } else {
        const Rect group = GetDlgItem(IDC_ENCODING_GROUP)->GetWindowRect();
        MoveWindow(r.left, r.top, r.Width(), group.top - r.top, TRUE);
    }
    // Redraw the check box over the resized background.
    CWnd* box = GetDlgItem(IDC_ENCODING_PANEL);
    // Clearing and rewriting the caption, then hiding and showing the box, forces it to repaint;
    // the caption written back matches the template's.
    box->SetWindowText(u"");
    box->SetWindowText(u"编码");
    box->ShowWindow(false);
    box->ShowWindow(true);
}

// The id != 0 test keeps a query for 0 false even when GetFocusId also gives 0.
bool CBitwrightDlg::IsFocusOn(int id) { return GetFocusId() == id && id != 0; }

void CBitwrightDlg::SelectAll(int id) {
    if (CWnd* c = GetDlgItem(id)) {
        // The range 0 to -1 selects the whole text.
        c->SetSel(0, -1);
        c->ScrollCaret();
    }
}

void CBitwrightDlg::CaretToEnd(int id) {
    if (CWnd* c = GetDlgItem(id)) {
        // An empty selection at the text length, e.g. 4 for "0x1f", puts the caret after the last
        // character.
        const int n = c->GetWindowTextLength();
        c->SetSel(n, n);
        c->ScrollCaret();
    }
}

void CBitwrightDlg::ShowWarning(int id, const std::u16string& text) {
    // Shows nothing when the number has no control.
    if (CWnd* c = GetDlgItem(id)) c->ShowBalloonTip(u"提示", text, BalloonIcon::Warning);
}
