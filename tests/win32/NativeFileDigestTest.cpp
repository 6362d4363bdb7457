// File digests in the real native window, done the way a person does them:
// files dropped on the window (a real HDROP, as the shell hands it over) or
// chosen in the system's open-file dialog; the progress window of a long
// digest; the window closed or the session ended meanwhile; and what is not
// a file the program can read.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dialog/CBitwrightDlg.h"
#include "dialog/Resource.h"
#include "platform/SystemError.h"
#include "win32/NativeWindow.h"
#include "win32/ProgressRun.h"
#include "win32/SystemHeaders.h"
#include "win32/Win32Desktop.h"

#include <shlobj.h>

namespace {

// The fixture: 3 MiB and a bit, each byte the top byte of a 64-bit linear
// congruential generator (Knuth's MMIX constants) seeded with 0x42697477726967.
std::vector<uint8_t> FixtureBytes() {
    std::vector<uint8_t> bytes((size_t(3) << 20) + 12345);
    uint64_t x = 0x42697477726967;
    for (uint8_t& b : bytes) {
        x = x * 6364136223846793005u + 1442695040888963407u;
        b = static_cast<uint8_t>(x >> 56);
    }
    return bytes;
}

// The same bytes written on Linux and digested there: md5sum, Python's
// zlib.crc32, and the Linux build's own Crc64Update and CMD5Crypt, which all
// agreed. As the window shows them: uppercase, CRCs without leading zeros.
constexpr char16_t kFixtureMd5[] = u"A1EFE01C0330B1D6FCDC7E7694BA6E0A";
constexpr char16_t kFixtureMd5Middle[] = u"0330B1D6FCDC7E76";
constexpr char16_t kFixtureCrc32[] = u"14C818B8";
constexpr char16_t kFixtureCrc64[] = u"2A7E66FAFB7BE2B5";

constexpr char16_t kOpenFailed[] = u"Open file failed!";
constexpr char16_t kNotAFile[] = u"不是普通文件";

std::u16string U16(const std::wstring& w) { return std::u16string(w.begin(), w.end()); }

std::u16string TextOf(HWND control) {
    const int length = GetWindowTextLengthW(control);
    std::wstring buffer(static_cast<size_t>(length) + 1, L'\0');
    GetWindowTextW(control, buffer.data(), length + 1);
    buffer.resize(static_cast<size_t>(length));
    return U16(buffer);
}

bool WriteFileBytes(const std::wstring& path, const std::vector<uint8_t>& bytes) {
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const bool ok = WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                    written == bytes.size();
    CloseHandle(h);
    return ok;
}

// A file of holes: reading it costs no disk, and digesting all of it takes
// far longer than any test here waits.
bool MakeSparseFile(const std::wstring& path, uint64_t size) {
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    DWORD returned = 0;
    DeviceIoControl(h, FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &returned, nullptr);
    LARGE_INTEGER end;
    end.QuadPart = static_cast<LONGLONG>(size);
    const bool ok = SetFilePointerEx(h, end, nullptr, FILE_BEGIN) && SetEndOfFile(h);
    CloseHandle(h);
    return ok;
}

// The folder of the test's files, removed with them.
class Folder {
public:
    Folder() {
        wchar_t temp[MAX_PATH + 1] = {};
        GetTempPathW(MAX_PATH + 1, temp);
        for (int attempt = 0; attempt < 100 && m_path.empty(); ++attempt) {
            const std::wstring candidate =
                std::wstring(temp) + L"bw-window-files-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                std::to_wstring(attempt);
            if (CreateDirectoryW(candidate.c_str(), nullptr)) m_path = candidate;
        }
    }
    ~Folder() {
        if (!m_path.empty()) Remove(L"\\\\?\\" + m_path);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    const std::wstring& Path() const { return m_path; }
    std::wstring operator/(const std::wstring& name) const { return m_path + L"\\" + name; }

private:
    static void Remove(const std::wstring& dir) {
        WIN32_FIND_DATAW found;
        HANDLE search = FindFirstFileW((dir + L"\\*").c_str(), &found);
        if (search != INVALID_HANDLE_VALUE) {
            do {
                const std::wstring name = found.cFileName;
                if (name == L"." || name == L"..") continue;
                if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) Remove(dir + L"\\" + name);
                else DeleteFileW((dir + L"\\" + name).c_str());
            } while (FindNextFileW(search, &found));
            FindClose(search);
        }
        RemoveDirectoryW(dir.c_str());
    }
    std::wstring m_path;
};

// ---- The person at the windows that open while the window waits ----------

enum class AtProgress { Nothing, Cancel, CloseTheWindow, EndTheSession };

struct Person {
    HWND window = nullptr;
    std::wstring fileToChoose;  // typed into the open-file dialog, then OK
    AtProgress atProgress = AtProgress::Nothing;
    // What was seen.
    bool fileDialogShown = false;
    bool progressShown = false;
    bool windowDisabledMeanwhile = false;
    std::u16string progressCaption;
    std::vector<std::u16string> messageBoxes;  // their texts, each closed with OK
};
Person* g_person = nullptr;

constexpr int kMessageBoxText = 0xFFFF;
constexpr int kFileNameCombo = 0x47C;  // cmb13
constexpr int kFileNameEdit = 0x480;   // edt1

BOOL CALLBACK AnswerDialog(HWND w, LPARAM) {
    char cls[64] = {};
    GetClassNameA(w, cls, sizeof cls);
    if (!IsWindowVisible(w) || std::string(cls) != "#32770" || GetWindow(w, GW_OWNER) != g_person->window)
        return TRUE;
    if (HWND text = GetDlgItem(w, kMessageBoxText)) {
        g_person->messageBoxes.push_back(TextOf(text));
        PostMessageW(w, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(w, IDOK)));
        return FALSE;
    }
    HWND name = GetDlgItem(w, kFileNameCombo);
    if (!name) name = GetDlgItem(w, kFileNameEdit);
    if (name && !g_person->fileDialogShown) {
        g_person->fileDialogShown = true;
        SetWindowTextW(name, g_person->fileToChoose.c_str());
        PostMessageW(w, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(w, IDOK)));
        return FALSE;
    }
    return TRUE;
}

void CALLBACK Look(HWND, UINT, UINT_PTR, DWORD) {
    if (!g_person) return;
    EnumThreadWindows(GetCurrentThreadId(), AnswerDialog, 0);
    HWND progress = win32::ProgressRun::Shown();
    if (!progress || g_person->progressShown) return;
    g_person->progressShown = true;
    g_person->progressCaption = TextOf(progress);
    g_person->windowDisabledMeanwhile = !IsWindowEnabled(g_person->window);
    switch (g_person->atProgress) {
        case AtProgress::Nothing: break;
        case AtProgress::Cancel: SendMessageW(GetDlgItem(progress, IDCANCEL), BM_CLICK, 0, 0); break;
        case AtProgress::CloseTheWindow: PostMessageW(g_person->window, WM_CLOSE, 0, 0); break;
        case AtProgress::EndTheSession: PostQuitMessage(0); break;
    }
}

// What the dialog asked to be shown, as it asked it, besides the real box.
class WatchedDesktop : public win32::Win32Desktop {
public:
    struct Message {
        std::u16string text;
        std::u16string detail;
    };
    int MessageBox(platform::CDialogEx& owner, const std::u16string& text, const std::u16string& caption,
                   platform::UINT type, const std::u16string& detail) override {
        asked.push_back({text, detail});
        return Win32Desktop::MessageBox(owner, text, caption, type, detail);
    }
    std::optional<std::u16string> OpenFileDialog(platform::CDialogEx& owner, const std::u16string& filter) override {
        chosen = Win32Desktop::OpenFileDialog(owner, filter);
        return chosen;
    }
    std::vector<Message> asked;
    std::optional<std::u16string> chosen;
};

class NativeFileDigestTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(folder.Path().empty());
        platform::SetDesktop(&desktop);
        window = std::make_unique<win32::NativeWindow>(dialog, nullptr);
        window->Show();
        hwnd = window->Handle();
        ASSERT_NE(hwnd, nullptr);
        person.window = hwnd;
        g_person = &person;
        timer = SetTimer(nullptr, 0, 20, Look);
        // The digest groups are on the encoding panel.
        Click(IDC_ENCODING_PANEL);
        ASSERT_TRUE(IsWindowVisible(Item(IDC_MD5_GROUP)));
        fixture = folder / L"fixture 数据.bin";
        ASSERT_TRUE(WriteFileBytes(fixture, FixtureBytes()));
    }
    void TearDown() override {
        KillTimer(nullptr, timer);
        g_person = nullptr;
        window.reset();
        platform::SetDesktop(nullptr);
    }

    HWND Item(int id) const { return GetDlgItem(hwnd, id); }
    std::u16string Box(int id) const { return TextOf(Item(id)); }

    void Click(int id) {
        HWND control = Item(id);
        RECT r{};
        GetClientRect(control, &r);
        const LPARAM middle = MAKELPARAM(r.right / 2, r.bottom / 2);
        SendMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, middle);
        SendMessageW(control, WM_LBUTTONUP, 0, middle);
    }

    // The files let go over the middle of a group box, in the window's
    // client coordinates, as the shell's drop hands them to the window.
    void Drop(int group, const std::vector<std::wstring>& paths) {
        RECT r{};
        GetWindowRect(Item(group), &r);
        MapWindowPoints(nullptr, hwnd, reinterpret_cast<POINT*>(&r), 2);
        const POINT at{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        size_t chars = 1;
        for (const auto& p : paths) chars += p.size() + 1;
        HGLOBAL memory = GlobalAlloc(GHND, sizeof(DROPFILES) + chars * sizeof(wchar_t));
        ASSERT_NE(memory, nullptr);
        auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
        drop->pFiles = sizeof(DROPFILES);
        drop->pt = at;
        drop->fNC = FALSE;
        drop->fWide = TRUE;
        auto* out = reinterpret_cast<wchar_t*>(drop + 1);
        for (const auto& p : paths) {
            std::copy(p.begin(), p.end(), out);
            out += p.size() + 1;
        }
        GlobalUnlock(memory);
        // The window lets the memory go (DragFinish).
        SendMessageW(hwnd, WM_DROPFILES, reinterpret_cast<WPARAM>(memory), 0);
    }

    // The file chosen in the open-file dialog of a group's button.
    void Choose(int button, const std::wstring& path) {
        person.fileToChoose = path;
        person.fileDialogShown = false;
        Click(button);
        EXPECT_TRUE(person.fileDialogShown);
        EXPECT_EQ(desktop.chosen, std::optional<std::u16string>(U16(path)));
    }

    Folder folder;
    std::wstring fixture;
    WatchedDesktop desktop;
    CBitwrightDlg dialog;
    std::unique_ptr<win32::NativeWindow> window;
    HWND hwnd = nullptr;
    Person person;
    UINT_PTR timer = 0;
};

TEST_F(NativeFileDigestTest, DigestsThroughTheWindowAreThoseOfLinux) {
    const std::wstring nine = folder / L"nine.txt";
    ASSERT_TRUE(WriteFileBytes(nine, {'1', '2', '3', '4', '5', '6', '7', '8', '9'}));
    struct Case {
        const char* what;
        bool dropped;  // else chosen in the open-file dialog
        int press;     // a radio button pressed first, or 0
        int box;
        bool theFixture;  // else "123456789"
        const char16_t* digest;
    };
    // Each box's digest differs from the one it showed before; the 16
    // digits and the 64 bits, once chosen, stay.
    const Case cases[] = {
        {"MD5, dropped", true, 0, IDC_MD5, true, kFixtureMd5},
        {"MD5 of nine, chosen", false, 0, IDC_MD5, false, u"25F9E794323B453885F5181F1B624D0B"},
        {"MD5, chosen", false, 0, IDC_MD5, true, kFixtureMd5},
        {"MD5 in 16 digits, dropped", true, IDC_MD5_16, IDC_MD5, true, kFixtureMd5Middle},
        {"CRC-32, dropped", true, 0, IDC_CRC, true, kFixtureCrc32},
        {"CRC-32 of nine, dropped", true, 0, IDC_CRC, false, u"CBF43926"},
        {"CRC-32, chosen", false, 0, IDC_CRC, true, kFixtureCrc32},
        {"CRC-64, chosen", false, IDC_CRC64, IDC_CRC, true, kFixtureCrc64},
        {"CRC-64 of nine, chosen", false, 0, IDC_CRC, false, u"46A5A9388A5BEFFE"},
        {"CRC-64, dropped", true, 0, IDC_CRC, true, kFixtureCrc64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.press) Click(c.press);
        ASSERT_NE(Box(c.box), c.digest);
        const std::wstring& file = c.theFixture ? fixture : nine;
        if (c.dropped) Drop(c.box == IDC_MD5 ? IDC_MD5_GROUP : IDC_CRC_GROUP, {file});
        else Choose(c.box == IDC_MD5 ? IDC_OPEN_MD5_FILE : IDC_OPEN_CRC_FILE, file);
        EXPECT_EQ(Box(c.box), c.digest);
        EXPECT_TRUE(desktop.asked.empty());
        EXPECT_TRUE(person.messageBoxes.empty());
    }
}

// A digest that lasts shows its progress window over the disabled window;
// Cancel there leaves the digests shown before, and says nothing.
TEST_F(NativeFileDigestTest, CancelledDigestKeepsTheDigestsShownBefore) {
    const std::wstring large = folder / L"large.iso";
    ASSERT_TRUE(MakeSparseFile(large, uint64_t(16) << 30));
    Drop(IDC_MD5_GROUP, {fixture});
    Drop(IDC_CRC_GROUP, {fixture});
    ASSERT_EQ(Box(IDC_MD5), kFixtureMd5);
    ASSERT_EQ(Box(IDC_CRC), kFixtureCrc32);
    person.atProgress = AtProgress::Cancel;
    for (const int group : {IDC_MD5_GROUP, IDC_CRC_GROUP}) {
        SCOPED_TRACE(group);
        person.progressShown = false;
        Drop(group, {large});
        EXPECT_TRUE(person.progressShown);
        EXPECT_TRUE(person.windowDisabledMeanwhile);
        // The progress window's title names the digest, as the Qt one does.
        EXPECT_EQ(person.progressCaption, group == IDC_MD5_GROUP ? u"正在计算 MD5" : u"正在计算 CRC-32");
        EXPECT_EQ(Box(IDC_MD5), kFixtureMd5);
        EXPECT_EQ(Box(IDC_CRC), kFixtureCrc32);
        EXPECT_TRUE(desktop.asked.empty());
        EXPECT_TRUE(person.messageBoxes.empty());
        EXPECT_TRUE(IsWindowEnabled(hwnd));
        EXPECT_EQ(win32::ProgressRun::Shown(), nullptr);
    }
}

// Closing the window while it digests stops the digest first and then
// ends the dialog; the end of the session stops it and is left for the
// program's loop. Neither waits for the whole file.
TEST_F(NativeFileDigestTest, ClosedOrEndedDuringADigestStopsIt) {
    const std::wstring large = folder / L"large.iso";
    ASSERT_TRUE(MakeSparseFile(large, uint64_t(16) << 30));
    Drop(IDC_MD5_GROUP, {fixture});
    ASSERT_EQ(Box(IDC_MD5), kFixtureMd5);

    person.atProgress = AtProgress::EndTheSession;
    person.progressShown = false;
    Drop(IDC_MD5_GROUP, {large});
    EXPECT_TRUE(person.progressShown);
    MSG quit;
    EXPECT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(Box(IDC_MD5), kFixtureMd5);
    EXPECT_FALSE(dialog.IsEnded());

    person.atProgress = AtProgress::CloseTheWindow;
    person.progressShown = false;
    Drop(IDC_MD5_GROUP, {large});
    EXPECT_TRUE(person.progressShown);
    EXPECT_TRUE(dialog.IsEnded());
    EXPECT_TRUE(window->Finished());
    EXPECT_FALSE(IsWindowVisible(hwnd));
    // The window shows nothing more once closed: the dialog's own box tells
    // that the digest stopped rather than ran to its end.
    EXPECT_EQ(dialog.GetDlgItemText(IDC_MD5), kFixtureMd5);
    EXPECT_TRUE(desktop.asked.empty());
    EXPECT_EQ(win32::ProgressRun::Shown(), nullptr);
}

// The error the system gives for opening the path, in its own words.
std::u16string ReasonOpening(const std::wstring& path) {
    HANDLE h = CreateFileW(path.c_str(), 0, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    const DWORD error = GetLastError();
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
    return h == INVALID_HANDLE_VALUE ? platform::SystemErrorText(static_cast<int>(error)) : u"(it opened)";
}

// What the person drops: a clear message, in the texts of the other
// systems, or the right digest; never a wait without end.
TEST_F(NativeFileDigestTest, BadInputGivesAMessageOrTheRightDigest) {
    // Beyond the old limit of 260 characters, as a person's drop names it.
    std::wstring deep = folder.Path();
    for (wchar_t letter = L'a'; letter < L'g'; ++letter) {
        deep += L"\\" + std::wstring(50, letter);
        ASSERT_TRUE(CreateDirectoryW((L"\\\\?\\" + deep).c_str(), nullptr));
    }
    const std::wstring longPath = deep + L"\\fixture.bin";
    ASSERT_GT(longPath.size(), size_t(MAX_PATH));
    ASSERT_TRUE(WriteFileBytes(L"\\\\?\\" + longPath, FixtureBytes()));
    const std::wstring nine = folder / L"nine.txt";
    ASSERT_TRUE(WriteFileBytes(nine, {'1', '2', '3', '4', '5', '6', '7', '8', '9'}));
    const std::wstring share = L"\\\\bitwright-nowhere\\share\\file.bin";

    struct Case {
        const char* what;
        std::vector<std::wstring> paths;
        const char16_t* digest;  // the CRC-32 shown, or null
        std::u16string detail;   // else the reason under "Open file failed!"
    };
    const Case cases[] = {
        {"a path longer than 260 characters", {longPath}, kFixtureCrc32, {}},
        {"several files: the first one", {nine, fixture}, u"CBF43926", {}},
        {"a folder", {folder.Path()}, nullptr, kNotAFile},
        {"several, a folder first", {folder.Path(), fixture}, nullptr, kNotAFile},
        {"the null device", {L"NUL"}, nullptr, kNotAFile},
        {"the console", {L"CON"}, nullptr, kNotAFile},
        {"a serial line", {L"COM1"}, nullptr, kNotAFile},
        {"a disk", {L"\\\\.\\PhysicalDrive0"}, nullptr, kNotAFile},
        {"a device's name in a folder", {folder / L"NUL.txt"}, nullptr, kNotAFile},
        {"a serial line's name in a folder", {folder / L"com1.log"}, nullptr, kNotAFile},
        {"a share that does not exist", {share}, nullptr, ReasonOpening(share)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::u16string before = Box(IDC_CRC);
        desktop.asked.clear();
        person.messageBoxes.clear();
        Drop(IDC_CRC_GROUP, c.paths);
        if (c.digest) {
            EXPECT_EQ(Box(IDC_CRC), c.digest);
            EXPECT_TRUE(desktop.asked.empty());
            continue;
        }
        EXPECT_EQ(Box(IDC_CRC), before);
        ASSERT_EQ(desktop.asked.size(), 1u);
        EXPECT_EQ(desktop.asked[0].text, kOpenFailed);
        EXPECT_EQ(desktop.asked[0].detail, c.detail);
        // The real box showed it, and was closed.
        ASSERT_EQ(person.messageBoxes.size(), 1u);
        EXPECT_NE(person.messageBoxes[0].find(kOpenFailed), std::u16string::npos);
        EXPECT_NE(person.messageBoxes[0].find(c.detail), std::u16string::npos);
    }
    EXPECT_TRUE(IsWindowEnabled(hwnd));
}

// A file another program holds open: the system's words for the sharing
// violation, and the box as it was.
TEST_F(NativeFileDigestTest, HeldFileGivesTheSharingViolation) {
    Drop(IDC_MD5_GROUP, {fixture});
    ASSERT_EQ(Box(IDC_MD5), kFixtureMd5);
    HANDLE other = CreateFileW(fixture.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(other, INVALID_HANDLE_VALUE);
    Drop(IDC_MD5_GROUP, {fixture});
    CloseHandle(other);
    ASSERT_EQ(desktop.asked.size(), 1u);
    EXPECT_EQ(desktop.asked[0].text, kOpenFailed);
    EXPECT_EQ(desktop.asked[0].detail, platform::SystemErrorText(ERROR_SHARING_VIOLATION));
    ASSERT_EQ(person.messageBoxes.size(), 1u);
    EXPECT_NE(person.messageBoxes[0].find(desktop.asked[0].detail), std::u16string::npos);
    EXPECT_EQ(Box(IDC_MD5), kFixtureMd5);
}

}  // namespace
