// Time and memory of the encoding panel on long texts: one character typed
// at the end of texts of 10 000, 100 000 and 1 000 000 characters, and a
// paste of 1 MiB of text into the empty text box. Each figure is the median
// of several runs on the headless dialog (code page 936). With a display, the
// same keystroke is measured in the real window, from the key event to the
// repainted boxes, and the real window's peak memory with a 1 MiB text, in a
// process of its own. Every figure is measured twice, next to each other:
// with the text as one long paragraph, and with the same text cut into lines
// by "\r\n" ("with line breaks"), as a pasted log or source file comes. The
// last lines give the figures the panel is held to; the handler's are those
// measured first, before a window has run in the process.
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dialog/CBitwrightDlg.h"
#include "dialog/Resource.h"
#include "platform/CodePage.h"
#include "platform/RecordingDesktop.h"
#include "SampleText.h"
#include "WindowKeystroke.h"

namespace {

constexpr int kRuns = 9;

const char* Breaks(bool lineBreaks) { return lineBreaks ? " with line breaks" : ""; }

struct Panel {
    platform::RecordingDesktop desktop;
    CBitwrightDlg dialog;

    Panel() {
        platform::SetDesktop(&desktop);
        g_firstPaint = 1;
        dialog.Create();
        dialog.Paint();
        dialog.PersonClick(IDC_ENCODING_PANEL);
        dialog.PersonClick(IDC_TEXT);
    }
    ~Panel() { platform::SetDesktop(nullptr); }
};

double Milliseconds(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double KeystrokeMs(std::size_t chars, bool lineBreaks) {
    Panel panel;
    panel.dialog.PersonPaste(bench::LogText<std::u16string>(chars, lineBreaks));
    std::vector<double> times;
    for (int run = 0; run < kRuns; ++run) {
        times.push_back(Milliseconds([&] { panel.dialog.PersonType(u'x'); }));
        panel.dialog.PersonKey(platform::VK_BACK);
    }
    if (panel.dialog.GetDlgItemText(IDC_TEXT).size() != chars) std::fprintf(stderr, "text changed length\n");
    return Median(times);
}

double PasteMs(std::size_t chars, bool lineBreaks) {
    const std::u16string text = bench::LogText<std::u16string>(chars, lineBreaks);
    std::vector<double> times;
    for (int run = 0; run < kRuns; ++run) {
        Panel panel;
        times.push_back(Milliseconds([&] { panel.dialog.PersonPaste(text); }));
    }
    return Median(times);
}

constexpr char kRssChild[] = "--window-rss-child";
constexpr char kLineBreaksArg[] = "--line-breaks";
constexpr int kMiB = 1 << 20;

// Runs this program again to measure the window's memory alone.
std::optional<double> ChildWindowPeakRssMb(bool lineBreaks) {
    std::array<char, 4096> self{};
    const ssize_t length = readlink("/proc/self/exe", self.data(), self.size() - 1);
    if (length <= 0) return std::nullopt;
    const std::string command = "'" + std::string(self.data(), static_cast<std::size_t>(length)) + "' " + kRssChild + (lineBreaks ? std::string(" ") + kLineBreaksArg : std::string());
    FILE* child = popen(command.c_str(), "r");
    if (!child) return std::nullopt;
    double mb = 0;
    const bool read = std::fscanf(child, "%lf", &mb) == 1;
    const int status = pclose(child);
    if (!read || status != 0) return std::nullopt;
    return mb;
}

}  // namespace

int main(int argc, char** argv) {
    platform::SetAnsiCodePage(936);
    if (argc > 1 && std::strcmp(argv[1], kRssChild) == 0) {
        const bool lineBreaks = argc > 2 && std::strcmp(argv[2], kLineBreaksArg) == 0;
        const std::optional<double> mb = WindowPeakRssMb(argc, argv, kMiB, lineBreaks);
        if (!mb) return 1;
        std::printf("%.0f\n", *mb);
        return 0;
    }
    const std::size_t sizes[] = {10000, 100000, 1000000};
    const bool variants[] = {false, true};
    std::vector<double> keystroke;
    for (std::size_t n : sizes) {
        for (bool breaks : variants) {
            keystroke.push_back(KeystrokeMs(n, breaks));
            std::printf("handler keystroke at %zu chars%s: %.2f ms\n", n, Breaks(breaks), keystroke.back());
        }
    }
    const std::size_t mib = std::size_t(1) << 20;
    for (bool breaks : variants)
        std::printf("handler paste of %zu chars%s: %.1f ms\n", mib / 10, Breaks(breaks), PasteMs(mib / 10, breaks));
    double paste[2] = {};
    for (bool breaks : variants) {
        paste[breaks] = PasteMs(mib, breaks);
        std::printf("handler paste of %zu chars%s: %.1f ms\n", mib, Breaks(breaks), paste[breaks]);
    }
    std::optional<double> window[2];
    for (std::size_t n : sizes) {
        for (bool breaks : variants) {
            window[breaks] = MeasureWindowKeystrokeMs(argc, argv, static_cast<int>(n), breaks);
            if (window[breaks])
                std::printf("window keystroke at %zu chars%s: %.1f ms (median)\n", n, Breaks(breaks), *window[breaks]);
        }
    }
    std::optional<double> rss[2];
    for (bool breaks : variants) rss[breaks] = ChildWindowPeakRssMb(breaks);
    // The figures at 1 000 000 characters are the last measured.
    for (bool breaks : variants) {
        if (window[breaks])
            std::printf("window keystroke at 1000000 chars%s: %.1f ms (median)\n", Breaks(breaks), *window[breaks]);
        else std::printf("window keystroke at 1000000 chars%s: not measured (no display)\n", Breaks(breaks));
    }
    std::printf("handler keystroke at 100000 chars: %.2f ms\n", keystroke[2]);
    std::printf("handler keystroke at 100000 chars with line breaks: %.2f ms\n", keystroke[3]);
    for (bool breaks : variants) std::printf("handler paste of %zu chars%s: %.1f ms\n", mib, Breaks(breaks), paste[breaks]);
    for (bool breaks : variants) {
        if (rss[breaks]) std::printf("window peak RSS with a 1 MiB text%s: %.0f MB\n", Breaks(breaks), *rss[breaks]);
        else std::printf("window peak RSS with a 1 MiB text%s: not measured (no display)\n", Breaks(breaks));
    }
    return 0;
}
