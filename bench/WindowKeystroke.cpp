/*
 * Measures the real Qt window, either the time from a typed key to the repainted encoding-panel
 * boxes or the peak memory after a paste and one keystroke. Both functions open the dialog through
 * a QtDesktop set as the platform desktop, wait for the window to be exposed, click the encoding
 * panel and then the text box, and paste generated text through the clipboard and a Ctrl+V key
 * event. MeasureWindowKeystrokeMs can run repeatedly in one process, creating the QApplication
 * only on its first call. WindowPeakRssMb creates a QApplication without looking for one, so it
 * belongs in a process that has none.
 */
#include "WindowKeystroke.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWindow>
#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "art/ProgramArt.h"
#include "dialog/CBitwrightDlg.h"
#include "dialog/Resource.h"
#include "platform/Desktop.h"
#include "qt/window/DialogWindow.h"
#include "qt/window/DisplayCheck.h"
#include "qt/desktop/QtDesktop.h"
#include "SampleText.h"

namespace {

// The first kWarmUp timed keystrokes are dropped; only the next kRuns count toward the median.
constexpr int kWarmUp = 2;
constexpr int kRuns = 9;
// A timing ends only once each of these boxes has painted.
constexpr std::array<int, 6> kPanelBoxes = {IDC_TEXT, IDC_UNICODE, IDC_ANSI, IDC_UTF8, IDC_MD5, IDC_CRC};

// Notes which of the watched widgets (or their children, such as a scroll
// area's viewport) painted.
class PaintWatch : public QObject {
public:
    // Filters are installed on the children that exist now; a child created later is not watched.
    void Watch(QWidget* box) {
        m_boxes.push_back(box);
        m_painted.push_back(false);
        box->installEventFilter(this);
        for (QWidget* child : box->findChildren<QWidget*>()) child->installEventFilter(this);
    }
    void Reset() { std::fill(m_painted.begin(), m_painted.end(), false); }
    // Paints at once every box that has not painted since the reset.
    void PaintRest() {
        for (std::size_t i = 0; i < m_boxes.size(); ++i)
            if (!m_painted[i]) m_boxes[i]->repaint();
    }

protected:
    // Always returns false, so every paint still reaches its widget; it only notes whose paint it
    // was.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint) return false;
        for (std::size_t i = 0; i < m_boxes.size(); ++i)
            if (watched == m_boxes[i] || m_boxes[i]->isAncestorOf(static_cast<QWidget*>(watched))) m_painted[i] = true;
        return false;
    }

private:
    std::vector<QWidget*> m_boxes;
    std::vector<bool> m_painted;
};

// Delivers what is queued (input, layout, paints), a few rounds at most so
// that a blinking caret cannot keep it busy.
void ProcessUntilIdle() {
    // Stops after ten rounds, or earlier once the dispatcher reports that it processed nothing.
    for (int round = 0; round < 10; ++round) {
        QCoreApplication::sendPostedEvents();
        if (!QCoreApplication::eventDispatcher()->processEvents(QEventLoop::AllEvents)) break;
    }
}

bool WaitForExposure(QWidget* window) {
    QElapsedTimer waited;
    waited.start();
    // Polls in 50 ms slices for up to 10 s; on false the caller measures nothing.
    while (waited.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        if (window->windowHandle() && window->windowHandle()->isExposed()) return true;
    }
    return false;
}

void Click(QWidget* widget) {
    // Presses at the widget's centre; sendEvent delivers at once, and the queued work is then
    // drained.
    const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
    const QPointF global = widget->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
    ProcessUntilIdle();
}

// Sends both events without draining the queue, which is left to the caller.
void Key(QWidget* target, int key, Qt::KeyboardModifiers modifiers, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &release);
}

}  // namespace

std::optional<double> MeasureWindowKeystrokeMs(int& argc, char** argv, int chars, bool lineBreaks) {
    if (!QCoreApplication::instance()) {
        if (!qtfront::DisplayAvailable(argc, argv)) return std::nullopt;
        // Kept for the later calls and never destroyed: destroyed among the
        // static objects at exit, it would outlive parts of Qt it needs.
        new QApplication(argc, argv);
    }
    art::InstallProgramArt();
    qtfront::QtDesktop desktop;
    platform::SetDesktop(&desktop);
    std::optional<double> median;
    {
        CBitwrightDlg dialog;
        std::unique_ptr<qtfront::DialogWindow> window = desktop.Open(dialog);
        if (WaitForExposure(window.get())) {
            Click(window->ControlWidget(IDC_ENCODING_PANEL));
            QWidget* textBox = window->ControlWidget(IDC_TEXT);
            Click(textBox);
            QGuiApplication::clipboard()->setText(bench::LogText<QString>(static_cast<std::size_t>(chars), lineBreaks));
            Key(textBox, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
            ProcessUntilIdle();

            PaintWatch watch;
            for (int id : kPanelBoxes) watch.Watch(window->ControlWidget(id));
            std::vector<double> ms;
            // Nothing is erased between runs, so each x lengthens the text by one: chars + 11
            // after the last run.
            for (int run = 0; run < kWarmUp + kRuns; ++run) {
                watch.Reset();
                const auto start = std::chrono::steady_clock::now();
                // Sent to the focused widget, as a real key would go, not to textBox itself.
                Key(QApplication::focusWidget(), Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
                ProcessUntilIdle();
                // Paints any box Qt has not painted yet now, so the measured time includes every
                // box's paint.
                watch.PaintRest();
                const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
                if (run >= kWarmUp) ms.push_back(took.count());
            }
            std::sort(ms.begin(), ms.end());
            // With nine kept runs this is ms[4], the fifth smallest.
            median = ms[ms.size() / 2];
        }
        // The window goes first and its events are drained while the desktop is still set.
        window.reset();
        ProcessUntilIdle();
    }
    platform::SetDesktop(nullptr);
    // Clearing the clipboard drops the pasted text, so a later call in this process does not also
    // carry it.
    QGuiApplication::clipboard()->clear();
    return median;
}

std::optional<double> WindowPeakRssMb(int& argc, char** argv, int chars, bool lineBreaks) {
    if (!qtfront::DisplayAvailable(argc, argv)) return std::nullopt;
    new QApplication(argc, argv);
    art::InstallProgramArt();
    qtfront::QtDesktop desktop;
    platform::SetDesktop(&desktop);
    CBitwrightDlg dialog;
    std::unique_ptr<qtfront::DialogWindow> window = desktop.Open(dialog);
    if (!WaitForExposure(window.get())) return std::nullopt;
    Click(window->ControlWidget(IDC_ENCODING_PANEL));
    QWidget* textBox = window->ControlWidget(IDC_TEXT);
    Click(textBox);
    QGuiApplication::clipboard()->setText(
        bench::SampleText(QStringLiteral("A中"), static_cast<std::size_t>(chars), lineBreaks));
    Key(textBox, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
    ProcessUntilIdle();
    Key(QApplication::focusWidget(), Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    ProcessUntilIdle();
    // SampleText returns exactly chars characters, so a complete paste plus the typed x gives
    // chars + 1; anything else yields no figure.
    if (dialog.GetDlgItem(IDC_TEXT)->GetWindowTextLength() != chars + 1) return std::nullopt;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // On Linux ru_maxrss is in kilobytes; for example 200 000 × 1024 / 1e6 = 204.8 MB.
    return static_cast<double>(usage.ru_maxrss) * 1024 / 1e6;
}

