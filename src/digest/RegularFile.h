// A regular file opened for reading from its start, with its size. Anything
// else a path can name (a directory, a FIFO, a socket, a device) is refused
// without being read, so that a digest can never hang on it.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>

class RegularFile {
public:
    RegularFile() = default;
    ~RegularFile();
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    // Opens the path read-only. False when it cannot be opened, is not a
    // regular file, or its status cannot be read. The path's type is looked
    // at before it is opened, so that nothing else is ever opened; the type
    // and size are then taken again from the opened file, which must be the
    // same file.
    bool Open(const std::u16string& path);
    bool IsOpen() const;
    void Close();

    // Asks an Open running on another thread to give up, where the system
    // can stop its wait (on Windows, a server that does not answer); the
    // Open then fails with kCancelled, and so does every later one.
    void CancelOpen();

    // Why the last Open failed: the system's error number, kNotRegular, or
    // kCancelled.
    static constexpr int kNotRegular = -1;
    static constexpr int kCancelled = -2;
    int OpenError() const { return m_openError; }

    // The size when it was opened. A regular file may say 0 and still have
    // bytes (the kernel's files under /proc): read such a file to its end.
    uint64_t Size() const { return m_size; }
    // Whether the file's size and modification time are still those it had
    // when it was opened: false once it has been written to since, or when
    // its status can no longer be read.
    bool Unchanged() const;

    // Reads up to `capacity` bytes from `offset`: the number read, 0 at the
    // end of the file, -1 on an error (see LastError). Threads may read
    // different parts at once.
    int64_t ReadAt(uint64_t offset, uint8_t* buffer, size_t capacity);
    // The system's error number of a failed ReadAt.
    int LastError() const { return m_error.load(); }

private:
    // The open itself; Open around it takes the cancels.
    bool OpenPath(const std::u16string& path);
    bool OpenCancelled();
    // From here to WaitsEnd, a cancel stops the system's waits on this
    // thread.
    void WaitsBegin();
    void WaitsEnd();
    std::mutex m_openLock;
    bool m_openCancelled = false;
#if defined(_WIN32)
    void* m_openingThread = nullptr;
    void* m_handle = nullptr;
#else
    int m_fd = -1;
#endif
    uint64_t m_size = 0;
    uint64_t m_modified = 0;  // the modification time, in the system's units
    int m_openError = 0;
    std::atomic<int> m_error{0};
};
