// The MD5 and CRC boxes of the encoding panel, computed from the text.
#include "dialog/CBitwrightDlg.h"
#include "dialog/Resource.h"
#include "digest/CMD5Crypt.h"
#include "digest/Crc.h"
#include "platform/CodePage.h"

using namespace platform;

void CBitwrightDlg::ShowTextMd5() {
    m_md5Text.clear();
    if (m_plainText.empty()) return;
    CMD5Crypt md5;
    const int digits = IsDlgButtonChecked(IDC_MD5_32) == BST_CHECKED ? 32 : 16;
    md5.HashText(m_md5Text, m_plainText, digits);
}

void CBitwrightDlg::ShowTextCrc() {
    m_crcText.clear();
    if (m_plainText.empty()) return;
    // The same bytes the MD5 digests: up to the first U+0000.
    const std::string bytes =
        WideCharToMultiByte(CP_THREAD_ACP, std::u16string_view(m_plainText.c_str()));
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    BuildCrc32Table();
    BuildCrc64Table();
    if (IsDlgButtonChecked(IDC_CRC64) == BST_CHECKED) {
        m_crcText = Crc64Text(Crc64Update(data, bytes.size(), 0));
    } else {
        m_crcText = Crc32Text(Crc32Update(data, static_cast<uint32_t>(bytes.size()), 0));
    }
    UpdateData(FALSE);
}

void CBitwrightDlg::OnMd5Length() {
    UpdateData(TRUE);
    ShowTextMd5();
    UpdateData(FALSE);
}

void CBitwrightDlg::OnCrcWidth() {
    UpdateData(TRUE);
    ShowTextCrc();
    UpdateData(FALSE);
}
