// A few buffers handed in turn from one reading thread to one digesting
// thread that is slower than the reading (MD5). A mutex and two condition
// variables guard the counts: a few thousand hand-offs a second cost nothing
// measurable that way. The reader sleeps while the ring is full and is woken
// when half of it is free, so that each wake-up fills several slots.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>

class BufferRing {
public:
    static constexpr size_t kSlots = 4;
    static constexpr size_t kSlotBytes = size_t(256) << 10;

    // What a filled slot holds: bytes, or the reader's last word.
    static constexpr int64_t kEnd = 0;
    static constexpr int64_t kReadError = -1;
    static constexpr int64_t kCancelled = -2;

    struct Piece {
        const uint8_t* data;
        int64_t length;  // > 0 bytes, or kEnd, kReadError, kCancelled
    };

    BufferRing();
    ~BufferRing();
    BufferRing(const BufferRing&) = delete;
    BufferRing& operator=(const BufferRing&) = delete;

    // The buffers' memory; false when it cannot be had.
    bool Allocate();
    // The first buffer, for one thread that reads and digests by itself.
    uint8_t* FirstBuffer() const { return m_memory.get(); }

    // A new ring is ready for its first run. Start readies it for another:
    // no slot filled, not stopped. Call it before the run's threads start,
    // once those of the last run have ended.
    void Start();

    // Reader side: the next buffer to fill, once the digester has emptied
    // it; null once the digester has stopped. Publish hands it over.
    uint8_t* SlotToFill();
    void Publish(int64_t length);

    // Digester side: the next filled slot in order; Release gives its
    // buffer back. Stop tells a reader to give up, waking it if it waits.
    Piece NextFilled();
    void Release();
    void Stop();

private:
    // Tests act at each point of the hand-off through a hook
    // (tests/support/BufferRingTestAccess.h); none is set otherwise.
    friend struct BufferRingTestAccess;
    // The points of the hand-off.
    enum class Point {
        FillCheck,  // the reader looks for a free slot
        FillWait,   // ... finds none and is about to sleep
        Published,  // the reader has handed a slot over
        TakeCheck,  // the digester looks for a filled slot
        TakeWait,   // ... finds none and is about to sleep
        Released,   // the digester has given a slot back
    };
    // Called at each point with the ring's lock held: it must not call the
    // ring. Null (the default) for none.
    using Hook = void (*)(Point, void* context);

    struct AlignedFree {
        void operator()(uint8_t* p) const;
    };
    void Reach(Point point) {
        if (m_hook) m_hook(point, m_hookContext);
    }

    std::unique_ptr<uint8_t, AlignedFree> m_memory;
    Hook m_hook = nullptr;
    void* m_hookContext = nullptr;

    std::mutex m_mutex;
    std::condition_variable m_slotFreed;   // the reader waits on it
    std::condition_variable m_slotFilled;  // the digester waits on it
    // Guarded by m_mutex. Counts of slots filled and emptied so far; their
    // difference is the number of slots waiting for the digester.
    uint64_t m_filled = 0;
    uint64_t m_drained = 0;
    int64_t m_lengths[kSlots] = {};
    bool m_stopped = false;
    bool m_readerSleeps = false;
    bool m_digesterSleeps = false;
};
