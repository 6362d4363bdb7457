#include "digest/FileDigest.h"

#include <algorithm>
#include <system_error>
#include <thread>

#include "digest/CMD5Crypt.h"
#include "digest/Crc.h"

// The running digest of one kind, chosen once for the whole file.
class FileDigest::Digester {
public:
    explicit Digester(FileDigestKind kind) : m_kind(kind) {
        if (kind == FileDigestKind::Md5) m_md5.Init();
    }

    void Add(const uint8_t* bytes, size_t length) {
        // A piece is at most one ring slot, well within 32 bits.
        switch (m_kind) {
            case FileDigestKind::Md5: m_md5.Update(bytes, static_cast<uint32_t>(length)); break;
            case FileDigestKind::Crc32: m_crc32 = Crc32Update(bytes, static_cast<uint32_t>(length), m_crc32); break;
            case FileDigestKind::Crc64: m_crc64 = Crc64Update(bytes, length, m_crc64); break;
        }
    }

    void Finish(uint8_t md5[16], uint32_t& crc32, uint64_t& crc64) {
        if (m_kind == FileDigestKind::Md5) m_md5.Final(md5);
        crc32 = m_crc32;
        crc64 = m_crc64;
    }

private:
    FileDigestKind m_kind;
    CMD5Crypt m_md5;
    uint32_t m_crc32 = 0;
    uint64_t m_crc64 = 0;
};

FileDigest::FileDigest() = default;

FileDigest::~FileDigest() = default;

bool FileDigest::Open(const std::u16string& path) { return m_file.Open(path); }

bool FileDigest::AllocateBuffers() { return m_ring.Allocate(); }

FileDigest::Status FileDigest::Run(FileDigestKind kind) {
    Status status = Status::ReadFailed;
    if (m_file.IsOpen() && m_ring.Allocate()) {
        Digester digester(kind);
        // A file that fits in one piece is not worth a second thread.
        status = Size() <= BufferRing::kSlotBytes ? ReadAndDigest(digester) : ReadWhileDigesting(digester);
        if (status == Status::Done) digester.Finish(m_md5, m_crc32, m_crc64);
    }
    m_file.Close();
    return status;
}

FileDigest::Status FileDigest::ReadAndDigest(Digester& digester) {
    uint8_t* buffer = m_ring.FirstBuffer();
    uint64_t done = 0;
    while (done < Size()) {
        if (Cancelled()) return Status::Cancelled;
        const int64_t got = m_file.Read(buffer, static_cast<size_t>(std::min<uint64_t>(BufferRing::kSlotBytes, Size() - done)));
        if (got < 0) return Status::ReadFailed;
        // The file has become shorter since it was opened.
        if (got == 0) break;
        digester.Add(buffer, static_cast<size_t>(got));
        done += static_cast<uint64_t>(got);
        m_bytesDone.store(done, std::memory_order_relaxed);
    }
    return Status::Done;
}

FileDigest::Status FileDigest::ReadWhileDigesting(Digester& digester) {
    std::thread reader;
    try {
        reader = std::thread([this] { ReadIntoRing(); });
    } catch (const std::system_error&) {
        return ReadAndDigest(digester);
    }
    Status status = Status::Done;
    uint64_t done = 0;
    while (done < Size()) {
        if (Cancelled()) {
            status = Status::Cancelled;
            break;
        }
        const BufferRing::Piece piece = m_ring.NextFilled();
        if (piece.length == BufferRing::kEnd) break;
        if (piece.length == BufferRing::kReadError) {
            status = Status::ReadFailed;
            break;
        }
        if (piece.length == BufferRing::kCancelled) {
            status = Status::Cancelled;
            break;
        }
        digester.Add(piece.data, static_cast<size_t>(piece.length));
        m_ring.Release();
        done += static_cast<uint64_t>(piece.length);
        m_bytesDone.store(done, std::memory_order_relaxed);
    }
    m_ring.Stop();
    reader.join();
    return status;
}

void FileDigest::ReadIntoRing() {
    uint64_t read = 0;
    while (read < Size()) {
        uint8_t* slot = m_ring.SlotToFill();
        if (!slot) return;
        if (Cancelled()) return m_ring.Publish(BufferRing::kCancelled);
        const int64_t got = m_file.Read(slot, static_cast<size_t>(std::min<uint64_t>(BufferRing::kSlotBytes, Size() - read)));
        if (got < 0) return m_ring.Publish(BufferRing::kReadError);
        if (got == 0) return m_ring.Publish(BufferRing::kEnd);
        m_ring.Publish(got);
        read += static_cast<uint64_t>(got);
    }
}
