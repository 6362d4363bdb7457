// A few buffers handed in turn from one reading thread to one digesting
// thread that is slower than the reading (MD5). The reader sleeps while the
// ring is full and is woken when half of it is free; the digester, should
// it ever catch up, spins briefly and then sleeps until the next piece.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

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
    struct AlignedFree {
        void operator()(uint8_t* p) const;
    };
    // Waits until `counter` no longer holds `seen`.
    static void AwaitChange(std::atomic<uint32_t>& counter, uint32_t seen, std::atomic<uint32_t>& sleepers);
    static void Announce(std::atomic<uint32_t>& counter, std::atomic<uint32_t>& sleepers);

    std::unique_ptr<uint8_t, AlignedFree> m_memory;
    int64_t m_lengths[kSlots] = {};
    // Counts of slots filled and emptied so far, modulo 2^32; their
    // difference is the number of slots waiting for the digester.
    alignas(64) std::atomic<uint32_t> m_filled{0};
    std::atomic<uint32_t> m_fillSleepers{0};
    alignas(64) std::atomic<uint32_t> m_drained{0};
    std::atomic<uint32_t> m_drainSleepers{0};
    alignas(64) std::atomic<bool> m_stopped{false};
};
