/*
 * Provides the desktop services the platform layer asks for through Qt: message boxes, balloons,
 * the clipboard, the open-file dialog, starting a calculator, and running a dialog modally or a
 * piece of work behind a progress window. A dialog's window is found by searching Qt's top-level
 * widgets for the DialogWindow that shows that CDialogEx. m_modal stacks the windows RunModal is
 * running, so a dialog opened from inside one gets it as its owner. RunWithProgress runs the work
 * on a worker thread and shows a ProgressWindow only when the work outlasts ProgressDelay().
 */
#include "qt/QtDesktop.h"

#include <QApplication>
#include <QClipboard>
#include <QEventLoop>
#include <QFileDialog>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>
#include <future>
#include <system_error>
#include <thread>

#include "platform/CDialogEx.h"
#include "qt/DialogWindow.h"
#include "qt/ProgressWindow.h"

namespace qtfront {

using namespace platform;

QtDesktop::QtDesktop() = default;

QtDesktop::~QtDesktop() = default;

// Matches by the identity of the dialog object. The result is nullptr when the dialog has no
// window, and the Qt calls below then get no parent.
DialogWindow* QtDesktop::WindowOf(const CDialogEx& dialog) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<DialogWindow*>(w); window && &window->Dialog() == &dialog) return window;
    return nullptr;
}

void QtDesktop::ShowBalloon(CDialogEx& dialog, int controlId, const std::u16string& title,
                            const std::u16string& text, BalloonIcon icon) {
    // A balloon for a dialog with no window is dropped.
    if (DialogWindow* window = WindowOf(dialog))
        window->ShowBalloon(controlId, QString::fromStdU16String(title), QString::fromStdU16String(text), icon);
}

int QtDesktop::MessageBox(CDialogEx& owner, const std::u16string& text, const std::u16string& caption, UINT type) {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // Keeps only the bits the MB_ICON cases compare against, so the button bits of type do not
    // affect the icon.
    switch (type & 0xF0) {
        case MB_ICONERROR: icon = QMessageBox::Critical; break;
        case MB_ICONQUESTION: icon = QMessageBox::Question; break;
        case MB_ICONWARNING: icon = QMessageBox::Warning; break;
        case MB_ICONINFORMATION: icon = QMessageBox::Information; break;
        default: break;
    }
    // The box offers only Ok, and the call always returns IDOK.
    QMessageBox box(icon, QString::fromStdU16String(caption), QString::fromStdU16String(text), QMessageBox::Ok,
                    WindowOf(owner));
    box.exec();
    return IDOK;
}

bool QtDesktop::SetClipboardText(const std::u16string& text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Reports false when Qt has no clipboard.
    if (!clipboard) return false;
    // Unicode text exactly as the box shows it, line breaks "\r\n" and all.
    // On X11 the text stays with the program; at its end Qt hands it to the
    // desktop's clipboard manager, where there is one.
    clipboard->setText(QString::fromStdU16String(text));
    return true;
}

// Turns "Name|patterns|Name|patterns|" into Qt's form. For example, "Text
// (*.txt)|*.txt;*.log|All|*.*|" splits into five parts and gives "Text (*.txt *.log);;All (*)".
// The last empty part has no partner, so the loop stops there.
QString FileDialogFilter(const std::u16string& filter) {
    const QStringList parts = QString::fromStdU16String(filter).split(QLatin1Char('|'));
    QStringList entries;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString name = parts[i];
        // An empty name ends the list, so parts after a "||" are ignored.
        if (name.isEmpty()) break;
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& p : patterns)
            if (p.trimmed() == QLatin1String("*.*")) p = QStringLiteral("*");
        // The name often repeats its patterns in brackets; Qt adds its own.
        const qsizetype bracket = name.lastIndexOf(QLatin1Char('('));
        // A name that is only a bracket (bracket == 0) is kept as it is.
        if (bracket > 0 && name.endsWith(QLatin1Char(')'))) name = name.left(bracket).trimmed();
        entries << QStringLiteral("%1 (%2)").arg(name, patterns.join(QLatin1Char(' ')));
    }
    return entries.join(QStringLiteral(";;"));
}

std::optional<std::u16string> QtDesktop::OpenFileDialog(CDialogEx& owner, const std::u16string& filter) {
    const QString path = QFileDialog::getOpenFileName(WindowOf(owner), QString(), QString(), FileDialogFilter(filter));
    // An empty path means the person cancelled.
    if (path.isEmpty()) return std::nullopt;
    return path.toStdU16String();
}

// Built once. The names are tried in this order.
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
    // The first name found on PATH is started, and its start result is returned; a later name is
    // not tried if that start fails.
    for (const QString& name : Calculators()) {
        if (QStandardPaths::findExecutable(name).isEmpty()) continue;
        return QProcess::startDetached(name, {});
    }
    return false;
}

// The caller owns the returned window.
std::unique_ptr<DialogWindow> QtDesktop::Open(CDialogEx& dialog, bool modal) {
    // A dialog opened from another belongs to the window the person is using.
    QWidget* owner = m_modal.empty() ? qobject_cast<DialogWindow*>(QApplication::activeWindow()) : m_modal.back();
    auto window = std::make_unique<DialogWindow>(dialog, owner);
    if (modal) window->setWindowModality(Qt::ApplicationModal);
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

// The window is pushed before Sync, so dialogs opened during Sync get it as owner. If Sync already
// ends the dialog, no loop runs. A loop that ends without the dialog ending yields IDCANCEL.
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

// The lambda refers to locals by reference, which is why the join at the end is needed. If no
// thread can be started, the work runs inline with no window. The window gets a check of the
// future it can poll without blocking.
void QtDesktop::RunWithProgress(CDialogEx& owner, const ProgressWork& work) {
    const auto started = std::chrono::steady_clock::now();
    std::promise<void> ended;
    std::future<void> end = ended.get_future();
    std::thread worker;
    try {
        worker = std::thread([&] {
            work.run();
            ended.set_value();
        });
    } catch (const std::system_error&) {
        work.run();
        return;
    }
    // Short work ends before anyone would miss the window's response.
    if (end.wait_for(ProgressDelay()) != std::future_status::ready) {
        ProgressWindow window(
            work, [&end] { return end.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, started,
            WindowOf(owner));
        window.exec();
    }
    // The join must come before returning, because the worker uses the promise and the work by
    // reference, and destroying a joinable std::thread terminates the program.
    worker.join();
}

}  // namespace qtfront
