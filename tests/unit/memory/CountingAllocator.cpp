/*
 * Replaces the plain and nothrow global operator new and delete so each goes through Take and
 * Give. Take mallocs kHeader extra bytes in front of the block, stores the asked size there, adds
 * it to the held count and raises the peak. Give reads that size back and subtracts it. The
 * functions in counting only read these two atomics, or copy one into the other.
 */
#include "CountingAllocator.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Each block starts with its size, so that delete knows what it gives back.
constexpr std::size_t kHeader = alignof(std::max_align_t);

// Atomic, so threads that allocate at once still leave exact totals.
std::atomic<std::size_t> g_held{0};
std::atomic<std::size_t> g_peak{0};

void* Take(std::size_t bytes) {
    void* block = std::malloc(bytes + kHeader);
    if (!block) throw std::bad_alloc();
    *static_cast<std::size_t*>(block) = bytes;
    const std::size_t held = g_held.fetch_add(bytes) + bytes;
    std::size_t peak = g_peak.load();
    // When another thread has raised the peak, the failed exchange reloads it and the loop stops
    // once held no longer exceeds it; held 300 against peak 200 stores 300.
    while (held > peak && !g_peak.compare_exchange_weak(peak, held)) {
    }
    // A header of alignof(std::max_align_t) bytes keeps the returned pointer as aligned as
    // malloc's own.
    return static_cast<char*>(block) + kHeader;
}

// The data must come from Take, since the size is read kHeader bytes before it; the sized forms
// ignore their size and use this one.
void Give(void* data) noexcept {
    if (!data) return;
    void* block = static_cast<char*>(data) - kHeader;
    g_held.fetch_sub(*static_cast<std::size_t*>(block));
    std::free(block);
}

void* TakeOrNull(std::size_t bytes) noexcept {
    try {
        return Take(bytes);
    } catch (...) {
        return nullptr;
    }
}

}  // namespace

namespace counting {

std::size_t Held() { return g_held.load(); }
std::size_t Peak() { return g_peak.load(); }
void Reset() { g_peak.store(g_held.load()); }

}  // namespace counting

void* operator new(std::size_t bytes) { return Take(bytes); }
void* operator new[](std::size_t bytes) { return Take(bytes); }
void* operator new(std::size_t bytes, const std::nothrow_t&) noexcept { return TakeOrNull(bytes); }
void* operator new[](std::size_t bytes, const std::nothrow_t&) noexcept { return TakeOrNull(bytes); }
void operator delete(void* data) noexcept { Give(data); }
void operator delete[](void* data) noexcept { Give(data); }
void operator delete(void* data, std::size_t) noexcept { Give(data); }
void operator delete[](void* data, std::size_t) noexcept { Give(data); }
void operator delete(void* data, const std::nothrow_t&) noexcept { Give(data); }
void operator delete[](void* data, const std::nothrow_t&) noexcept { Give(data); }
