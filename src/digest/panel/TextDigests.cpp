// The MD5 and CRC boxes of the encoding panel, computed from the text.
#include <utility>

#include "dialog/CBitwrightDlg.h"
#include "dialog/Resource.h"
#include "digest/CMD5Crypt.h"
#include "digest/Crc.h"
#include "platform/CodePage.h"

using namespace platform;

const std::string& CBitwrightDlg::PlainTextBytes() {
    const unsigned codePage = GetThreadACP();
    if (m_plainBytes.stamp != m_plainText.Stamp() || m_plainBytes.codePage != codePage || m_plainBytes.stamp == 0) {
        // The text ends at its first U+0000, as a zero-terminated string does.
        m_plainBytes.bytes = WideCharToMultiByte(CP_THREAD_ACP, std::u16string_view(m_plainText.c_str()));
        m_plainBytes.stamp = m_plainText.Stamp();
        m_plainBytes.codePage = codePage;
    }
    return m_plainBytes.bytes;
}

void CBitwrightDlg::ShowTextMd5() {
    m_md5Text.clear();
    if (m_plainText.empty()) return;
    CMD5Crypt md5;
    const int digits = IsDlgButtonChecked(IDC_MD5_32) == BST_CHECKED ? 32 : 16;
    // HashText of the text, with the bytes that the CRC then uses too.
    const std::string& bytes = PlainTextBytes();
    md5.HashBytes(m_md5Text, reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<uint32_t>(bytes.size()),
                  digits);
}

void CBitwrightDlg::ShowTextCrc() {
    m_crcText.clear();
    if (m_plainText.empty()) return;
    // The same bytes the MD5 digests: up to the first U+0000. They are not
    // kept past the digests, which always come in this order.
    PlainTextBytes();
    const std::string bytes = std::move(m_plainBytes.bytes);
    m_plainBytes = {};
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
