#include "digest/BufferRing.h"

#include <algorithm>
#include <iterator>
#include <new>

namespace {

constexpr std::align_val_t kAlignment{4096};

}  // namespace

void BufferRing::AlignedFree::operator()(uint8_t* p) const { ::operator delete(p, kAlignment); }

BufferRing::BufferRing() = default;

BufferRing::~BufferRing() = default;

bool BufferRing::Allocate() {
    if (!m_memory)
        m_memory.reset(static_cast<uint8_t*>(::operator new(kSlots * kSlotBytes, kAlignment, std::nothrow)));
    return m_memory != nullptr;
}

void BufferRing::Start() {
    // No thread uses the ring now; the counts are still written only under
    // their lock, as everywhere else.
    std::lock_guard lock(m_mutex);
    m_filled = 0;
    m_drained = 0;
    std::fill(std::begin(m_lengths), std::end(m_lengths), 0);
    m_stopped = false;
    m_readerSleeps = false;
    m_digesterSleeps = false;
}

uint8_t* BufferRing::SlotToFill() {
    std::unique_lock lock(m_mutex);
    Reach(Point::FillCheck);
    while (!m_stopped && m_filled - m_drained == kSlots) {
        Reach(Point::FillWait);
        m_readerSleeps = true;
        m_slotFreed.wait(lock);
        m_readerSleeps = false;
    }
    if (m_stopped) return nullptr;
    return m_memory.get() + (m_filled % kSlots) * kSlotBytes;
}

void BufferRing::Publish(int64_t length) {
    std::unique_lock lock(m_mutex);
    m_lengths[m_filled % kSlots] = length;
    ++m_filled;
    Reach(Point::Published);
    const bool wake = m_digesterSleeps;
    lock.unlock();
    if (wake) m_slotFilled.notify_one();
}

BufferRing::Piece BufferRing::NextFilled() {
    std::unique_lock lock(m_mutex);
    Reach(Point::TakeCheck);
    while (m_filled == m_drained) {
        Reach(Point::TakeWait);
        m_digesterSleeps = true;
        m_slotFilled.wait(lock);
        m_digesterSleeps = false;
    }
    const size_t slot = m_drained % kSlots;
    return {m_memory.get() + slot * kSlotBytes, m_lengths[slot]};
}

void BufferRing::Release() {
    std::unique_lock lock(m_mutex);
    ++m_drained;
    Reach(Point::Released);
    // A sleeping reader has a full ring behind it: let it sleep until half
    // is free, so that it fills several slots for one wake-up.
    const bool wake = m_readerSleeps && m_filled - m_drained <= kSlots / 2;
    lock.unlock();
    if (wake) m_slotFreed.notify_one();
}

void BufferRing::Stop() {
    {
        std::lock_guard lock(m_mutex);
        m_stopped = true;
    }
    m_slotFreed.notify_all();
}
