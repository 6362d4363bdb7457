// The file digests on Windows, where files are opened through the system's
// own calls, read-only and shared with nobody: what cannot be opened, files
// that another handle holds, files that cannot change while they are read,
// and files beyond 4 GiB. Sharing is checked per handle, so a handle of
// this test stands for another program's.
#define NOMINMAX
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <winioctl.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "HeldFile.h"
#include "TempFolder.h"
#include "digest/CMD5Crypt.h"
#include "digest/Crc.h"
#include "digest/FileDigest.h"
#include "platform/SystemError.h"

HeldFile::HeldFile(const std::filesystem::path& path)
    : m_handle(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                           nullptr)) {}

HeldFile::~HeldFile() {
    if (IsOpen()) CloseHandle(m_handle);
}

bool HeldFile::IsOpen() const { return m_handle != INVALID_HANDLE_VALUE; }

namespace {

class Handle {
public:
    explicit Handle(HANDLE h) : m_h(h) {}
    ~Handle() {
        if (IsOpen()) CloseHandle(m_h);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    bool IsOpen() const { return m_h != INVALID_HANDLE_VALUE; }
    HANDLE Get() const { return m_h; }

private:
    HANDLE m_h;
};

HANDLE OpenWith(const std::filesystem::path& path, DWORD access, DWORD sharing, DWORD disposition = OPEN_EXISTING) {
    return CreateFileW(path.c_str(), access, sharing, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

const std::vector<uint8_t> kNine = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};

class WindowsFileTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(m_dir.Path().empty());
        TempFolder::Write(m_dir / "nine", kNine);
    }
    TempFolder m_dir;
};

// Sizes around a piece, the ring and the CRC's chunks, read at offsets
// by both threads: the same results as one pass in memory.
TEST_F(WindowsFileTest, SameAsOnePassInMemory) {
    const size_t piece = FileDigest::kPieceBytes;
    const size_t chunk = FileDigest::kChunkBytes;
    const size_t ring = BufferRing::kSlots * piece;
    for (size_t size : {size_t(0), size_t(9), piece + 1, ring + 1, chunk + 1, 3 * chunk + piece + 5}) {
        SCOPED_TRACE(size);
        const std::vector<uint8_t> bytes = size == 9 ? kNine : Pattern(size, size + 1);
        TempFolder::Write(m_dir / "f", bytes);
        uint8_t md5[16];
        CMD5Crypt reference;
        reference.Init();
        reference.Update(bytes.data(), static_cast<uint32_t>(bytes.size()));
        reference.Final(md5);
        for (FileDigestKind kind : {FileDigestKind::Md5, FileDigestKind::Crc32, FileDigestKind::Crc64}) {
            FileDigest d;
            ASSERT_TRUE(d.Open(U16(m_dir / "f")));
            EXPECT_EQ(d.Size(), size);
            ASSERT_TRUE(d.Prepare(kind));
            ASSERT_EQ(d.Run(), FileDigest::Status::Done);
            EXPECT_EQ(d.BytesDone(), size);
            switch (kind) {
                case FileDigestKind::Md5: EXPECT_EQ(std::memcmp(d.Md5(), md5, 16), 0); break;
                case FileDigestKind::Crc32: EXPECT_EQ(d.Crc32(), Crc32Update(bytes.data(), uint32_t(size), 0)); break;
                case FileDigestKind::Crc64: EXPECT_EQ(d.Crc64(), Crc64Update(bytes.data(), size, 0)); break;
            }
        }
    }
    EXPECT_EQ(Crc32Update(kNine.data(), 9, 0), 0xCBF43926u);
}

TEST_F(WindowsFileTest, OnlyRegularFilesOpen) {
    std::filesystem::create_directory(m_dir / "folder");
    const struct {
        const char* what;
        std::u16string path;
    } refused[] = {
        {"a missing file", U16(m_dir / "missing")},
        {"a file in a missing folder", U16(m_dir / "missing" / "nine")},
        {"an empty path", u""},
        {"a path with a zero character", U16(m_dir / "nine") + std::u16string(1, u'\0') + u"x"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        FileDigest d;
        EXPECT_FALSE(d.Open(c.path));
    }
}

// What is not a file is refused as such, the way the other systems tell it,
// and devices are refused by their names without being opened: a serial
// line or a disk can act when opened, or keep the open waiting.
TEST_F(WindowsFileTest, FoldersAndDevicesAreNotRegularFiles) {
    std::filesystem::create_directory(m_dir / "folder");
    const struct {
        const char* what;
        std::u16string path;
    } devices[] = {
        {"a folder", U16(m_dir / "folder")},
        {"a folder, with a slash at its end", U16(m_dir / "folder") + u"\\"},
        {"the null device", u"NUL"},
        {"the console", u"CON"},
        {"the console's input", u"CONIN$"},
        {"a serial line", u"COM1"},
        {"a serial line with a colon", u"com1:"},
        {"a printer port", u"LPT1"},
        {"the null device in a folder, with an extension", U16(m_dir / "NUL.txt")},
        {"a serial line in a folder, with an extension", U16(m_dir / "com1.log")},
        {"a device name in a folder", U16(m_dir / "aux")},
        {"a disk", u"\\\\.\\PhysicalDrive0"},
        {"a volume", u"\\\\.\\C:"},
        {"a volume by the other prefix", u"\\\\?\\C:"},
        {"the global root", u"\\\\?\\GLOBALROOT\\Device\\Null"},
    };
    for (const auto& c : devices) {
        SCOPED_TRACE(c.what);
        FileDigest d;
        EXPECT_FALSE(d.Open(c.path));
        EXPECT_EQ(d.OpenError(), RegularFile::kNotRegular);
    }
    // A file named by the prefix that lifts the length limit is a file.
    FileDigest d;
    EXPECT_TRUE(d.Open(u"\\\\?\\" + U16(m_dir / "nine")));
}

// A pipe in the device namespace: the file digest does not even connect to
// it. The server's connect would end as soon as a client opened it.
TEST_F(WindowsFileTest, DeviceNamespaceIsRefusedBeforeOpening) {
    const std::wstring name = L"\\\\.\\pipe\\bw-files-" + std::to_wstring(GetCurrentProcessId());
    Handle pipe(CreateNamedPipeW(name.c_str(), PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED, PIPE_TYPE_BYTE, 1, 512, 512, 0,
                                 nullptr));
    ASSERT_TRUE(pipe.IsOpen());
    Handle connected(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    OVERLAPPED connect = {};
    connect.hEvent = connected.Get();
    ASSERT_FALSE(ConnectNamedPipe(pipe.Get(), &connect));
    ASSERT_EQ(GetLastError(), DWORD(ERROR_IO_PENDING));
    FileDigest d;
    EXPECT_FALSE(d.Open(std::u16string(name.begin(), name.end())));
    EXPECT_EQ(d.OpenError(), RegularFile::kNotRegular);
    // Had it been opened, the connect would have ended by now; a client
    // opening it here shows that it would be seen.
    EXPECT_EQ(WaitForSingleObject(connected.Get(), 1000), DWORD(WAIT_TIMEOUT));
    Handle client(CreateFileW(name.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(client.IsOpen());
    EXPECT_EQ(WaitForSingleObject(connected.Get(), 10000), DWORD(WAIT_OBJECT_0));
    CancelIo(pipe.Get());
}

// Opened for reading with any sharing, even reading only, the file is not
// opened again without sharing; closed, it is.
TEST_F(WindowsFileTest, FileHeldByAnotherHandleIsRefused) {
    for (DWORD sharing : {DWORD(0), DWORD(FILE_SHARE_READ), DWORD(FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE)}) {
        SCOPED_TRACE(sharing);
        {
            Handle other(OpenWith(m_dir / "nine", GENERIC_READ, sharing));
            ASSERT_TRUE(other.IsOpen());
            FileDigest d;
            EXPECT_FALSE(d.Open(U16(m_dir / "nine")));
        }
        FileDigest d;
        EXPECT_TRUE(d.Open(U16(m_dir / "nine")));
    }
}

// The system's message for an error, asked for directly.
std::u16string FormatMessageText(DWORD error) {
    wchar_t text[512] = {};
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0, text, 512, nullptr);
    std::u16string message(reinterpret_cast<const char16_t*>(text), length);
    while (!message.empty() && (message.back() == u'\n' || message.back() == u'\r')) message.pop_back();
    return message;
}

// Why a file did not open is told in the system's own words for the
// system's number: a held file is a sharing violation. (The C++ library here reads the numbers as errno
// values: 32 would be "Broken pipe".)
TEST_F(WindowsFileTest, ReasonsAreTheSystemsOwnWords) {
    Handle other(OpenWith(m_dir / "nine", GENERIC_READ, FILE_SHARE_READ));
    ASSERT_TRUE(other.IsOpen());
    const struct {
        std::u16string path;
        DWORD error;
    } cases[] = {
        {U16(m_dir / "nine"), ERROR_SHARING_VIOLATION},
        {U16(m_dir / "missing"), ERROR_FILE_NOT_FOUND},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        FileDigest d;
        ASSERT_FALSE(d.Open(c.path));
        ASSERT_EQ(d.OpenError(), static_cast<int>(c.error));
        const std::u16string words = FormatMessageText(c.error);
        ASSERT_FALSE(words.empty());
        EXPECT_EQ(platform::SystemErrorText(d.OpenError()), words);
    }
    // A number with no words is still told.
    EXPECT_EQ(platform::SystemErrorText(0x2FFFFFFF), u"Error 805306367");
}

// While it is read, nobody can write, shorten, lengthen or delete the file:
// the digest covers it as it was opened.
TEST_F(WindowsFileTest, FileCannotChangeWhileOpen) {
    const std::vector<uint8_t> bytes = Pattern(3 * FileDigest::kChunkBytes + 9);
    TempFolder::Write(m_dir / "f", bytes);
    FileDigest d;
    ASSERT_TRUE(d.Open(U16(m_dir / "f")));
    ASSERT_TRUE(d.Prepare(FileDigestKind::Crc64));
    {
        Handle writer(OpenWith(m_dir / "f", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE));
        EXPECT_FALSE(writer.IsOpen());
        EXPECT_EQ(GetLastError(), DWORD(ERROR_SHARING_VIOLATION));
    }
    EXPECT_FALSE(DeleteFileW((m_dir / "f").c_str()));
    std::error_code ec;
    std::filesystem::resize_file(m_dir / "f", 10, ec);
    EXPECT_TRUE(ec);
    ASSERT_EQ(d.Run(), FileDigest::Status::Done);
    EXPECT_EQ(d.BytesDone(), bytes.size());
    EXPECT_EQ(d.Crc64(), Crc64Update(bytes.data(), bytes.size(), 0));
    EXPECT_EQ(std::filesystem::file_size(m_dir / "f"), bytes.size());
}

// A sparse file just beyond 4 GiB with marks at both ends: sizes, offsets
// and counts must not wrap at 32 bits.
TEST_F(WindowsFileTest, BeyondFourGibibytes) {
    constexpr uint64_t kSize = (uint64_t(1) << 32) + 4096 + 3;
    const auto file = m_dir / "large";
    {
        Handle h(OpenWith(file, GENERIC_READ | GENERIC_WRITE, 0, CREATE_ALWAYS));
        ASSERT_TRUE(h.IsOpen());
        DWORD returned = 0;
        DeviceIoControl(h.Get(), FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &returned, nullptr);
        LARGE_INTEGER end;
        end.QuadPart = static_cast<LONGLONG>(kSize);
        DWORD written = 0;
        OVERLAPPED tail = {};
        tail.Offset = static_cast<DWORD>(kSize - 4);
        tail.OffsetHigh = static_cast<DWORD>((kSize - 4) >> 32);
        const bool made = SetFilePointerEx(h.Get(), end, nullptr, FILE_BEGIN) && SetEndOfFile(h.Get()) &&
                          WriteFile(h.Get(), "tail", 4, &written, &tail);
        OVERLAPPED head = {};
        if (!made || !WriteFile(h.Get(), "head", 4, &written, &head)) GTEST_SKIP() << "no room for a sparse file of 4 GiB here";
    }
    uint32_t crc32 = 0;
    uint64_t crc64 = 0;
    {
        constexpr size_t kStep = size_t(1) << 24;
        std::vector<uint8_t> block(kStep, 0);
        for (uint64_t at = 0; at < kSize; at += kStep) {
            const size_t n = static_cast<size_t>(std::min<uint64_t>(kStep, kSize - at));
            std::fill(block.begin(), block.end(), 0);
            if (at == 0) std::memcpy(block.data(), "head", 4);
            if (at + n == kSize) std::memcpy(block.data() + n - 4, "tail", 4);
            crc32 = Crc32Update(block.data(), static_cast<uint32_t>(n), crc32);
            crc64 = Crc64Update(block.data(), n, crc64);
        }
    }
    for (FileDigestKind kind : {FileDigestKind::Crc32, FileDigestKind::Crc64}) {
        FileDigest d;
        ASSERT_TRUE(d.Open(U16(file)));
        EXPECT_EQ(d.Size(), kSize);
        ASSERT_TRUE(d.Prepare(kind));
        ASSERT_EQ(d.Run(), FileDigest::Status::Done);
        EXPECT_EQ(d.BytesDone(), kSize);
        if (kind == FileDigestKind::Crc32) {
            EXPECT_EQ(d.Crc32(), crc32);
        } else {
            EXPECT_EQ(d.Crc64(), crc64);
        }
    }
}

}  // namespace
