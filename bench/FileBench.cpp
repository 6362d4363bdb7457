// End-to-end speed of the file digests: from the dialog's handler being
// called to the digest standing in its box, for a 1 GiB file in the page
// cache, against what a user would otherwise run on the same file:
//   MD5:    the `openssl md5` command;
//   CRC-32: a plain loop that read()s 256 KiB pieces into isa-l's CRC-32;
//   CRC-64: the same loop into isa-l's reflected ISO 3309 CRC-64.
// Ours and the reference take turns at going first in each round; a ratio is
// the median over the rounds of the reference's time / ours. The last three
// lines give the ratios.
#include <fcntl.h>
#include <isa-l/crc.h>
#include <isa-l/crc64.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "dialog/CBitwrightDlg.h"
#include "dialog/Resource.h"
#include "platform/RecordingDesktop.h"
#include "platform/WideText.h"

extern char** environ;

namespace {

constexpr size_t kFileSize = size_t(1) << 30;
constexpr size_t kReadPiece = size_t(256) << 10;

using Clock = std::chrono::steady_clock;

// The test file: pseudo-random bytes, so that nothing is cheaper than usual.
bool WriteTestFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) return false;
    std::vector<uint64_t> chunk((size_t(1) << 20) / 8);
    uint64_t x = 0x9E3779B97F4A7C15;
    bool ok = true;
    for (size_t written = 0; ok && written < kFileSize; written += chunk.size() * 8) {
        for (auto& v : chunk) {
            x ^= x << 13;
            x ^= x >> 7;
            x ^= x << 17;
            v = x;
        }
        ok = ::write(fd, chunk.data(), chunk.size() * 8) == ssize_t(chunk.size() * 8);
    }
    return ::close(fd) == 0 && ok;
}

// The isa-l loop the user could write: read() a piece, feed it, repeat.
template <typename Feed>
bool ReadLoop(const std::string& path, Feed feed) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) return false;
    static std::vector<uint8_t> buffer(kReadPiece);
    ssize_t got;
    while ((got = ::read(fd, buffer.data(), buffer.size())) > 0) feed(buffer.data(), size_t(got));
    ::close(fd);
    return got == 0;
}

std::string Hex(uint64_t v) {
    char text[24];
    std::snprintf(text, sizeof text, "%llX", static_cast<unsigned long long>(v));
    return text;
}

std::string IsalCrc32(const std::string& path) {
    uint32_t crc = 0;
    if (!ReadLoop(path, [&](const uint8_t* p, size_t n) { crc = crc32_gzip_refl(crc, p, n); })) return "read error";
    return Hex(crc);
}

std::string IsalCrc64(const std::string& path) {
    // isa-l inverts the register on the way in and out; ours does neither.
    uint64_t crc = ~uint64_t(0);
    if (!ReadLoop(path, [&](const uint8_t* p, size_t n) { crc = crc64_iso_refl(crc, p, n); })) return "read error";
    return Hex(~crc);
}

// Runs `openssl md5 -r FILE` and returns the digest it prints, in upper case.
std::string OpensslMd5(const std::string& path) {
    int out[2];
    if (::pipe(out) != 0) return "no pipe";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const char* argv[] = {"openssl", "md5", "-r", path.c_str(), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, "openssl", &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    std::string text;
    char buf[256];
    ssize_t got;
    while ((got = ::read(out[0], buf, sizeof buf)) > 0) text.append(buf, size_t(got));
    ::close(out[0]);
    int status = 0;
    if (spawned != 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "openssl failed";
    text = text.substr(0, text.find(' '));
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// The dialog's own handlers on a headless main dialog, as the tests run it.
class Handlers {
public:
    Handlers() {
        platform::SetDesktop(&m_desktop);
        m_dialog.Create();
        m_dialog.Paint();
    }
    ~Handlers() { platform::SetDesktop(nullptr); }

    std::string Md5(const std::string& path) {
        m_dialog.ShowFileMd5(platform::Widen(path));
        return Result(IDC_MD5);
    }
    std::string Crc(const std::string& path, bool crc64) {
        m_dialog.CheckDlgButton(IDC_CRC32, crc64 ? platform::BST_UNCHECKED : platform::BST_CHECKED);
        m_dialog.CheckDlgButton(IDC_CRC64, crc64 ? platform::BST_CHECKED : platform::BST_UNCHECKED);
        m_dialog.ShowFileCrc(platform::Widen(path));
        return Result(IDC_CRC);
    }

private:
    std::string Result(int box) {
        const bool finished = !m_desktop.balloons.empty() && m_desktop.balloons.back().text == u"计算完成！";
        m_desktop.ForgetShown();
        return finished ? platform::Narrow(m_dialog.GetDlgItemText(box)) : "no result";
    }

    platform::RecordingDesktop m_desktop;
    CBitwrightDlg m_dialog;
};

struct Comparison {
    const char* label;
    int rounds;
    std::function<std::string()> ours;
    std::function<std::string()> reference;
};

double Seconds(const std::function<std::string()>& run, std::string& result) {
    const auto start = Clock::now();
    result = run();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

int Measure(const std::string& file) {
    Handlers handlers;
    const std::vector<Comparison> comparisons = {
        {"md5 file vs openssl md5", 5, [&] { return handlers.Md5(file); }, [&] { return OpensslMd5(file); }},
        {"crc32 file vs isa-l read loop", 15, [&] { return handlers.Crc(file, false); },
         [&] { return IsalCrc32(file); }},
        {"crc64 file vs isa-l read loop", 15, [&] { return handlers.Crc(file, true); },
         [&] { return IsalCrc64(file); }},
    };
    const double gib = double(kFileSize) / double(1 << 30);
    std::vector<double> medians;
    for (const Comparison& c : comparisons) {
        // Same answers first, and a warm-up for both.
        std::string ours, theirs;
        Seconds(c.ours, ours);
        Seconds(c.reference, theirs);
        if (ours != theirs) {
            std::fprintf(stderr, "%s: results differ (%s, %s)\n", c.label, ours.c_str(), theirs.c_str());
            return 1;
        }
        std::vector<double> ratios, oursTimes, theirTimes;
        for (int round = 0; round < c.rounds; ++round) {
            std::string a, b;
            double tOurs, tTheirs;
            if (round % 2 == 0) {
                tOurs = Seconds(c.ours, a);
                tTheirs = Seconds(c.reference, b);
            } else {
                tTheirs = Seconds(c.reference, b);
                tOurs = Seconds(c.ours, a);
            }
            if (a != ours || b != ours) {
                std::fprintf(stderr, "%s: a result changed\n", c.label);
                return 1;
            }
            ratios.push_back(tTheirs / tOurs);
            oursTimes.push_back(tOurs);
            theirTimes.push_back(tTheirs);
        }
        std::printf("%s: %s\n  ours %.3f GiB/s, reference %.3f GiB/s (medians of %d rounds), ratios %.2f to %.2f\n",
                    c.label, ours.c_str(), gib / Median(oursTimes), gib / Median(theirTimes), c.rounds,
                    *std::min_element(ratios.begin(), ratios.end()), *std::max_element(ratios.begin(), ratios.end()));
        medians.push_back(Median(ratios));
    }
    std::printf("\n");
    for (size_t i = 0; i < comparisons.size(); ++i) std::printf("%s: %.2f\n", comparisons[i].label, medians[i]);
    return 0;
}

}  // namespace

int main() {
    std::string folder = (std::filesystem::temp_directory_path() / "file-bench-XXXXXX").string();
    if (!::mkdtemp(folder.data())) {
        std::perror("file-bench: temporary folder");
        return 1;
    }
    const std::string file = folder + "/test.bin";
    int code = 1;
    if (!WriteTestFile(file)) {
        std::perror("file-bench: writing the test file");
    } else {
        // Into the page cache before anything is timed.
        ReadLoop(file, [](const uint8_t*, size_t) {});
        std::printf("1 GiB test file in %s\n", folder.c_str());
        code = Measure(file);
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    return code;
}
