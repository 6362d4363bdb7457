// Puts the system's and the thread's ANSI code page back as a test found
// them, whatever the test set.
#pragma once

#include "platform/CodePage.h"

class CodePageGuard {
public:
    CodePageGuard() : m_system(platform::GetACP()), m_thread(platform::GetThreadACP()) {}
    ~CodePageGuard() {
        platform::SetAnsiCodePage(m_system);
        platform::SetThreadCodePage(m_thread);
    }
    CodePageGuard(const CodePageGuard&) = delete;
    CodePageGuard& operator=(const CodePageGuard&) = delete;

private:
    unsigned m_system;
    unsigned m_thread;
};
