// Start-up time of the real window against a bare Qt dialog with the same
// kinds and number of widgets and Chinese captions, which this benchmark
// builds itself. Every run is a fresh process: the program itself, started
// with its hidden --exit-when-shown, and this benchmark again with
// --bare-dialog. Each reports when its first window was exposed and painted;
// the time runs from just before the process was started. Real and bare runs
// alternate; the last line gives the ratio of the medians. An argument names
// another build of the program to measure instead of this tree's.
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

#include "qt/window/DisplayCheck.h"
#include "qt/window/ShownProbe.h"

namespace {

constexpr int kRuns = 15;
constexpr const char* kBareDialog = "--bare-dialog";
constexpr const char* kLastLine = "start-up vs bare Qt dialog";

// What the main window holds, by kind: one widget per control of its
// template (the multi-line boxes are plain-text editors).
constexpr int kLineEdits = 71;
constexpr int kTextEdits = 6;
constexpr int kButtons = 28;
constexpr int kRadios = 15;
constexpr int kCheckBoxes = 1;
constexpr int kLabels = 66;
constexpr int kGroups = 12;

// The bare dialog: the same widgets at fixed places, no layout, Qt's own
// style and font.
int RunBareDialog(int argc, char** argv) {
    QApplication app(argc, argv);
    new qtfront::ShownProbe(&app);
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("位编辑器  v1.8.3.1"));
    dialog.setFixedSize(620, 460);
    const QStringList captions{QStringLiteral("复制"), QStringLiteral("置 位"), QStringLiteral("取 反"),
                               QStringLiteral("倒 序"), QStringLiteral("打开")};
    int slot = 0;
    // Places the next widget on a grid of small cells across the window.
    auto place = [&slot](QWidget* w, int width = 36, int height = 20) {
        constexpr int kColumns = 16;
        w->setGeometry(4 + (slot % kColumns) * 38, 4 + (slot / kColumns) * 22, width, height);
        ++slot;
    };
    auto caption = [&captions](int i) { return captions[i % captions.size()]; };
    for (int i = 0; i < kLabels; ++i) place(new QLabel(QString::number(63 - i % 64), &dialog));
    for (int i = 0; i < kLineEdits; ++i) place(new QLineEdit(QStringLiteral("0"), &dialog));
    for (int i = 0; i < kButtons; ++i) place(new QPushButton(caption(i), &dialog));
    for (int i = 0; i < kRadios; ++i) place(new QRadioButton(i % 2 ? QStringLiteral("大端") : QStringLiteral("小端"), &dialog));
    for (int i = 0; i < kCheckBoxes; ++i) place(new QCheckBox(QStringLiteral("编码"), &dialog));
    for (int i = 0; i < kGroups; ++i) place(new QGroupBox(QStringLiteral("编 码 转 换"), &dialog));
    for (int i = 0; i < kTextEdits; ++i) place(new QPlainTextEdit(&dialog));
    return dialog.exec();
}

// Starts one process and waits for it; the milliseconds from the start to
// its first painted frame, nothing when it did not report one.
std::optional<double> TimeToShown(const QString& program, const QStringList& arguments) {
    QProcess process;
    const auto start = std::chrono::steady_clock::now();
    process.start(program, arguments);
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
    }
    const QByteArray out = process.readAllStandardOutput();
    const qsizetype at = out.indexOf("shown ");
    if (at < 0) {
        // Its own words on why, kept quiet while it works.
        std::fputs(process.readAllStandardError().constData(), stderr);
        return std::nullopt;
    }
    bool ok = false;
    const long long shown = out.mid(at + 6).trimmed().toLongLong(&ok);
    if (!ok) return std::nullopt;
    const auto since = std::chrono::nanoseconds(shown) - start.time_since_epoch();
    return std::chrono::duration<double, std::milli>(since).count();
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

QString Runs(const std::vector<double>& v) {
    QStringList parts;
    for (double ms : v) parts << QString::number(ms, 'f', 1);
    return parts.join(QLatin1Char(' '));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], kBareDialog) == 0) return RunBareDialog(argc, argv);
    if (!qtfront::DisplayAvailable(argc, argv)) {
        std::printf("%s: not measured (no display)\n", kLastLine);
        return 0;
    }
    QCoreApplication app(argc, argv);
    const QString real = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(BITWRIGHT_PROGRAM);
    const QStringList realArguments{QStringLiteral("--lang"), QStringLiteral("zh"),
                                    QStringLiteral("--exit-when-shown")};
    const QString bare = QCoreApplication::applicationFilePath();
    const QStringList bareArguments{QString::fromLatin1(kBareDialog)};

    // Once each first, unmeasured, so that both start from a warm file cache.
    if (!TimeToShown(real, realArguments) || !TimeToShown(bare, bareArguments)) {
        std::fprintf(stderr, "startup-bench: a window did not report its first frame (%s)\n", qPrintable(real));
        return 1;
    }
    std::vector<double> realTimes, bareTimes;
    for (int i = 0; i < kRuns; ++i) {
        // Alternating which goes first keeps drift in the machine's load out
        // of the ratio.
        for (int j = 0; j < 2; ++j) {
            const bool realTurn = (i + j) % 2 == 0;
            const auto ms = realTurn ? TimeToShown(real, realArguments) : TimeToShown(bare, bareArguments);
            if (!ms) {
                std::fprintf(stderr, "startup-bench: a window did not report its first frame\n");
                return 1;
            }
            (realTurn ? realTimes : bareTimes).push_back(*ms);
        }
    }
    const double realMedian = Median(realTimes);
    const double bareMedian = Median(bareTimes);
    const int widgets = kLineEdits + kTextEdits + kButtons + kRadios + kCheckBoxes + kLabels + kGroups;
    std::printf("real window runs (ms): %s\n", qPrintable(Runs(realTimes)));
    std::printf("bare dialog runs (ms): %s\n", qPrintable(Runs(bareTimes)));
    std::printf("real window first frame: %.1f ms (median of %d)\n", realMedian, kRuns);
    std::printf("bare Qt dialog of %d widgets first frame: %.1f ms (median of %d)\n", widgets, bareMedian, kRuns);
    std::printf("%s: %.2f\n", kLastLine, realMedian / bareMedian);
    return 0;
}
