// The CRC of a file in chunks: each of two threads takes the next chunk not
// yet taken, reads it piece by piece into a buffer of its own and digests
// it. Handing pieces from a reading thread to a digesting one costs more
// than the CRC of a piece; chunks need no handing over, and a thread that
// the system holds back leaves more chunks to the other.
#include <algorithm>
#include <system_error>
#include <thread>

#include "digest/Crc.h"
#include "digest/CrcCombine.h"
#include "digest/FileDigest.h"

uint64_t FileDigest::ChunkCount() const { return (Size() + m_chunkBytes - 1) / m_chunkBytes; }

FileDigest::Status FileDigest::CrcByChunks() {
    m_nextChunk.store(0);
    m_readFailed.store(false);
    m_chunkCancelled.store(false);
    std::thread helper;
    if (ChunkCount() > 1) {
        try {
            helper = std::thread([this] { DigestChunks(m_ring.FirstBuffer() + kPieceBytes); });
        } catch (const std::system_error&) {
            // This thread takes every chunk.
        }
    }
    DigestChunks(m_ring.FirstBuffer());
    if (helper.joinable()) helper.join();
    if (m_readFailed.load()) return Status::ReadFailed;
    if (m_chunkCancelled.load()) return Status::Cancelled;
    return JoinChunks();
}

void FileDigest::DigestChunks(uint8_t* buffer) {
    while (true) {
        const uint64_t index = m_nextChunk.fetch_add(1);
        if (index >= ChunkCount()) return;
        if (!DigestChunk(index, buffer)) return;
    }
}

bool FileDigest::DigestChunk(uint64_t index, uint8_t* buffer) {
    const uint64_t begin = index * m_chunkBytes;
    const uint64_t end = std::min(Size(), begin + m_chunkBytes);
    const bool crc64 = m_kind == FileDigestKind::Crc64;
    uint64_t crc = 0;
    uint64_t at = begin;
    while (at < end) {
        if (m_readFailed.load(std::memory_order_relaxed)) return false;
        if (Cancelled()) {
            m_chunkCancelled.store(true);
            return false;
        }
        const int64_t got = m_file.ReadAt(at, buffer, static_cast<size_t>(std::min<uint64_t>(kPieceBytes, end - at)));
        if (got < 0) {
            m_readFailed.store(true);
            return false;
        }
        // The file has become shorter since it was opened.
        if (got == 0) break;
        const size_t n = static_cast<size_t>(got);
        crc = crc64 ? Crc64Update(buffer, n, crc) : Crc32Update(buffer, static_cast<uint32_t>(n), static_cast<uint32_t>(crc));
        at += n;
        Count(n);
    }
    m_chunks[index] = {crc, at - begin};
    return true;
}

FileDigest::Status FileDigest::JoinChunks() {
    const bool crc64 = m_kind == FileDigestKind::Crc64;
    uint64_t crc = 0;
    uint64_t digested = 0;
    for (uint64_t i = 0; i < ChunkCount(); ++i) {
        const Chunk& c = m_chunks[i];
        crc = crc64 ? Crc64Combine(crc, c.crc, c.length)
                    : Crc32Combine(static_cast<uint32_t>(crc), static_cast<uint32_t>(c.crc), c.length);
        digested += c.length;
        // The file ends in this chunk: whatever a later chunk found lies
        // beyond that end.
        if (c.length < std::min(m_chunkBytes, Size() - i * m_chunkBytes)) break;
    }
    m_crc = crc;
    m_bytesDone.store(digested, std::memory_order_relaxed);
    // The file has become shorter since it was opened.
    return digested == Size() ? Status::Done : Status::Changed;
}
