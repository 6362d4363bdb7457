#include "digest/BufferRing.h"

#include "digest/AddressWait.h"

#include <new>

#if defined(__x86_64__) || defined(_M_X64) || defined(__i386__) || defined(_M_IX86)
#include <immintrin.h>
#define BW_CPU_RELAX() _mm_pause()
#else
#define BW_CPU_RELAX() ((void)0)
#endif

namespace {

constexpr std::align_val_t kAlignment{4096};
// A few microseconds: enough for a reader that is about to hand a piece
// over, short enough not to take much from other threads.
constexpr int kSpins = 256;

}  // namespace

void BufferRing::AlignedFree::operator()(uint8_t* p) const { ::operator delete(p, kAlignment); }

BufferRing::BufferRing() = default;

BufferRing::~BufferRing() = default;

bool BufferRing::Allocate() {
    if (!m_memory)
        m_memory.reset(static_cast<uint8_t*>(::operator new(kSlots * kSlotBytes, kAlignment, std::nothrow)));
    return m_memory != nullptr;
}

void BufferRing::AwaitChange(std::atomic<uint32_t>& counter, uint32_t seen, std::atomic<uint32_t>& sleepers) {
    for (int i = 0; i < kSpins; ++i) {
        if (counter.load(std::memory_order_acquire) != seen) return;
        BW_CPU_RELAX();
    }
    // Announced before the last look at the counter, so that a change made
    // meanwhile either shows in that look or is followed by a notification.
    sleepers.fetch_add(1, std::memory_order_seq_cst);
    WaitWhileEquals(counter, seen);
    sleepers.fetch_sub(1, std::memory_order_relaxed);
}

void BufferRing::Announce(std::atomic<uint32_t>& counter, std::atomic<uint32_t>& sleepers) {
    counter.fetch_add(1, std::memory_order_seq_cst);
    if (sleepers.load(std::memory_order_seq_cst) != 0) WakeAllWaiters(counter);
}

uint8_t* BufferRing::SlotToFill() {
    const uint32_t filled = m_filled.load(std::memory_order_relaxed);
    while (true) {
        if (m_stopped.load(std::memory_order_acquire)) return nullptr;
        const uint32_t drained = m_drained.load(std::memory_order_seq_cst);
        if (filled - drained < kSlots) return m_memory.get() + (filled % kSlots) * kSlotBytes;
        // Full: the digester has a ring of work before it. Sleep until it has
        // done half (see Release), so that each wake-up fills several slots.
        m_drainSleepers.fetch_add(1, std::memory_order_seq_cst);
        WaitWhileEquals(m_drained, drained);
        m_drainSleepers.fetch_sub(1, std::memory_order_relaxed);
    }
}

void BufferRing::Publish(int64_t length) {
    m_lengths[m_filled.load(std::memory_order_relaxed) % kSlots] = length;
    Announce(m_filled, m_fillSleepers);
}

BufferRing::Piece BufferRing::NextFilled() {
    const uint32_t drained = m_drained.load(std::memory_order_relaxed);
    while (true) {
        const uint32_t filled = m_filled.load(std::memory_order_acquire);
        if (filled != drained) {
            const size_t slot = drained % kSlots;
            return {m_memory.get() + slot * kSlotBytes, m_lengths[slot]};
        }
        AwaitChange(m_filled, filled, m_fillSleepers);
    }
}

void BufferRing::Release() {
    const uint32_t drained = m_drained.fetch_add(1, std::memory_order_seq_cst) + 1;
    if (m_drainSleepers.load(std::memory_order_seq_cst) == 0) return;
    if (m_filled.load(std::memory_order_acquire) - drained <= kSlots / 2) WakeAllWaiters(m_drained);
}

void BufferRing::Stop() {
    m_stopped.store(true, std::memory_order_release);
    // Moves the counter a waiting reader watches; it then sees the stop.
    m_drained.fetch_add(1, std::memory_order_seq_cst);
    WakeAllWaiters(m_drained);
}
