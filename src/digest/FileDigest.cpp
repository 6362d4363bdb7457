/*
 * Digests one opened file as MD5, CRC-32 or CRC-64, with calls in the order Open, Prepare, Run.
 * Open clears the prepared flag and Run always closes the file, so each Run needs a fresh Open and
 * Prepare. Run sends an empty file to a loop that reads until end of file and CRC kinds to the
 * chunked path. MD5 runs on this thread alone, or with a reader thread that fills a BufferRing
 * while this thread hashes.
 */
#include "digest/FileDigest.h"

#include <algorithm>
#include <new>
#include <system_error>
#include <thread>

#include "digest/CMD5Crypt.h"
#include "digest/Crc.h"

FileDigest::FileDigest() = default;

FileDigest::~FileDigest() = default;

bool FileDigest::Open(const std::u16string& path) {
    // Prepare sized the chunk table for the last file.
    m_prepared = false;
    m_cancel.store(false);
    m_bytesDone.store(0);
    return m_file.Open(path);
}

bool FileDigest::Prepare(FileDigestKind kind) {
    m_kind = kind;
    // Chunks grow with the file so that their table stays small.
    constexpr uint64_t kMaxChunks = 65536;
    // Size/65536 is rounded up to whole pieces. A file of 163840 pieces gives 2.5 pieces per
    // chunk, rounded up to 3, and the max below keeps smaller files at kChunkBytes.
    const uint64_t perChunk = (Size() / kMaxChunks + kPieceBytes - 1) / kPieceBytes * kPieceBytes;
    m_chunkBytes = std::max(kChunkBytes, perChunk);
    if (!m_ring.Allocate()) return false;
    if (kind != FileDigestKind::Md5) {
        // Only CRC kinds use the table. It gets at least one entry for an empty file, and a failed
        // allocation makes Prepare return false.
        m_chunks.reset(new (std::nothrow) Chunk[std::max<uint64_t>(ChunkCount(), 1)]);
        if (!m_chunks) return false;
    }
    m_prepared = true;
    return true;
}

FileDigest::Status FileDigest::Run() {
    Status status = Status::ReadFailed;
    if (m_file.IsOpen() && m_prepared) {
        // A size of 0 is not taken at its word: ReadToItsEnd reads until ReadAt returns 0.
        if (Size() == 0) status = ReadToItsEnd();
        else if (m_kind != FileDigestKind::Md5) status = CrcByChunks();
        // A file that fits in one piece is not worth a second thread.
        else status = Size() <= kPieceBytes ? Md5Alone() : Md5WithReader();
        // Written to while it was read: what was read may mix two versions.
        if (status == Status::Done && !m_file.Unchanged()) status = Status::Changed;
    }
    m_file.Close();
    return status;
}

FileDigest::Status FileDigest::ReadToItsEnd() {
    CMD5Crypt md5;
    md5.Init();
    uint64_t crc = 0;
    uint8_t* buffer = m_ring.FirstBuffer();
    uint64_t done = 0;
    while (true) {
        if (Cancelled()) return Status::Cancelled;
        const int64_t got = m_file.ReadAt(done, buffer, kPieceBytes);
        if (got < 0) return Status::ReadFailed;
        if (got == 0) break;
        const size_t n = static_cast<size_t>(got);
        switch (m_kind) {
            case FileDigestKind::Md5: md5.Update(buffer, static_cast<uint32_t>(n)); break;
            case FileDigestKind::Crc32:
                crc = Crc32Update(buffer, static_cast<uint32_t>(n), static_cast<uint32_t>(crc));
                break;
            case FileDigestKind::Crc64: crc = Crc64Update(buffer, n, crc); break;
        }
        done += n;
        Count(n);
    }
    // This runs for every kind. An MD5 request therefore leaves m_crc at 0, and a CRC request
    // leaves the digest of empty input in m_md5.
    md5.Final(m_md5);
    m_crc = crc;
    return Status::Done;
}

FileDigest::Status FileDigest::Md5Alone() {
    CMD5Crypt md5;
    md5.Init();
    uint8_t* buffer = m_ring.FirstBuffer();
    uint64_t done = 0;
    while (done < Size()) {
        if (Cancelled()) return Status::Cancelled;
        // Each read asks for at most the bytes still expected, so data appended after opening is
        // not read.
        const int64_t got = m_file.ReadAt(done, buffer, static_cast<size_t>(std::min<uint64_t>(kPieceBytes, Size() - done)));
        if (got < 0) return Status::ReadFailed;
        // The file has become shorter since it was opened.
        if (got == 0) return Status::Changed;
        md5.Update(buffer, static_cast<uint32_t>(got));
        done += static_cast<uint64_t>(got);
        Count(static_cast<uint64_t>(got));
    }
    md5.Final(m_md5);
    return Status::Done;
}

FileDigest::Status FileDigest::Md5WithReader() {
    // An earlier Run stopped the ring, maybe with slots still filled.
    m_ring.Start();
    std::thread reader;
    try {
        reader = std::thread([this] { ReadIntoRing(); });
    } catch (const std::system_error&) {
        return Md5Alone();
    }
    CMD5Crypt md5;
    md5.Init();
    Status status = Status::Done;
    uint64_t done = 0;
    while (done < Size()) {
        if (Cancelled()) {
            status = Status::Cancelled;
            break;
        }
        const BufferRing::Piece piece = m_ring.NextFilled();
        if (piece.length == BufferRing::kEnd) {
            // The file has become shorter since it was opened.
            status = Status::Changed;
            break;
        }
        if (piece.length == BufferRing::kReadError || piece.length == BufferRing::kCancelled) {
            status = piece.length == BufferRing::kReadError ? Status::ReadFailed : Status::Cancelled;
            break;
        }
        md5.Update(piece.data, static_cast<uint32_t>(piece.length));
        // The piece's data lives in a ring slot, so Release must come after Update; once released,
        // the reader may refill the slot.
        m_ring.Release();
        done += static_cast<uint64_t>(piece.length);
        Count(static_cast<uint64_t>(piece.length));
    }
    // Stop precedes join because, after an early break, the reader may still want slots. It leaves
    // its loop when SlotToFill returns null.
    m_ring.Stop();
    reader.join();
    if (status == Status::Done) md5.Final(m_md5);
    return status;
}

void FileDigest::ReadIntoRing() {
    uint64_t read = 0;
    while (read < Size()) {
        uint8_t* slot = m_ring.SlotToFill();
        if (!slot) return;
        // Checked after a slot is obtained, so the cancellation sentinel has a slot to be
        // published in.
        if (Cancelled()) return m_ring.Publish(BufferRing::kCancelled);
        const int64_t got = m_file.ReadAt(read, slot, static_cast<size_t>(std::min<uint64_t>(kPieceBytes, Size() - read)));
        if (got < 0) return m_ring.Publish(BufferRing::kReadError);
        if (got == 0) return m_ring.Publish(BufferRing::kEnd);
        // After the last expected byte the loop ends without publishing kEnd. The consumer stops
        // when its own count reaches Size.
        m_ring.Publish(got);
        read += static_cast<uint64_t>(got);
    }
}
