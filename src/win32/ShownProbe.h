// Start-up measurement: once the first top-level window has been shown and
// every window of the thread has painted, writes "shown N" to standard output
// (N: the steady clock in nanoseconds, which the benchmark that started the
// process shares) and ends the process at once.
#pragma once

namespace win32 {

// Watches the calling thread's messages from now on.
void ExitWhenShown();

}  // namespace win32
