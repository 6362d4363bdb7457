// The "复制" buttons of the encoding panel: each puts its box's text on the
// clipboard exactly as the box shows it.
#include "dialog/CBitwrightDlg.h"
#include "platform/Desktop.h"

using namespace platform;

void CBitwrightDlg::CopyToClipboard(std::u16string text) {
    // A clipboard held by another program keeps what it had; nothing is
    // reported or retried.
    platform::GetDesktop().SetClipboardText(text);
}

void CBitwrightDlg::OnCopyText() {
    UpdateData(TRUE);
    CopyToClipboard(m_plainText);
}

void CBitwrightDlg::OnCopyUnicode() {
    UpdateData(TRUE);
    CopyToClipboard(m_unicodeText);
}

void CBitwrightDlg::OnCopyAnsi() {
    UpdateData(TRUE);
    CopyToClipboard(m_ansiText);
}

void CBitwrightDlg::OnCopyUtf8() {
    UpdateData(TRUE);
    CopyToClipboard(m_utf8Text);
}

void CBitwrightDlg::OnCopyMd5() {
    UpdateData(TRUE);
    CopyToClipboard(m_md5Text);
}

void CBitwrightDlg::OnCopyCrc() {
    UpdateData(TRUE);
    CopyToClipboard(m_crcText);
}
