/*
 * Sleeping until a 32-bit atomic counter changes and waking every sleeper, through WaitOnAddress
 * and WakeByAddressAll on Windows and std::atomic wait and notify_all elsewhere.
 */
#include "digest/AddressWait.h"

#if defined(_WIN32)
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

void WaitWhileEquals(std::atomic<uint32_t>& counter, uint32_t seen) {
    static_assert(sizeof(std::atomic<uint32_t>) == sizeof(uint32_t) && std::atomic<uint32_t>::is_always_lock_free);
    // WaitOnAddress compares the counter's raw bytes with seen and can return without a change, so
    // the loop reloads and checks again.
    while (counter.load(std::memory_order_seq_cst) == seen) {
        WaitOnAddress(&counter, &seen, sizeof seen, INFINITE);
    }
}

void WakeAllWaiters(std::atomic<uint32_t>& counter) { WakeByAddressAll(&counter); }

#else

void WaitWhileEquals(std::atomic<uint32_t>& counter, uint32_t seen) { counter.wait(seen, std::memory_order_seq_cst); }

void WakeAllWaiters(std::atomic<uint32_t>& counter) { counter.notify_all(); }

#endif
