// Cancelling an MD5 at every point where its reading thread and its
// digesting thread hand buffers to each other, and running the ring and the
// digest again after a stop. The ring's hook says where each thread is, so
// that every case is reached by construction, not by timing; a case that
// hangs fails by the test's time limit or by its own watchdog.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <future>
#include <thread>
#include <vector>

#include "BufferRingTestAccess.h"
#include "FileDigestTestAccess.h"
#include "TempFolder.h"
#include "digest/CMD5Crypt.h"
#include "digest/Crc.h"
#include "digest/FileDigest.h"

namespace {

using Point = BufferRingTestAccess::Point;
constexpr size_t kPiece = FileDigest::kPieceBytes;
constexpr Point kAllPoints[] = {Point::FillCheck, Point::FillWait,  Point::Published,
                                Point::TakeCheck, Point::TakeWait, Point::Released};

// Reports the first time a thread reaches one point.
struct Arrival {
    Point point;
    std::promise<void> reached;
    bool told = false;

    static void Hook(Point p, void* context) {
        auto* a = static_cast<Arrival*>(context);
        if (p != a->point || a->told) return;
        a->told = true;
        a->reached.set_value();
    }
};

// A file of `size` pattern bytes in `dir`, and their MD5 in one pass.
std::vector<uint8_t> WritePatternFile(const TempFolder& dir, size_t size, uint8_t (&md5)[16]) {
    std::vector<uint8_t> bytes = Pattern(size);
    TempFolder::Write(dir / "f", bytes);
    CMD5Crypt onePass;
    onePass.Init();
    onePass.Update(bytes.data(), static_cast<uint32_t>(size));
    onePass.Final(md5);
    return bytes;
}

void Fill(BufferRing& ring, int slots) {
    for (int i = 0; i < slots; ++i) {
        ASSERT_NE(ring.SlotToFill(), nullptr);
        ring.Publish(1);
    }
}

// The reader's side of a stop, in each state the reader can be in when the
// digester stops: it gets no slot, and a sleeping reader wakes.
TEST(BufferRingStop, ReaderGivesUpInEveryState) {
    {
        SCOPED_TRACE("about to ask, ring empty");
        BufferRing ring;
        ASSERT_TRUE(ring.Allocate());
        ring.Stop();
        EXPECT_EQ(ring.SlotToFill(), nullptr);
    }
    {
        SCOPED_TRACE("about to ask, ring full");
        BufferRing ring;
        ASSERT_TRUE(ring.Allocate());
        Fill(ring, BufferRing::kSlots);
        ring.Stop();
        EXPECT_EQ(ring.SlotToFill(), nullptr);
    }
    {
        SCOPED_TRACE("holding a slot");
        BufferRing ring;
        ASSERT_TRUE(ring.Allocate());
        ASSERT_NE(ring.SlotToFill(), nullptr);
        ring.Stop();
        ring.Publish(1);
        EXPECT_EQ(ring.SlotToFill(), nullptr);
    }
    {
        SCOPED_TRACE("asleep on a full ring");
        BufferRing ring;
        ASSERT_TRUE(ring.Allocate());
        Fill(ring, BufferRing::kSlots);
        Arrival asleep{Point::FillWait, {}};
        std::future<void> reached = asleep.reached.get_future();
        BufferRingTestAccess::SetHook(ring, &Arrival::Hook, &asleep);
        std::future<uint8_t*> slot = std::async(std::launch::async, [&ring] { return ring.SlotToFill(); });
        // The reader holds the ring's lock from this report until it sleeps,
        // so the stop below comes while it sleeps.
        reached.wait();
        ring.Stop();
        EXPECT_EQ(slot.get(), nullptr);
    }
    {
        SCOPED_TRACE("woken by a freed slot, then stopped");
        BufferRing ring;
        ASSERT_TRUE(ring.Allocate());
        Fill(ring, BufferRing::kSlots);
        Arrival asleep{Point::FillWait, {}};
        std::future<void> reached = asleep.reached.get_future();
        BufferRingTestAccess::SetHook(ring, &Arrival::Hook, &asleep);
        std::future<uint8_t*> slot = std::async(std::launch::async, [&ring] { return ring.SlotToFill(); });
        reached.wait();
        for (size_t i = 0; i < BufferRing::kSlots; ++i) {
            ring.NextFilled();
            ring.Release();
        }
        ring.Stop();
        // Either answer is right, as long as there is one.
        slot.get();
    }
}

// A digester asleep on an empty ring wakes for the reader's last word.
TEST(BufferRingStop, SleepingDigesterWakesForTheLastWord) {
    for (int64_t word : {BufferRing::kCancelled, BufferRing::kReadError, BufferRing::kEnd}) {
        SCOPED_TRACE(word);
        BufferRing ring;
        ASSERT_TRUE(ring.Allocate());
        Arrival asleep{Point::TakeWait, {}};
        std::future<void> reached = asleep.reached.get_future();
        BufferRingTestAccess::SetHook(ring, &Arrival::Hook, &asleep);
        std::future<int64_t> piece =
            std::async(std::launch::async, [&ring] { return ring.NextFilled().length; });
        reached.wait();
        ASSERT_NE(ring.SlotToFill(), nullptr);
        ring.Publish(word);
        EXPECT_EQ(piece.get(), word);
    }
}

// Cancels the digest the n-th time the hand-off passes one point.
struct CancelAt {
    Point point;
    int occurrence;
    FileDigest* digest;
    int seen = 0;
    bool cancelled = false;

    static void Hook(Point p, void* context) {
        auto* c = static_cast<CancelAt*>(context);
        if (p == c->point && ++c->seen == c->occurrence) {
            c->digest->Cancel();
            c->cancelled = true;
        }
    }
};

// Counts how often a whole digest passes each point.
struct Counts {
    int at[std::size(kAllPoints)] = {};
    static void Hook(Point p, void* context) { ++static_cast<Counts*>(context)->at[static_cast<int>(p)]; }
};

// The real reader and digester of a file MD5, cancelled at each point in
// turn, each time it comes: the digest always ends, cancelled, or whole
// when the cancel came after its last piece.
// A cancelled open opens nothing, now or later, and says it was cancelled
// (the window then shows no error).
TEST(FileDigestCancel, CancelledOpenOpensNothing) {
    TempFolder dir;
    TempFolder::Write(dir / "f", {'1', '2', '3'});
    FileDigest d;
    ASSERT_TRUE(d.Open(U16(dir / "f")));
    d.CancelOpen();
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_FALSE(d.Open(U16(dir / "f")));
        EXPECT_EQ(d.OpenError(), RegularFile::kCancelled);
    }
}

TEST(FileDigestCancel, AtEveryPointOfTheHandOff) {
    TempFolder dir;
    ASSERT_FALSE(dir.Path().empty());
    const size_t size = 11 * kPiece + 5;
    uint8_t expected[16];
    WritePatternFile(dir, size, expected);

    Counts counts;
    {
        FileDigest d;
        ASSERT_TRUE(d.Open(U16(dir / "f")));
        ASSERT_TRUE(d.Prepare(FileDigestKind::Md5));
        FileDigestTestAccess::SetHandOffHook(d, &Counts::Hook, &counts);
        ASSERT_EQ(d.Run(), FileDigest::Status::Done);
        EXPECT_EQ(std::memcmp(d.Md5(), expected, 16), 0);
    }
    // One check a piece on either side; the sleeps depend on who is ahead.
    EXPECT_GE(counts.at[static_cast<int>(Point::FillCheck)], 12);
    EXPECT_GE(counts.at[static_cast<int>(Point::TakeCheck)], 12);

    int cancelled = 0;
    for (Point point : kAllPoints) {
        // A sleep may come more or less often in another run: one more try
        // than seen, which then finds no such occurrence.
        const int most = counts.at[static_cast<int>(point)] + 1;
        for (int n = 1; n <= most; ++n) {
            SCOPED_TRACE(testing::Message() << "point " << static_cast<int>(point) << ", occurrence " << n);
            FileDigest d;
            ASSERT_TRUE(d.Open(U16(dir / "f")));
            ASSERT_TRUE(d.Prepare(FileDigestKind::Md5));
            CancelAt at{point, n, &d};
            FileDigestTestAccess::SetHandOffHook(d, &CancelAt::Hook, &at);
            const FileDigest::Status status = d.Run();
            if (at.cancelled) ++cancelled;
            if (status == FileDigest::Status::Cancelled) {
                EXPECT_TRUE(at.cancelled);
                EXPECT_LT(d.BytesDone(), size);
            } else {
                ASSERT_EQ(status, FileDigest::Status::Done);
                EXPECT_EQ(d.BytesDone(), size);
                EXPECT_EQ(std::memcmp(d.Md5(), expected, 16), 0);
            }
        }
    }
    EXPECT_GE(cancelled, 4 * 12);
}

// Runs `work` on a thread of its own and ends the test program with a
// failure when it has not returned within a minute: a thread asleep on a
// ring that nobody fills would hold the test until ctest's limit, and the
// ring it sleeps on cannot be taken away from under it.
template <typename Work>
void WithinAMinute(const char* what, Work work) {
    std::packaged_task<void()> task(std::move(work));
    std::future<void> done = task.get_future();
    std::thread thread(std::move(task));
    if (done.wait_for(std::chrono::minutes(1)) != std::future_status::ready) {
        std::fprintf(stderr, "%s: still running after a minute, taken as hung\n", what);
        std::fflush(stderr);
        std::_Exit(1);
    }
    thread.join();
}

// One run of a reader and a digester over the ring, as the file MD5 has
// them. The reader fills `pieces` pieces, piece i with i + 1 bytes of value
// `tag` + i, then the end word, until the ring stops. The digester takes
// pieces up to the end word or the `take`-th one, which it keeps without
// releasing, as the MD5 does with the last word, then stops the ring.
// Returns the lengths taken, -1 for a piece with bytes not the reader's.
std::vector<int64_t> RunRing(BufferRing& ring, uint8_t tag, int pieces, int take) {
    ring.Start();
    std::thread reader([&ring, tag, pieces] {
        for (int i = 0; i < pieces; ++i) {
            uint8_t* slot = ring.SlotToFill();
            if (!slot) return;
            std::memset(slot, tag + i, size_t(i) + 1);
            ring.Publish(i + 1);
        }
        if (ring.SlotToFill()) ring.Publish(BufferRing::kEnd);
    });
    std::vector<int64_t> taken;
    while (int(taken.size()) < take) {
        const BufferRing::Piece piece = ring.NextFilled();
        const int i = int(taken.size());
        const bool theReaders =
            piece.length == i + 1 && std::all_of(piece.data, piece.data + piece.length,
                                                 [&](uint8_t b) { return b == uint8_t(tag + i); });
        taken.push_back(theReaders || piece.length == BufferRing::kEnd ? piece.length : -1);
        if (piece.length <= 0 || int(taken.size()) == take) break;
        ring.Release();
    }
    ring.Stop();
    reader.join();
    return taken;
}

std::vector<int64_t> Lengths(int pieces, bool withEnd) {
    std::vector<int64_t> lengths;
    for (int i = 0; i < pieces; ++i) lengths.push_back(i + 1);
    if (withEnd) lengths.push_back(BufferRing::kEnd);
    return lengths;
}

// A ring run again starts empty and unstopped, whatever the last run left:
// stopped with slots filled and a reader that may be asleep, or drained to
// the end word. The second run gets its own pieces in order, to the end.
TEST(BufferRingRerun, SecondRunGetsItsOwnPiecesToTheEnd) {
    struct First {
        const char* left;
        int pieces;
        int take;
        std::vector<int64_t> taken;
    };
    for (const First& first : {First{"stopped with slots filled", 40, 3, Lengths(3, false)},
                               First{"drained to the end", 6, 100, Lengths(6, true)}}) {
        // On the watchdog's thread: a trace is the thread's own.
        WithinAMinute(first.left, [&] {
            SCOPED_TRACE(first.left);
            BufferRing ring;
            ASSERT_TRUE(ring.Allocate());
            EXPECT_EQ(RunRing(ring, 0x10, first.pieces, first.take), first.taken);
            EXPECT_EQ(RunRing(ring, 0x80, 10, 100), Lengths(10, true));
        });
    }
}

// One digest object used again: each Open starts afresh, whatever the last
// run left (a cancel, a stopped ring, the bytes it counted), and the next
// run is whole.
TEST(FileDigestRerun, SameDigestRunsWholeAfterACancelAndAfterARun) {
    TempFolder dir;
    ASSERT_FALSE(dir.Path().empty());
    const size_t size = 5 * kPiece + 3;
    uint8_t md5[16];
    const std::vector<uint8_t> bytes = WritePatternFile(dir, size, md5);
    const uint32_t crc32 = Crc32Update(bytes.data(), static_cast<uint32_t>(size), 0);
    const uint64_t crc64 = Crc64Update(bytes.data(), size, 0);

    for (FileDigestKind kind : {FileDigestKind::Md5, FileDigestKind::Crc32, FileDigestKind::Crc64}) {
        WithinAMinute("a digest run again", [&] {
            SCOPED_TRACE(static_cast<int>(kind));
            FileDigest d;
            ASSERT_TRUE(d.Open(U16(dir / "f")));
            ASSERT_TRUE(d.Prepare(kind));
            d.Cancel();
            ASSERT_EQ(d.Run(), FileDigest::Status::Cancelled);
            for (int run = 0; run < 2; ++run) {
                SCOPED_TRACE(testing::Message() << "run " << run + 2);
                ASSERT_TRUE(d.Open(U16(dir / "f")));
                ASSERT_TRUE(d.Prepare(kind));
                ASSERT_EQ(d.Run(), FileDigest::Status::Done);
                EXPECT_EQ(d.BytesDone(), size);
                switch (kind) {
                    case FileDigestKind::Md5: EXPECT_EQ(std::memcmp(d.Md5(), md5, 16), 0); break;
                    case FileDigestKind::Crc32: EXPECT_EQ(d.Crc32(), crc32); break;
                    case FileDigestKind::Crc64: EXPECT_EQ(d.Crc64(), crc64); break;
                }
            }
        });
    }
}

// Prepare sizes the CRC's chunk table for the file open then: a larger file
// opened next is not digested until it is prepared for, instead of filling
// a table too small for its chunks.
TEST(FileDigestRerun, NextFileIsNotRunUnprepared) {
    TempFolder dir;
    ASSERT_FALSE(dir.Path().empty());
    TempFolder::Write(dir / "small", Pattern(10));
    TempFolder::Write(dir / "large", Pattern(3 * FileDigest::kChunkBytes + 1));
    FileDigest d;
    ASSERT_TRUE(d.Open(U16(dir / "small")));
    ASSERT_TRUE(d.Prepare(FileDigestKind::Crc32));
    ASSERT_EQ(d.Run(), FileDigest::Status::Done);
    ASSERT_TRUE(d.Open(U16(dir / "large")));
    EXPECT_EQ(d.Run(), FileDigest::Status::ReadFailed);
    EXPECT_EQ(d.BytesDone(), 0u);
}

}  // namespace
