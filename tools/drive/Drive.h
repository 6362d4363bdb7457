// The driver as a whole: runs scenario files and prints what failed, then
// the summary line.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace drive {

// Exit codes.
constexpr int kAllHeld = 0;
constexpr int kCheckFailed = 1;
constexpr int kBadFile = 2;  // a file unreadable or a line malformed, or a set-up word that could not be done

// Runs each file in turn on a fresh dialog. A file with a malformed line is
// reported line by line and not run at all. Prints "N passed, N failed" as
// the last line and returns the exit code.
int RunScenarioFiles(const std::vector<std::string>& files, std::ostream& out);

}  // namespace drive
