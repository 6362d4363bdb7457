// Work run to its end while the owner's window takes no input: the work on
// a worker thread, the messages pumped meanwhile, and when it lasts, a small
// progress window whose Cancel (or Escape, or its close box) cancels it.
#pragma once

#include <chrono>
#include <memory>

#include "platform/ProgressWork.h"
#include "win32/Handles.h"
#include "win32/NativeFont.h"

namespace win32 {

class ProgressRun {
public:
    // How long work runs before its progress window shows.
    static constexpr std::chrono::milliseconds kDelay{500};

    ProgressRun(const platform::ProgressWork& work, HWND owner) : m_work(work), m_owner(owner) {}
    ProgressRun(const ProgressRun&) = delete;
    ProgressRun& operator=(const ProgressRun&) = delete;

    void Run();
    // The progress window while it shows; null before and after.
    static HWND Shown();
    // Cancels the work run for the window `owner`, if any: a window closed
    // while it waits stops its work first.
    static void CancelFor(HWND owner);

private:
    static intptr_t __stdcall WindowProc(HWND hwnd, unsigned message, uintptr_t wParam, intptr_t lParam);
    void OpenWindow();
    void Layout(unsigned dpi);
    void Update();
    void Cancel();

    const platform::ProgressWork& m_work;
    HWND m_owner;
    HWND m_window = nullptr;
    HWND m_bar = nullptr;
    HWND m_subject = nullptr;
    HWND m_cancel = nullptr;
    std::unique_ptr<NativeFont> m_font;
    bool m_cancelled = false;
    ProgressRun* m_outer = nullptr;
};

}  // namespace win32
