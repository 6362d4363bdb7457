/*
 * Reads each scenario file, parses it, and runs its steps through a fresh ScenarioRunner, adding
 * up passes and failures across all files into one summary line and one exit code. A file that
 * cannot be read, or that has any malformed line, is reported and skipped, and it marks the run as
 * bad.
 */
#include "Drive.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "ScenarioParser.h"
#include "ScenarioRunner.h"

namespace drive {

namespace {

bool ReadFile(const std::string& path, std::string& bytes, std::string& why) {
    // A stream opens a directory without complaint and reads nothing from it.
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        why = "it is a directory";
        return false;
    }
    // Cleared so that a leftover errno from earlier code is not reported as the reason the open
    // failed.
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = errno ? std::strerror(errno) : "cannot open it";
        return false;
    }
    std::ostringstream all;
    all << in.rdbuf();
    bytes = all.str();
    // Only bad() counts as a read failure, so an empty file is read as an empty scenario.
    if (in.bad()) {
        why = "cannot read it";
        return false;
    }
    return true;
}

}  // namespace

int RunScenarioFiles(const std::vector<std::string>& files, std::ostream& out) {
    int passed = 0;
    int failed = 0;
    bool bad = false;
    // With no files the usage line is printed and the summary still follows, giving "0 passed, 0
    // failed" and kBadFile.
    if (files.empty()) {
        out << "usage: bitwright-drive FILE.scn [FILE.scn ...]\n";
        bad = true;
    }
    for (const std::string& file : files) {
        std::string source;
        std::string why;
        if (!ReadFile(file, source, why)) {
            out << file << ":0: cannot read the file: " << why << "\n";
            bad = true;
            continue;
        }
        const ParsedScenario parsed = ParseScenario(source);
        if (!parsed.errors.empty()) {
            for (const auto& e : parsed.errors) out << file << ":" << e.line << ": " << e.why << "\n";
            bad = true;
            continue;
        }
        ScenarioRunner runner(file, out);
        runner.Run(parsed.steps);
        passed += runner.Passed();
        failed += runner.Failed();
        // An error reported by the runner makes the whole run bad even when every check held.
        bad = bad || runner.HadError();
    }
    out << passed << " passed, " << failed << " failed" << std::endl;
    // Bad input outranks failed checks: one unreadable file among passing ones still gives
    // kBadFile.
    return bad ? kBadFile : failed ? kCheckFailed : kAllHeld;
}

}  // namespace drive
