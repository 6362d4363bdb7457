/*
 * Polls the work every 100 ms: Refresh reads the bytes done, fills the labels and the bar, and
 * accepts the dialog once `ended` reports true. Cancel asks the work to stop and disables its
 * button, and reject sends Escape and the close button to Cancel, so the window closes only
 * through Refresh after the work has stopped. The window keeps a reference to the work, which must
 * outlive it.
 */
#include "qt/desktop/ProgressWindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "qt/window/FixedSizeWindow.h"
#include "qt/desktop/Translation.h"

namespace qtfront {

namespace {

constexpr int kRefreshMs = 100;
// The bar runs from 0 to 1000, so it moves in tenths of a percent.
constexpr int kBarSteps = 1000;

}  // namespace

ProgressWindow::ProgressWindow(const platform::ProgressWork& work, std::function<bool()> ended,
                               std::chrono::steady_clock::time_point started, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_work(work),
      m_ended(std::move(ended)),
      m_started(started),
      m_subject(new QLabel(this)),
      m_bytes(new QLabel(this)),
      m_speed(new QLabel(this)),
      m_bar(new QProgressBar(this)),
      m_cancel(new QPushButton(UiText(QStringLiteral("取消")), this)) {
    setWindowTitle(UiText(QStringLiteral("正在计算 %1")).arg(QString::fromStdU16String(work.caption)));
    // Not modal: the owner's window must still hear the desktop's close,
    // which cancels the work; WorkInput keeps everything else from it.
    m_subject->setText(QString::fromStdU16String(work.subject));
    m_subject->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_subject->setMinimumWidth(320);
    m_bar->setRange(0, kBarSteps);
    m_bar->setTextVisible(false);

    auto* figures = new QHBoxLayout;
    figures->addWidget(m_bytes);
    figures->addStretch();
    figures->addWidget(m_speed);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_subject);
    layout->addWidget(m_bar);
    layout->addLayout(figures);
    layout->addLayout(buttons);
    // The size comes from the size hint once the layout is filled, so the window keeps the size
    // its contents need.
    setFixedSize(sizeHint());
    KeepFixedSize(this);

    connect(m_cancel, &QPushButton::clicked, this, &ProgressWindow::Cancel);
    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, &ProgressWindow::Refresh);
    timer->start(kRefreshMs);
    // Fills the labels at once rather than leaving them empty until the first tick.
    Refresh();
}

QString ProgressWindow::SizeText(double bytes) {
    static const char* const kUnits[] = {"B", "KiB", "MiB", "GiB", "TiB"};
    int unit = 0;
    // Stops at TiB: 1610612736 bytes divides three times to 1.5, giving "1.5 GiB", while 500 stays
    // "500 B" with no decimals.
    while (bytes >= 1024 && unit < 4) {
        bytes /= 1024;
        ++unit;
    }
    return unit == 0 ? QStringLiteral("%1 B").arg(bytes, 0, 'f', 0)
                     : QStringLiteral("%1 %2").arg(bytes, 0, 'f', 1).arg(QLatin1String(kUnits[unit]));
}

QString ProgressWindow::SubjectText() const { return m_subject->text(); }

QString ProgressWindow::BytesText() const { return m_bytes->text(); }

QString ProgressWindow::SpeedText() const { return m_speed->text(); }

void ProgressWindow::Refresh() {
    if (m_ended()) {
        accept();
        return;
    }
    const uint64_t done = m_work.done();
    const uint64_t total = m_work.total;
    m_bytes->setText(QStringLiteral("%1 / %2").arg(SizeText(double(done)), SizeText(double(total))));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - m_started).count();
    // Skipped when no time has passed, which avoids dividing by zero; the speed label then keeps
    // its last text.
    if (seconds > 0) m_speed->setText(QStringLiteral("%1/s").arg(SizeText(double(done) / seconds)));
    // A total of zero leaves the bar empty; 250 done of 1000 gives 250 steps.
    m_bar->setValue(total ? int(double(done) / double(total) * kBarSteps) : 0);
}

void ProgressWindow::Cancel() {
    // Once the button is disabled, further presses and Escape do nothing, so the work is asked to
    // cancel only once.
    if (!m_cancel->isEnabled()) return;
    m_work.cancel();
    m_cancel->setEnabled(false);
    m_cancel->setText(UiText(QStringLiteral("正在取消…")));
}

// Does not close the window; Refresh accepts it when the work has ended.
void ProgressWindow::reject() { Cancel(); }

}  // namespace qtfront
