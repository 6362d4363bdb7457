#include "digest/RegularFile.h"

#include <algorithm>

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

#if defined(_WIN32)

bool RegularFile::Open(const std::u16string& path) {
    Close();
    if (path.find(u'\0') != std::u16string::npos) return false;
    // No sharing: nobody may write the file while it is digested.
    HANDLE h = CreateFileW(reinterpret_cast<const wchar_t*>(path.c_str()), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        m_openError = static_cast<int>(GetLastError());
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

bool RegularFile::Open(const std::u16string& path) {
    Close();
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
