// What the Unicode or UTF-8 box shows, pasted back into that box, gives the
// same text, boxes and digests again.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "CodePageGuard.h"
#include "FreshDialog.h"
#include "dialog/CBitwrightDlg.h"
#include "dialog/Resource.h"
#include "digest/CMD5Crypt.h"
#include "digest/Crc.h"
#include "platform/CodePage.h"
#include "platform/RecordingDesktop.h"
#include "platform/WideText.h"

using namespace platform;

namespace {

// Each test gets a fresh dialog with the encoding panel opened in SetUp. The guard member lives
// for the whole test, around its SetAnsiCodePage call.
class Panel : public ::testing::Test, protected FreshDialog {
protected:
    void SetUp() override { dlg.PersonClick(IDC_ENCODING_PANEL); }

    // Ctrl+A selects the whole box so that the paste replaces its contents, and an empty text is
    // applied by deleting the selection instead of pasting nothing.
    void Replace(int box, const std::u16string& text) {
        dlg.PersonClick(box);
        dlg.PersonKey('A', true);
        if (text.empty()) dlg.PersonKey(VK_DELETE);
        else dlg.PersonPaste(text);
    }
    std::u16string Shown(int box) const { return dlg.GetDlgItemText(box); }

    // Random text of characters that are not surrogates, with some pairs.
    std::u16string RandomText(std::mt19937& rng, std::size_t length) {
        std::u16string text;
        std::uniform_int_distribution<int> kind(0, 9);
        while (text.size() < length) {
            switch (kind(rng)) {
                case 0: text += u"\U0001F600"; break;
                case 1: text += u"\r\n"; break;
                case 2:
                case 3: text += static_cast<char16_t>(std::uniform_int_distribution<int>(0x4E00, 0x9FA5)(rng)); break;
                case 4: text += static_cast<char16_t>(std::uniform_int_distribution<int>(0xA0, 0x7FF)(rng)); break;
                default: text += static_cast<char16_t>(std::uniform_int_distribution<int>(0x20, 0x7E)(rng)); break;
            }
        }
        return text;
    }

    CodePageGuard guard;
};

std::u16string ExpectedMd5(const std::u16string& text) {
    // An empty text expects an empty digest box rather than the digest of nothing.
    if (text.empty()) return {};
    std::u16string out;
    CMD5Crypt().HashText(out, text, 32);
    return out;
}

std::u16string ExpectedCrc32(const std::u16string& text) {
    if (text.empty()) return {};
    // The CRC is taken over the text converted to the thread's ANSI code page, here 936.
    const std::string bytes = WideCharToMultiByte(CP_THREAD_ACP, text);
    return Crc32Text(Crc32Update(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<uint32_t>(bytes.size()), 0));
}

}  // namespace

TEST_F(Panel, UnicodeAndUtf8BoxesGiveTheirTextBack) {
    SetAnsiCodePage(936);
    std::mt19937 rng(7);
    for (int round = 0; round < 40; ++round) {
        // Each round's length runs from 1 to 60 units.
        const std::u16string text = RandomText(rng, 1 + rng() % 60);
        Replace(IDC_TEXT, text);
        ASSERT_EQ(Shown(IDC_TEXT), text);
        const std::u16string md5 = Shown(IDC_MD5);
        const std::u16string crc = Shown(IDC_CRC);
        EXPECT_EQ(md5, ExpectedMd5(text));
        EXPECT_EQ(crc, ExpectedCrc32(text));

        const std::u16string unicode = Shown(IDC_UNICODE);
        const std::u16string utf8 = Shown(IDC_UTF8);
        const std::u16string ansi = Shown(IDC_ANSI);
        // Pasting back the groups the Unicode box showed must give the same text, every box and
        // both digests again.
        Replace(IDC_UNICODE, unicode);
        EXPECT_EQ(Shown(IDC_TEXT), text) << "round " << round;
        EXPECT_EQ(Shown(IDC_UNICODE), unicode);
        EXPECT_EQ(Shown(IDC_UTF8), utf8);
        EXPECT_EQ(Shown(IDC_ANSI), ansi);
        EXPECT_EQ(Shown(IDC_MD5), md5);
        EXPECT_EQ(Shown(IDC_CRC), crc);

        // UTF-8 has no form for a surrogate half: only pairs-free texts return.
        if (text.find(u'\xD83D') != std::u16string::npos) continue;
        Replace(IDC_UTF8, utf8);
        EXPECT_EQ(Shown(IDC_TEXT), text) << "round " << round;
        EXPECT_EQ(Shown(IDC_UNICODE), unicode);
    }
}
