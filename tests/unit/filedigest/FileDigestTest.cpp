// The file digest engine: the same answers as one pass over the bytes in
// memory, whatever the size; only regular files; files that change while
// read, and files whose status says they are empty; files beyond 4 GiB; cancelling.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <future>
#include <optional>
#include <thread>

#include "FileDigestTestAccess.h"
#include "TempFolder.h"
#include "digest/CMD5Crypt.h"
#include "digest/Crc.h"
#include "digest/FileDigest.h"

namespace {

constexpr size_t kPiece = FileDigest::kPieceBytes;
constexpr size_t kChunk = FileDigest::kChunkBytes;

struct Expected {
    uint8_t md5[16];
    uint32_t crc32;
    uint64_t crc64;
};

Expected OnePass(const uint8_t* p, size_t n) {
    Expected e{};
    CMD5Crypt md5;
    md5.Init();
    md5.Update(p, static_cast<uint32_t>(n));
    md5.Final(e.md5);
    e.crc32 = Crc32Update(p, static_cast<uint32_t>(n), 0);
    e.crc64 = Crc64Update(p, n, 0);
    return e;
}

// Runs one digest of the file; the status and the engine for its results.
FileDigest::Status Digest(FileDigest& d, const std::filesystem::path& file, FileDigestKind kind) {
    EXPECT_TRUE(d.Open(U16(file)));
    EXPECT_TRUE(d.Prepare(kind));
    return d.Run();
}

void ExpectResults(const std::filesystem::path& file, const Expected& e, uint64_t bytes) {
    for (FileDigestKind kind : {FileDigestKind::Md5, FileDigestKind::Crc32, FileDigestKind::Crc64}) {
        FileDigest d;
        ASSERT_EQ(Digest(d, file, kind), FileDigest::Status::Done);
        EXPECT_EQ(d.BytesDone(), bytes);
        switch (kind) {
            case FileDigestKind::Md5: EXPECT_EQ(std::memcmp(d.Md5(), e.md5, 16), 0); break;
            case FileDigestKind::Crc32: EXPECT_EQ(d.Crc32(), e.crc32); break;
            case FileDigestKind::Crc64: EXPECT_EQ(d.Crc64(), e.crc64); break;
        }
    }
}

// Opens the path on a thread of its own, so that an open that hangs fails
// the test instead of stopping it: nothing when it did not return in time.
std::optional<bool> OpensWithin(const std::filesystem::path& path, std::chrono::seconds limit) {
    auto opened = std::make_shared<std::promise<bool>>();
    std::future<bool> result = opened->get_future();
    std::thread([opened, name = U16(path)] {
        FileDigest d;
        opened->set_value(d.Open(name));
    }).detach();
    if (result.wait_for(limit) != std::future_status::ready) return std::nullopt;
    return result.get();
}

class FileDigestTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(m_dir.Path().empty()); }
    TempFolder m_dir;
};

TEST_F(FileDigestTest, KnownAnswers) {
    TempFolder::Write(m_dir / "nine", {'1', '2', '3', '4', '5', '6', '7', '8', '9'});
    FileDigest md5;
    ASSERT_EQ(Digest(md5, m_dir / "nine", FileDigestKind::Md5), FileDigest::Status::Done);
    std::u16string hex;
    CMD5Crypt::AppendDigest(hex, md5.Md5(), 32);
    EXPECT_EQ(hex, u"25F9E794323B453885F5181F1B624D0B");
    FileDigest crc32;
    ASSERT_EQ(Digest(crc32, m_dir / "nine", FileDigestKind::Crc32), FileDigest::Status::Done);
    EXPECT_EQ(crc32.Crc32(), 0xCBF43926u);
    FileDigest crc64;
    ASSERT_EQ(Digest(crc64, m_dir / "nine", FileDigestKind::Crc64), FileDigest::Status::Done);
    EXPECT_EQ(crc64.Crc64(), 0x46A5A9388A5BEFFEull);
}

// Sizes around one piece, the ring's turn and the CRC's chunks, where a
// piece handed over twice or too early, or a chunk joined wrongly, would show.
TEST_F(FileDigestTest, SameAsOnePassInMemory) {
    const size_t ring = BufferRing::kSlots * kPiece;
    for (size_t size : {size_t(0), size_t(1), kPiece - 1, kPiece, kPiece + 1, ring - 1, ring, ring + 1,
                        3 * ring + kPiece / 2 + 7, kChunk - 1, kChunk, kChunk + 1, 3 * kChunk + kPiece + 5}) {
        SCOPED_TRACE(size);
        const std::vector<uint8_t> bytes = Pattern(size, size + 1);
        TempFolder::Write(m_dir / "f", bytes);
        ExpectResults(m_dir / "f", OnePass(bytes.data(), bytes.size()), size);
    }
}

TEST_F(FileDigestTest, OnlyRegularFilesOpen) {
    const auto fifo = m_dir / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto socketPath = m_dir / "socket";
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strncpy(addr.sun_path, socketPath.c_str(), sizeof addr.sun_path - 1);
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    std::filesystem::create_directory(m_dir / "folder");

    struct Case {
        const char* what;
        std::filesystem::path path;
    };
    const Case refused[] = {
        {"a FIFO nobody writes", fifo},    {"a socket", socketPath},         {"a folder", m_dir / "folder"},
        {"a device", "/dev/null"},         {"a missing file", m_dir / "no"}, {"an empty path", ""},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(OpensWithin(c.path, std::chrono::seconds(10)), std::optional<bool>(false));
    }
    // A writer keeps the FIFO open but never writes: a read would wait forever.
    const int writer = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    EXPECT_EQ(OpensWithin(fifo, std::chrono::seconds(10)), std::optional<bool>(false));
    ::close(writer);
    ::close(sock);
}

// A file cut short or grown after it was opened gives no digest: the bytes
// read would be of no one version of it.
TEST_F(FileDigestTest, FileChangingSizeAfterOpenGivesNoDigest) {
    struct Case {
        size_t opened;
        size_t now;
    };
    for (const Case c : {Case{5 * kPiece + 3, 2 * kPiece + 5}, Case{5 * kPiece, 0}, Case{1000, 10},
                         Case{3 * kPiece + 1, 4 * kPiece}, Case{10, 20}, Case{3 * kChunk + 9, kChunk + kPiece + 1},
                         Case{2 * kChunk, kChunk / 2}, Case{kChunk, 2 * kChunk}}) {
        SCOPED_TRACE(testing::Message() << c.opened << " -> " << c.now);
        const std::vector<uint8_t> bytes = Pattern(std::max(c.opened, c.now));
        const auto file = m_dir / "changing";
        for (FileDigestKind kind : {FileDigestKind::Md5, FileDigestKind::Crc32, FileDigestKind::Crc64}) {
            TempFolder::Write(file, std::vector<uint8_t>(bytes.begin(), bytes.begin() + long(c.opened)));
            FileDigest d;
            ASSERT_TRUE(d.Open(U16(file)));
            ASSERT_TRUE(d.Prepare(kind));
            TempFolder::Write(file, std::vector<uint8_t>(bytes.begin(), bytes.begin() + long(c.now)));
            EXPECT_EQ(d.Run(), FileDigest::Status::Changed);
        }
    }
}

// The file changes while the MD5 reads it, once the digester has taken its
// first piece: cut short, grown, or rewritten in place at its size.
struct ChangeWhileRead {
    std::filesystem::path file;
    enum class How { Cut, Grow, Rewrite } how;
    bool done = false;
    static void Hook(BufferRingTestAccess::Point point, void* context) {
        auto* self = static_cast<ChangeWhileRead*>(context);
        if (point != BufferRingTestAccess::Point::Released || self->done) return;
        self->done = true;
        const uint64_t size = std::filesystem::file_size(self->file);
        if (self->how == How::Rewrite) {
            // A later time than the file's, whatever the clock's grain.
            const auto when = std::filesystem::last_write_time(self->file) + std::chrono::seconds(2);
            const int fd = ::open(self->file.c_str(), O_WRONLY);
            EXPECT_EQ(::pwrite(fd, "x", 1, off_t(size - 1)), 1);
            ::close(fd);
            std::filesystem::last_write_time(self->file, when);
        } else {
            std::filesystem::resize_file(self->file, self->how == How::Cut ? size / 4 * 3 : size + kPiece);
        }
    }
};

TEST_F(FileDigestTest, FileChangingWhileReadGivesNoDigest) {
    const auto file = m_dir / "changing";
    for (const auto how : {ChangeWhileRead::How::Cut, ChangeWhileRead::How::Grow, ChangeWhileRead::How::Rewrite}) {
        SCOPED_TRACE(static_cast<int>(how));
        TempFolder::Write(file, Pattern(16 * kPiece + 7));
        FileDigest d;
        ASSERT_TRUE(d.Open(U16(file)));
        ASSERT_TRUE(d.Prepare(FileDigestKind::Md5));
        ChangeWhileRead change{file, how};
        FileDigestTestAccess::SetHandOffHook(d, &ChangeWhileRead::Hook, &change);
        EXPECT_EQ(d.Run(), FileDigest::Status::Changed);
        EXPECT_TRUE(change.done);
    }
}

// A regular file whose status says it is empty may still have bytes, as the
// kernel's files do: it is read to its end. Their content is read by the test
// too; a file whose content stays the same between two reads.
TEST_F(FileDigestTest, FileSayingItIsEmptyIsReadToItsEnd) {
    const std::filesystem::path file = "/proc/sys/kernel/ostype";
    struct stat status;
    if (::stat(file.c_str(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_size != 0)
        GTEST_SKIP() << "no " << file << " of size 0 here";
    std::ifstream in(file, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_FALSE(bytes.empty());
    ExpectResults(file, OnePass(bytes.data(), bytes.size()), bytes.size());
}

// The folder for large sparse files: memory-backed where there is one, as
// reading holes there costs no disk and fills no cache.
std::filesystem::path SparseBase() {
    std::error_code ec;
    return std::filesystem::is_directory("/dev/shm", ec) ? std::filesystem::path("/dev/shm")
                                                          : std::filesystem::temp_directory_path();
}

// A sparse file just beyond 4 GiB with marks at both ends: sizes and counts
// must not wrap at 32 bits.
class LargeFileTest : public testing::Test {
protected:
    static constexpr uint64_t kSize = (uint64_t(1) << 32) + 4096 + 3;

    void SetUp() override {
        ASSERT_FALSE(m_dir.Path().empty());
        m_file = m_dir / "large";
        const int fd = ::open(m_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(fd, 0);
        const bool made = ::ftruncate(fd, off_t(kSize)) == 0 && ::pwrite(fd, "head", 4, 0) == 4 &&
                          ::pwrite(fd, "tail", 4, off_t(kSize - 4)) == 4;
        ::close(fd);
        if (!made) GTEST_SKIP() << "no room for a sparse file of 4 GiB here";
    }

    // The CRCs of the same bytes, fed from memory in large steps.
    template <typename T, typename Update>
    static T Reference(Update update) {
        constexpr size_t kStep = size_t(1) << 24;
        std::vector<uint8_t> block(kStep, 0);
        T crc = 0;
        for (uint64_t at = 0; at < kSize; at += kStep) {
            const size_t n = static_cast<size_t>(std::min<uint64_t>(kStep, kSize - at));
            std::fill(block.begin(), block.end(), 0);
            if (at == 0) std::memcpy(block.data(), "head", 4);
            if (at + n == kSize) std::memcpy(block.data() + n - 4, "tail", 4);
            crc = update(block.data(), n, crc);
        }
        return crc;
    }

    TempFolder m_dir{SparseBase()};
    std::filesystem::path m_file;
};

TEST_F(LargeFileTest, BeyondFourGibibytes) {
    FileDigest crc32;
    ASSERT_EQ(Digest(crc32, m_file, FileDigestKind::Crc32), FileDigest::Status::Done);
    EXPECT_EQ(crc32.BytesDone(), kSize);
    EXPECT_EQ(crc32.Crc32(), Reference<uint32_t>([](const uint8_t* p, size_t n, uint32_t c) {
                  return Crc32Update(p, static_cast<uint32_t>(n), c);
              }));
    FileDigest crc64;
    ASSERT_EQ(Digest(crc64, m_file, FileDigestKind::Crc64), FileDigest::Status::Done);
    EXPECT_EQ(crc64.Crc64(),
              Reference<uint64_t>([](const uint8_t* p, size_t n, uint64_t c) { return Crc64Update(p, n, c); }));
}

// A digest of 4 GiB takes long enough to be cancelled while it runs; it
// stops within a few pieces.
TEST_F(LargeFileTest, CancelStopsSoon) {
    for (FileDigestKind kind : {FileDigestKind::Md5, FileDigestKind::Crc64}) {
        FileDigest d;
        ASSERT_TRUE(d.Open(U16(m_file)));
        ASSERT_TRUE(d.Prepare(kind));
        std::thread canceller([&d] {
            while (d.BytesDone() < 8 * kPiece) std::this_thread::yield();
            d.Cancel();
        });
        EXPECT_EQ(d.Run(), FileDigest::Status::Cancelled);
        canceller.join();
        EXPECT_LT(d.BytesDone(), kSize / 2);
    }
}

TEST_F(FileDigestTest, CancelledBeforeItStarts) {
    for (size_t size : {size_t(100), 6 * kPiece, 3 * kChunk}) {
        SCOPED_TRACE(size);
        TempFolder::Write(m_dir / "f", Pattern(size));
        for (FileDigestKind kind : {FileDigestKind::Md5, FileDigestKind::Crc32}) {
            FileDigest d;
            ASSERT_TRUE(d.Open(U16(m_dir / "f")));
            ASSERT_TRUE(d.Prepare(kind));
            d.Cancel();
            EXPECT_EQ(d.Run(), FileDigest::Status::Cancelled);
            EXPECT_EQ(d.BytesDone(), 0u);
        }
    }
}

}  // namespace
