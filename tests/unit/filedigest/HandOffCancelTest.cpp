// Cancelling an MD5 at every point where its reading thread and its
// digesting thread hand buffers to each other. The ring's hook says where
// each thread is, so that every case is reached by construction, not by
// timing; a case that hangs fails by the test's time limit.
#include <gtest/gtest.h>

#include <cstring>
#include <future>
#include <thread>

#include "BufferRingTestAccess.h"
#include "FileDigestTestAccess.h"
#include "TempFolder.h"
#include "digest/CMD5Crypt.h"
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
TEST(FileDigestCancel, AtEveryPointOfTheHandOff) {
    TempFolder dir;
    ASSERT_FALSE(dir.Path().empty());
    const size_t size = 11 * kPiece + 5;
    const std::vector<uint8_t> bytes = Pattern(size);
    TempFolder::Write(dir / "f", bytes);
    uint8_t expected[16];
    CMD5Crypt md5;
    md5.Init();
    md5.Update(bytes.data(), static_cast<uint32_t>(size));
    md5.Final(expected);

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

}  // namespace
