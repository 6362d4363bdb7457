// Sleeping until an atomic counter changes, and waking its sleepers: what
// std::atomic::wait and notify_all do, except on Windows, where the
// standard library of mingw-w64's GCC 12 can miss a wake-up (it has no
// futex there) and the system's WaitOnAddress serves instead.
#pragma once

#include <atomic>
#include <cstdint>

// Returns once `counter` no longer holds `seen`.
void WaitWhileEquals(std::atomic<uint32_t>& counter, uint32_t seen);
void WakeAllWaiters(std::atomic<uint32_t>& counter);
