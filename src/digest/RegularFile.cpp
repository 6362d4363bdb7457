#include "digest/RegularFile.h"

#include <algorithm>
#include <string_view>

#if defined(_WIN32)
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/WideText.h"
#endif

RegularFile::~RegularFile() { Close(); }

bool RegularFile::Open(const std::u16string& path) {
    Close();
    WaitsBegin();
    const bool opened = !OpenCancelled() && OpenPath(path);
    WaitsEnd();
    if (!OpenCancelled()) return opened;
    Close();
    m_openError = kCancelled;
    return false;
}

bool RegularFile::OpenCancelled() {
    std::lock_guard<std::mutex> lock(m_openLock);
    return m_openCancelled;
}

#if defined(_WIN32)

namespace {

bool SameLetters(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// The names the system gives its devices in every folder and with any
// extension: "NUL", "C:\dir\COM1.txt", "aux .log".
bool IsDeviceName(std::u16string_view component) {
    component = component.substr(0, component.find_first_of(u".:"));
    while (!component.empty() && component.back() == u' ') component.remove_suffix(1);
    for (const char16_t* name : {u"CON", u"PRN", u"AUX", u"NUL", u"CONIN$", u"CONOUT$"})
        if (SameLetters(component, name)) return true;
    if (component.size() != 4) return false;
    const std::u16string_view stem = component.substr(0, 3);
    const char16_t digit = component[3];
    const bool numbered = (digit >= u'0' && digit <= u'9') || digit == u'\u00B9' || digit == u'\u00B2' || digit == u'\u00B3';
    return numbered && (SameLetters(stem, u"COM") || SameLetters(stem, u"LPT"));
}

bool IsDriveLetter(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }

// "\\.\" and "\\?\" lead into the system's names of devices, pipes and
// volumes; only a drive's or a share's file behind them is a file.
bool NamesADevice(std::u16string_view path) {
    const auto slash = [](char16_t c) { return c == u'\\' || c == u'/'; };
    if (path.size() < 4 || !slash(path[0]) || !slash(path[1]) || (path[2] != u'.' && path[2] != u'?') ||
        !slash(path[3]))
        return false;
    const std::u16string_view rest = path.substr(4);
    if (rest.size() > 3 && IsDriveLetter(rest[0]) && rest[1] == u':' && slash(rest[2])) return false;
    if (rest.size() > 4 && SameLetters(rest.substr(0, 3), u"UNC") && slash(rest[3])) return false;
    return true;
}

bool RefusedUnopened(std::u16string_view path) {
    if (NamesADevice(path)) return true;
    const size_t slash = path.find_last_of(u"\\/");
    return IsDeviceName(slash == std::u16string_view::npos ? path : path.substr(slash + 1));
}

// The path as the system resolves it, and for a path longer than the old
// limit of 260 characters, in the form that has no limit ("\\?\C:\...",
// "\\?\UNC\server\share\..."): without it, a long path opens only
// where the system was set to allow long paths. Empty when the system
// cannot resolve it.
std::u16string FullPath(const std::u16string& path) {
    const auto* name = reinterpret_cast<const wchar_t*>(path.c_str());
    std::u16string full(MAX_PATH, u'\0');
    for (;;) {
        const DWORD length =
            GetFullPathNameW(name, static_cast<DWORD>(full.size()), reinterpret_cast<wchar_t*>(full.data()), nullptr);
        if (length == 0) return {};
        if (length < full.size()) {
            full.resize(length);
            break;
        }
        full.assign(length, u'\0');
    }
    if (full.size() < MAX_PATH || (full.compare(0, 2, u"\\\\") == 0 && (full[2] == u'?' || full[2] == u'.')))
        return full;
    if (full.size() > 2 && IsDriveLetter(full[0]) && full[1] == u':') return u"\\\\?\\" + full;
    if (full.compare(0, 2, u"\\\\") == 0) return u"\\\\?\\UNC\\" + full.substr(2);
    return full;
}

}  // namespace

void RegularFile::WaitsBegin() {
    std::lock_guard<std::mutex> lock(m_openLock);
    m_openingThread = OpenThread(THREAD_TERMINATE, FALSE, GetCurrentThreadId());
}

void RegularFile::WaitsEnd() {
    std::lock_guard<std::mutex> lock(m_openLock);
    if (m_openingThread) CloseHandle(static_cast<HANDLE>(m_openingThread));
    m_openingThread = nullptr;
}

void RegularFile::CancelOpen() {
    std::lock_guard<std::mutex> lock(m_openLock);
    m_openCancelled = true;
    // The call the open waits in fails; the open looks before each next one.
    if (m_openingThread) CancelSynchronousIo(static_cast<HANDLE>(m_openingThread));
}

bool RegularFile::OpenPath(const std::u16string& path) {
    m_openError = ERROR_FILE_NOT_FOUND;
    if (path.empty() || path.find(u'\0') != std::u16string::npos) return false;
    // Devices are refused by their names, before anything opens them: a
    // serial line or a disk opened for reading can act or take long, and
    // only a regular file is read here. The system's own resolution of the
    // path is asked too, as it may differ from one version to the next.
    const std::u16string full = FullPath(path);
    if (RefusedUnopened(path) || RefusedUnopened(full)) {
        m_openError = kNotRegular;
        return false;
    }
    const auto* name = reinterpret_cast<const wchar_t*>(full.empty() ? path.c_str() : full.c_str());
    // A folder cannot be opened as a file; it is told as what it is.
    const DWORD attributes = GetFileAttributesW(name);
    if (OpenCancelled()) return false;
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE))) {
        m_openError = kNotRegular;
        return false;
    }
    // No sharing: nobody may write the file while it is digested.
    HANDLE h = CreateFileW(name, GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        m_openError = static_cast<int>(GetLastError());
        return false;
    }
    if (OpenCancelled()) {
        CloseHandle(h);
        return false;
    }
    BY_HANDLE_FILE_INFORMATION info;
    if (GetFileType(h) != FILE_TYPE_DISK || !GetFileInformationByHandle(h, &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        m_openError = kNotRegular;
        CloseHandle(h);
        return false;
    }
    m_handle = h;
    m_size = uint64_t(info.nFileSizeHigh) << 32 | info.nFileSizeLow;
    m_modified = uint64_t(info.ftLastWriteTime.dwHighDateTime) << 32 | info.ftLastWriteTime.dwLowDateTime;
    return true;
}

bool RegularFile::Unchanged() const {
    BY_HANDLE_FILE_INFORMATION info;
    if (!m_handle || !GetFileInformationByHandle(static_cast<HANDLE>(m_handle), &info)) return false;
    const uint64_t modified =
        uint64_t(info.ftLastWriteTime.dwHighDateTime) << 32 | info.ftLastWriteTime.dwLowDateTime;
    return (uint64_t(info.nFileSizeHigh) << 32 | info.nFileSizeLow) == m_size && modified == m_modified;
}

bool RegularFile::IsOpen() const { return m_handle != nullptr; }

void RegularFile::Close() {
    if (m_handle) CloseHandle(static_cast<HANDLE>(m_handle));
    m_handle = nullptr;
}

int64_t RegularFile::ReadAt(uint64_t offset, uint8_t* buffer, size_t capacity) {
    OVERLAPPED at = {};
    at.Offset = static_cast<DWORD>(offset);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    DWORD got = 0;
    const DWORD want = static_cast<DWORD>(std::min<size_t>(capacity, DWORD(1) << 30));
    if (!ReadFile(static_cast<HANDLE>(m_handle), buffer, want, &got, &at)) {
        const DWORD error = GetLastError();
        if (error == ERROR_HANDLE_EOF) return 0;
        m_error = static_cast<int>(error);
        return -1;
    }
    return got;
}

#else

// Files beyond 2 GiB on 32-bit systems too (the build sets
// _FILE_OFFSET_BITS=64).
static_assert(sizeof(off_t) == 8, "off_t must have 64 bits");

namespace {

uint64_t ModifiedAt(const struct stat& status) {
    return uint64_t(status.st_mtim.tv_sec) * 1000000000u + uint64_t(status.st_mtim.tv_nsec);
}

// A path with a lone surrogate has no exact name on this system; its nearest
// spelling could be another file.
bool HasExactName(const std::u16string& path) {
    for (size_t i = 0; i < path.size(); ++i) {
        const char16_t c = path[i];
        if (c == u'\0') return false;
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < path.size() && path[i + 1] >= 0xDC00 && path[i + 1] < 0xE000) {
            ++i;
        } else if (c >= 0xD800 && c < 0xE000) {
            return false;
        }
    }
    return true;
}

}  // namespace

// An open here does not wait on anything a cancel could stop: it only
// looks for the cancel before it starts and once it is done.
void RegularFile::WaitsBegin() {}

void RegularFile::WaitsEnd() {}

void RegularFile::CancelOpen() {
    std::lock_guard<std::mutex> lock(m_openLock);
    m_openCancelled = true;
}

bool RegularFile::OpenPath(const std::u16string& path) {
    m_openError = ENOENT;
    if (path.empty() || !HasExactName(path)) return false;
    const std::string name = platform::Narrow(path);
    // The type first: opening a tape, a serial line or another device can
    // act on it (rewind, hang up), and only a regular file is read here.
    // A link to a regular file names that file.
    struct stat named;
    if (::stat(name.c_str(), &named) != 0) {
        m_openError = errno;
        return false;
    }
    if (!S_ISREG(named.st_mode)) {
        m_openError = kNotRegular;
        return false;
    }
    // O_NONBLOCK: should the path name something else by now, a FIFO
    // without a writer or a device must not keep the open waiting.
    int fd;
    do {
        fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        m_openError = errno;
        return false;
    }
    // What was opened must be the file that was looked at; the type and
    // size come from the open file, never from the path again.
    struct stat opened;
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_dev != named.st_dev ||
        opened.st_ino != named.st_ino || opened.st_size < 0) {
        m_openError = kNotRegular;
        ::close(fd);
        return false;
    }
    // A regular file never blocks; read it the ordinary way.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
#if defined(POSIX_FADV_SEQUENTIAL)
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
#endif
    m_fd = fd;
    m_size = static_cast<uint64_t>(opened.st_size);
    m_modified = ModifiedAt(opened);
    return true;
}

bool RegularFile::Unchanged() const {
    struct stat now;
    if (m_fd < 0 || ::fstat(m_fd, &now) != 0) return false;
    return static_cast<uint64_t>(now.st_size) == m_size && ModifiedAt(now) == m_modified;
}

bool RegularFile::IsOpen() const { return m_fd >= 0; }

void RegularFile::Close() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
}

int64_t RegularFile::ReadAt(uint64_t offset, uint8_t* buffer, size_t capacity) {
    const size_t want = std::min<size_t>(capacity, size_t(1) << 30);
    while (true) {
        const ssize_t got = ::pread(m_fd, buffer, want, static_cast<off_t>(offset));
        if (got >= 0) return got;
        if (errno == EINTR) continue;
        m_error = errno;
        return -1;
    }
}

#endif
