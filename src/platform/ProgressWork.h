// Work a dialog waits for that may take long, such as digesting a large file:
// the desktop runs it and, when it lasts, shows how far it has come and lets
// the person cancel it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace platform {

struct ProgressWork {
    std::u16string caption;  // what is being done, e.g. "MD5"
    std::u16string subject;  // what it is done on, e.g. a file's name
    uint64_t total = 0;      // bytes to do
    // Does the work; it may run on another thread than the caller's.
    std::function<void()> run;
    // Bytes done so far; called from any thread while run is running.
    std::function<uint64_t()> done;
    // Asks run to stop soon; called from any thread while run is running.
    std::function<void()> cancel;
};

}  // namespace platform
