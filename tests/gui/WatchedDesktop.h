// The Qt desktop with the long work it runs open to a test: how far the work
// under way has come, how the last one ended, and a gate at the start of the
// work where its thread waits until the test lets it go, so that a test can
// act while the work is known to be under way and not over.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "platform/ProgressWork.h"
#include "qt/desktop/QtDesktop.h"

class WatchedDesktop : public qtfront::QtDesktop {
public:
    struct Ending {
        bool cancelled = false;
        uint64_t done = 0;
        uint64_t total = 0;
    };

    // The next work's thread waits at the start of the work until Release(),
    // or until the work is cancelled. Work that runs on the caller's thread
    // is not held; work held for kHoldLimit is cancelled, so that a test
    // whose window waits for it fails instead of waiting for ever.
    void HoldNextWork() {
        std::lock_guard lock(m_mutex);
        m_open = false;
        m_holdNext = true;
    }
    // A work's thread waits at the gate now.
    bool WorkHeld() const {
        std::lock_guard lock(m_mutex);
        return m_held;
    }
    void Release() {
        {
            std::lock_guard lock(m_mutex);
            m_open = true;
        }
        m_gate.notify_all();
    }

    // The last work held was held until kHoldLimit.
    bool HeldTooLong() const { return m_heldTooLong; }

    // The bytes the work under way has done; 0 when none runs.
    uint64_t BytesDone() const { return m_running ? m_running->done() : 0; }
    // How the last work that ran ended; none before the first.
    const std::optional<Ending>& LastEnding() const { return m_last; }

    void RunWithProgress(platform::CDialogEx& owner, const platform::ProgressWork& work) override {
        bool hold = false;
        {
            std::lock_guard lock(m_mutex);
            hold = std::exchange(m_holdNext, false);
        }
        std::atomic<bool> cancelled{false};
        platform::ProgressWork watched = work;
        const std::thread::id caller = std::this_thread::get_id();
        watched.run = [this, &work, hold, caller] {
            if (hold && std::this_thread::get_id() != caller && !WaitAtGate()) {
                m_heldTooLong = true;
                work.cancel();
            }
            work.run();
        };
        // Cancelled first, so that a thread let go at the gate sees it.
        watched.cancel = [this, &work, &cancelled] {
            cancelled = true;
            work.cancel();
            Release();
        };
        m_heldTooLong = false;
        m_running = &watched;
        QtDesktop::RunWithProgress(owner, watched);
        m_running = nullptr;
        m_last = Ending{cancelled, work.done(), work.total};
    }

private:
    static constexpr std::chrono::seconds kHoldLimit{30};

    // False when the gate stayed shut for kHoldLimit.
    bool WaitAtGate() {
        std::unique_lock lock(m_mutex);
        m_held = true;
        const bool opened = m_gate.wait_for(lock, kHoldLimit, [this] { return m_open; });
        m_held = false;
        return opened;
    }

    mutable std::mutex m_mutex;
    std::condition_variable m_gate;
    bool m_open = true;       // guarded by m_mutex
    bool m_held = false;      // guarded by m_mutex
    bool m_holdNext = false;  // guarded by m_mutex
    const platform::ProgressWork* m_running = nullptr;  // the window's thread only
    std::atomic<bool> m_heldTooLong{false};
    std::optional<Ending> m_last;
};
