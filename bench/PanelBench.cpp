// Time and memory of the encoding panel on long texts: one character typed
// at the end of texts of 10 000, 100 000 and 1 000 000 characters, and a
// paste of 1 MiB of text into the empty text box. Each figure is the median
// of several runs on the headless dialog (code page 936). With a display, the
// same keystroke is measured in the real window, from the key event to the
// repainted boxes, and the real window's peak memory with a 1 MiB text, in a
// process of its own. The last four lines give the figures the panel is held
// to; the handler's are those measured first, before a window has run in the
// process.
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
#include "WindowKeystroke.h"

namespace {

constexpr int kRuns = 9;

// Text like a pasted log: ASCII with some Chinese, no line breaks, so that it
// is one long paragraph.
std::u16string SampleText(std::size_t chars) {
    const std::u16string piece = u"2026-12-15 14:03:25 INFO 服务已启动 port=8080 status=ok; ";
    std::u16string text;
    text.reserve(chars + piece.size());
    while (text.size() < chars) text += piece;
    text.resize(chars);
    return text;
}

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

double KeystrokeMs(std::size_t chars) {
    Panel panel;
    panel.dialog.PersonPaste(SampleText(chars));
    std::vector<double> times;
    for (int run = 0; run < kRuns; ++run) {
        times.push_back(Milliseconds([&] { panel.dialog.PersonType(u'x'); }));
        panel.dialog.PersonKey(platform::VK_BACK);
    }
    if (panel.dialog.GetDlgItemText(IDC_TEXT).size() != chars) std::fprintf(stderr, "text changed length\n");
    return Median(times);
}

double PasteMs(std::size_t chars) {
    const std::u16string text = SampleText(chars);
    std::vector<double> times;
    for (int run = 0; run < kRuns; ++run) {
        Panel panel;
        times.push_back(Milliseconds([&] { panel.dialog.PersonPaste(text); }));
    }
    return Median(times);
}

constexpr char kRssChild[] = "--window-rss-child";
constexpr int kMiB = 1 << 20;

// Runs this program again to measure the window's memory alone.
std::optional<double> ChildWindowPeakRssMb() {
    std::array<char, 4096> self{};
    const ssize_t length = readlink("/proc/self/exe", self.data(), self.size() - 1);
    if (length <= 0) return std::nullopt;
    const std::string command = "'" + std::string(self.data(), static_cast<std::size_t>(length)) + "' " + kRssChild;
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
        const std::optional<double> mb = WindowPeakRssMb(argc, argv, kMiB);
        if (!mb) return 1;
        std::printf("%.0f\n", *mb);
        return 0;
    }
    const std::size_t sizes[] = {10000, 100000, 1000000};
    std::vector<double> keystroke;
    for (std::size_t n : sizes) {
        keystroke.push_back(KeystrokeMs(n));
        std::printf("handler keystroke at %zu chars: %.2f ms\n", n, keystroke.back());
    }
    const std::size_t mib = std::size_t(1) << 20;
    std::printf("handler paste of %zu chars: %.1f ms\n", mib / 10, PasteMs(mib / 10));
    const double paste = PasteMs(mib);
    std::printf("handler paste of %zu chars: %.1f ms\n", mib, paste);
    std::vector<std::optional<double>> window;
    for (std::size_t n : sizes) {
        window.push_back(MeasureWindowKeystrokeMs(argc, argv, static_cast<int>(n)));
        if (window.back()) std::printf("window keystroke at %zu chars: %.1f ms (median)\n", n, *window.back());
    }
    const std::optional<double> rss = ChildWindowPeakRssMb();
    if (window[2]) std::printf("window keystroke at 1000000 chars: %.1f ms (median)\n", *window[2]);
    else std::printf("window keystroke at 1000000 chars: not measured (no display)\n");
    std::printf("handler keystroke at 100000 chars: %.2f ms\n", keystroke[1]);
    std::printf("handler paste of %zu chars: %.1f ms\n", mib, paste);
    if (rss) std::printf("window peak RSS with a 1 MiB text: %.0f MB\n", *rss);
    else std::printf("window peak RSS with a 1 MiB text: not measured (no display)\n");
    return 0;
}
