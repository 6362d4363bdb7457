// The MD5, CRC-32 or CRC-64 of a whole file. One thread reads the file while
// the caller's thread digests what was read, so that reading costs little
// more than the digest itself. The bytes done so far can be watched, and the
// work cancelled, from any thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "digest/BufferRing.h"
#include "digest/RegularFile.h"

enum class FileDigestKind { Md5, Crc32, Crc64 };

class FileDigest {
public:
    enum class Status { Done, Cancelled, ReadFailed };

    FileDigest();
    ~FileDigest();
    FileDigest(const FileDigest&) = delete;
    FileDigest& operator=(const FileDigest&) = delete;

    // Opens a regular file (see RegularFile); false when that fails.
    bool Open(const std::u16string& path);
    // The size at Open: the digest covers that many bytes, or fewer when
    // the file has shrunk by the time they are read.
    uint64_t Size() const { return m_file.Size(); }
    // The memory for the reads (about a megabyte); false when it cannot be had.
    bool AllocateBuffers();

    // Reads and digests the open file from its start; returns when done,
    // cancelled, or a read failed. The file is closed afterwards.
    Status Run(FileDigestKind kind);

    // Any thread, any time: asks Run to stop soon.
    void Cancel() { m_cancel.store(true, std::memory_order_relaxed); }
    // Any thread: the bytes digested so far.
    uint64_t BytesDone() const { return m_bytesDone.load(std::memory_order_relaxed); }

    // The results of a finished Run of the matching kind.
    const uint8_t* Md5() const { return m_md5; }
    uint32_t Crc32() const { return m_crc32; }
    uint64_t Crc64() const { return m_crc64; }
    // The system's error number when a read failed.
    int ReadError() const { return m_file.LastError(); }

private:
    class Digester;

    Status ReadAndDigest(Digester& digester);
    Status ReadWhileDigesting(Digester& digester);
    // The reading thread's loop: fills the ring until the size is read, the
    // file ends, a read fails or the work is cancelled.
    void ReadIntoRing();
    bool Cancelled() const { return m_cancel.load(std::memory_order_relaxed); }

    RegularFile m_file;
    BufferRing m_ring;
    std::atomic<bool> m_cancel{false};
    std::atomic<uint64_t> m_bytesDone{0};
    uint8_t m_md5[16] = {};
    uint32_t m_crc32 = 0;
    uint64_t m_crc64 = 0;
};
