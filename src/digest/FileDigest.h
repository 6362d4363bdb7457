// The MD5, CRC-32 or CRC-64 of a whole file, computed with two threads so
// that reading costs little beyond the digest itself:
// - MD5 is one chain through the file: one thread reads ahead into a ring
//   of buffers while the caller's thread digests.
// - A CRC can be computed in parts and the parts joined: two threads each
//   read and digest whole chunks of the file, and the chunks' CRCs are
//   joined in file order. No buffer changes hands between threads.
// The bytes done so far can be watched, and the work cancelled, from any
// thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "digest/BufferRing.h"
#include "digest/RegularFile.h"

enum class FileDigestKind { Md5, Crc32, Crc64 };

class FileDigest {
public:
    // Changed: the file's size or modification time moved while it was
    // read, or it ended before its size; the bytes read are of no one
    // version of it, and no digest is given.
    enum class Status { Done, Cancelled, ReadFailed, Changed };

    // Pieces read at once; chunks of the CRC are whole numbers of pieces.
    static constexpr size_t kPieceBytes = BufferRing::kSlotBytes;
    static constexpr uint64_t kChunkBytes = uint64_t(8) << 20;

    FileDigest();
    ~FileDigest();
    FileDigest(const FileDigest&) = delete;
    FileDigest& operator=(const FileDigest&) = delete;

    // Opens a regular file (see RegularFile); false when that fails. Each
    // Open starts a new digest: Prepare and Run follow, and a cancel or the
    // bytes counted for an earlier file are forgotten.
    bool Open(const std::u16string& path);
    // The size at Open: the digest covers that many bytes. A regular file
    // whose size says 0 is read to its end (the kernel's files under /proc).
    uint64_t Size() const { return m_file.Size(); }
    // Chooses the digest and takes the memory for it (about a megabyte);
    // false when the memory cannot be had.
    bool Prepare(FileDigestKind kind);

    // Reads and digests the open file from its start; returns when done,
    // cancelled, or a read failed. The file is closed afterwards.
    Status Run();

    // Any thread, any time: asks Run to stop soon.
    void Cancel() { m_cancel.store(true, std::memory_order_relaxed); }
    // Any thread: the bytes digested so far; after Run, all it digested.
    uint64_t BytesDone() const { return m_bytesDone.load(std::memory_order_relaxed); }

    // The results of a finished Run of the matching kind.
    const uint8_t* Md5() const { return m_md5; }
    uint32_t Crc32() const { return static_cast<uint32_t>(m_crc); }
    uint64_t Crc64() const { return m_crc; }
    // Stops an Open waiting on another thread (see RegularFile::CancelOpen).
    void CancelOpen() { m_file.CancelOpen(); }
    // Why Open failed (see RegularFile::OpenError).
    int OpenError() const { return m_file.OpenError(); }
    // The system's error number when a read failed.
    int ReadError() const { return m_file.LastError(); }

private:
    // Tests act where the MD5's reader and digester hand buffers over
    // (tests/support/FileDigestTestAccess.h).
    friend struct FileDigestTestAccess;

    struct Chunk {
        uint64_t crc;
        uint64_t length;  // less than a whole chunk: the file ended in it
    };

    bool Cancelled() const { return m_cancel.load(std::memory_order_relaxed); }
    void Count(uint64_t bytes) { m_bytesDone.fetch_add(bytes, std::memory_order_relaxed); }

    // A file whose status says it is empty, read on this thread to its end.
    Status ReadToItsEnd();
    // MD5 (FileDigest.cpp).
    Status Md5Alone();
    Status Md5WithReader();
    // The reading thread's loop: fills the ring until the size is read, the
    // file ends, a read fails or the work is cancelled.
    void ReadIntoRing();

    // CRC (FileDigestChunks.cpp).
    uint64_t ChunkCount() const;
    Status CrcByChunks();
    // One thread's loop: takes the next chunk until none is left.
    void DigestChunks(uint8_t* buffer);
    // False when the work is to stop: cancelled, or a read failed.
    bool DigestChunk(uint64_t index, uint8_t* buffer);
    Status JoinChunks();

    RegularFile m_file;
    FileDigestKind m_kind = FileDigestKind::Md5;
    bool m_prepared = false;
    BufferRing m_ring;
    std::unique_ptr<Chunk[]> m_chunks;
    uint64_t m_chunkBytes = kChunkBytes;
    std::atomic<uint64_t> m_nextChunk{0};
    std::atomic<bool> m_readFailed{false};
    std::atomic<bool> m_chunkCancelled{false};  // a chunk was left unfinished
    std::atomic<bool> m_cancel{false};
    std::atomic<uint64_t> m_bytesDone{0};
    uint8_t m_md5[16] = {};
    uint64_t m_crc = 0;
};
