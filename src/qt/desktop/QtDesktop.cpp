#include "qt/desktop/QtDesktop.h"

#include <QApplication>
#include <QClipboard>
#include <QEventLoop>
#include <QFileDialog>
#include <QGridLayout>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <algorithm>
#include <future>
#include <system_error>
#include <thread>

#include "platform/CDialogEx.h"
#include "qt/window/DialogWindow.h"
#include "qt/window/FixedSizeWindow.h"
#include "qt/window/WaylandModalDialog.h"
#include "qt/desktop/ProgressWindow.h"
#include "qt/desktop/Translation.h"
#include "qt/desktop/WorkInput.h"

namespace qtfront {

using namespace platform;

namespace {

// Room the desktop's title bar takes besides the title: the window's icon
// and its buttons, with some to spare for a larger title font.
constexpr int kTitleBarExtras = 160;
// Wide enough for a file dialog's name, size, kind and date columns whole.
constexpr QSize kFileDialogSize(860, 540);

// A message box is as wide as its text; with a short text the desktop cuts
// its title. A spacer across the box's grid keeps it wide enough.
void KeepWholeTitle(QMessageBox& box) {
    QFont font = box.font();
    font.setBold(true);
    const int need = QFontMetrics(font).horizontalAdvance(box.windowTitle()) + kTitleBarExtras;
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(need, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                      grid->columnCount());
}

// How long the window may wait for work without painting (one frame), and
// how often it looks whether longer work has ended.
constexpr int kGlanceMs = 15;
constexpr int kPollMs = 10;

}  // namespace

QtDesktop::QtDesktop() = default;

QtDesktop::~QtDesktop() = default;

DialogWindow* QtDesktop::WindowOf(const CDialogEx& dialog) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<DialogWindow*>(w); window && &window->Dialog() == &dialog) return window;
    return nullptr;
}

void QtDesktop::ShowBalloon(CDialogEx& dialog, int controlId, const std::u16string& title,
                            const std::u16string& text, BalloonIcon icon) {
    if (DialogWindow* window = WindowOf(dialog))
        window->ShowBalloon(controlId, UiText(title), UiText(text), icon);
}

int QtDesktop::MessageBox(CDialogEx& owner, const std::u16string& text, const std::u16string& caption, UINT type,
                          const std::u16string& detail) {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    switch (type & 0xF0) {
        case MB_ICONERROR: icon = QMessageBox::Critical; break;
        case MB_ICONQUESTION: icon = QMessageBox::Question; break;
        case MB_ICONWARNING: icon = QMessageBox::Warning; break;
        case MB_ICONINFORMATION: icon = QMessageBox::Information; break;
        default: break;
    }
    QMessageBox box(icon, UiText(caption), UiText(text), QMessageBox::Ok,
                    WindowOf(owner));
    if (!detail.empty()) box.setInformativeText(UiText(detail));
    KeepWholeTitle(box);
    KeepFixedSize(&box);
    box.exec();
    return IDOK;
}

bool QtDesktop::SetClipboardText(const std::u16string& text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) return false;
    // Unicode text exactly as the box shows it, line breaks "\r\n" and all.
    // On X11 the text stays with the program; at its end Qt hands it to the
    // desktop's clipboard manager, where there is one.
    clipboard->setText(QString::fromStdU16String(text));
    return true;
}

QString FileDialogFilter(const std::u16string& filter) {
    const QStringList parts = QString::fromStdU16String(filter).split(QLatin1Char('|'));
    QStringList entries;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString name = parts[i];
        if (name.isEmpty()) break;
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& p : patterns)
            if (p.trimmed() == QLatin1String("*.*")) p = QStringLiteral("*");
        // The name often repeats its patterns in brackets; Qt adds its own.
        const qsizetype bracket = name.lastIndexOf(QLatin1Char('('));
        if (bracket > 0 && name.endsWith(QLatin1Char(')'))) name = name.left(bracket).trimmed();
        name = UiText(name);
        entries << QStringLiteral("%1 (%2)").arg(name, patterns.join(QLatin1Char(' ')));
    }
    return entries.join(QStringLiteral(";;"));
}

std::optional<std::u16string> QtDesktop::OpenFileDialog(CDialogEx& owner, const std::u16string& filter) {
    QWidget* parent = WindowOf(owner);
    QFileDialog dialog(parent, QString(), QString(), FileDialogFilter(filter));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // Qt's own dialog (where the desktop lends none) would open at the
    // size of the small window it belongs to, its columns cut to "244…tes".
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    if (screen) dialog.resize(kFileDialogSize.boundedTo(screen->availableSize() * 9 / 10));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().constFirst().toStdU16String();
}

const std::vector<QString>& QtDesktop::Calculators() {
    static const std::vector<QString> names{
#if defined(Q_OS_WIN)
        QStringLiteral("calc"),
#else
        QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"),    QStringLiteral("qalculate-qt"),
        QStringLiteral("galculator"),       QStringLiteral("mate-calc"), QStringLiteral("xcalc"),
#endif
    };
    return names;
}

bool QtDesktop::StartCalculator() {
    for (const QString& name : Calculators()) {
        if (QStandardPaths::findExecutable(name).isEmpty()) continue;
        return QProcess::startDetached(name, {});
    }
    return false;
}

std::unique_ptr<DialogWindow> QtDesktop::Open(CDialogEx& dialog, bool modal) {
    // A dialog opened from another belongs to the window the person is using.
    QWidget* owner = m_modal.empty() ? qobject_cast<DialogWindow*>(QApplication::activeWindow()) : m_modal.back();
    auto window = std::make_unique<DialogWindow>(dialog, owner);
    // A modal dialog blocks the windows it was opened over; the first window
    // has none to block, and a desktop told it is modal would keep it above
    // every other program's window.
    const QWidgetList windows = QApplication::topLevelWidgets();
    const bool overAnother = owner || std::any_of(windows.begin(), windows.end(), [&](QWidget* w) {
                                 return w != window.get() && qobject_cast<DialogWindow*>(w) && w->isVisible();
                             });
    if (modal && overAnother) window->setWindowModality(Qt::ApplicationModal);
    if (m_opened) m_opened(*window);
    window->show();
    // Wayland gives a client no say where its windows go: a compositor
    // that centres modal dialogs on their owners must be told this is one.
    if (window->windowModality() != Qt::NonModal) TellWaylandModal(window->windowHandle());
    window->raise();
    window->activateWindow();
    return window;
}

int QtDesktop::RunModal(CDialogEx& dialog) {
    std::unique_ptr<DialogWindow> window = Open(dialog, true);
    m_modal.push_back(window.get());
    window->Sync();
    if (!dialog.IsEnded()) {
        QEventLoop loop;
        QObject::connect(window.get(), &DialogWindow::Finished, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::DialogExec);
    }
    m_modal.pop_back();
    return dialog.IsEnded() ? dialog.EndResult() : IDCANCEL;
}

void QtDesktop::RunWithProgress(CDialogEx& owner, const ProgressWork& work) {
    using namespace std::chrono;
    const auto started = steady_clock::now();
    // The worker says it has ended through the future alone: no Qt call
    // crosses between the threads.
    std::promise<void> endPromise;
    std::future<void> end = endPromise.get_future();
    const auto ended = [&end] { return end.wait_for(seconds(0)) == std::future_status::ready; };
    std::thread worker;
    try {
        worker = std::thread([&] {
            work.run();
            endPromise.set_value();
        });
    } catch (const std::system_error&) {
        work.run();
        return;
    }
    // Most work is over at once; longer work gets a progress window after
    // ProgressDelay(), or as soon as the person presses something else than
    // Escape: it shows why the press was refused. Meanwhile the windows keep
    // painting, Escape cancels the work and closing the window cancels it
    // (WorkInput). The progress window does not block the owner's window, so
    // that the desktop's close reaches it.
    if (end.wait_for(milliseconds(kGlanceMs)) != std::future_status::ready) {
        DialogWindow* window = WindowOf(owner);
        std::unique_ptr<ProgressWindow> progress;
        bool cancelled = false;
        const auto cancel = [&] {
            if (!cancelled) work.cancel();
            cancelled = true;
            if (progress) progress->reject();
        };
        std::unique_ptr<WorkInput> input;
        const auto showProgress = [&] {
            if (!progress) {
                progress = std::make_unique<ProgressWindow>(work, ended, started, window);
                input->SetProgressWindow(progress.get());
                if (cancelled) progress->reject();
                progress->show();
            }
            progress->raise();
            progress->activateWindow();
        };
        input = std::make_unique<WorkInput>(window, cancel, [&] {
            QApplication::beep();
            showProgress();
        });
        QEventLoop wait;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &wait, [&] {
            if (ended()) wait.quit();
            else if (!progress && steady_clock::now() - started >= ProgressDelay()) showProgress();
        });
        poll.start(kPollMs);
        wait.exec();
        poll.stop();
        input.reset();
    }
    // The loops end before the work only when the application quits (the
    // session ends): stop the work instead of waiting for all of it.
    if (!ended()) work.cancel();
    worker.join();
}

}  // namespace qtfront
