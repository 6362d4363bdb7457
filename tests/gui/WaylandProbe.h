// What a test of the windows on a Wayland compositor nested in a virtual X
// server can see from outside the toolkit: the X screen the compositor draws
// into, where a window's picture is on it, and the client's own protocol log
// (WAYLAND_DEBUG=client) that with-weston.sh and with-compositor.sh keep.
#pragma once

#include <QFile>
#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QElapsedTimer>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <iterator>
#include <optional>

// The whole virtual X screen the compositor draws into.
inline QImage ScreenPicture() {
    QProcess import;
    import.start(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), QStringLiteral("png:-")});
    if (!import.waitForFinished(20000)) return {};
    return QImage::fromData(import.readAllStandardOutput(), "PNG").convertToFormat(QImage::Format_RGB32);
}

// Where a window's client area is on the X screen: Wayland does not tell a
// client where it is, so the window's own picture is looked for. Its
// background repeats, so a place counts only where whole rows across the
// window match.
inline std::optional<QPoint> FindOnScreen(const QImage& screen, const QImage& window) {
    if (window.isNull() || screen.isNull()) return std::nullopt;
    auto rowMatches = [&](int x, int y, int row) {
        const auto* want = reinterpret_cast<const QRgb*>(window.constScanLine(row));
        const auto* line = reinterpret_cast<const QRgb*>(screen.constScanLine(y + row));
        for (int i = 0; i < window.width(); ++i)
            if ((line[x + i] & 0xFFFFFF) != (want[i] & 0xFFFFFF)) return false;
        return true;
    };
    const int rows[] = {window.height() / 3, window.height() / 5, window.height() / 2, window.height() * 4 / 5};
    for (int y = 0; y + window.height() <= screen.height(); ++y)
        for (int x = 0; x + window.width() <= screen.width(); ++x)
            if (std::all_of(std::begin(rows), std::end(rows), [&](int row) { return rowMatches(x, y, row); }))
                return QPoint(x, y);
    return std::nullopt;
}

// Where a window's client area is on the X screen once the compositor has
// drawn it as it is now, looked for until `limitMs` have passed; `screen`
// and `picture` get the pictures last compared.
inline std::optional<QPoint> WaitOnScreen(QWidget& window, int limitMs, QImage& screen, QImage& picture) {
    std::optional<QPoint> at;
    QElapsedTimer clock;
    clock.start();
    while (!at && clock.elapsed() < limitMs) {
        QTest::qWait(50);
        screen = ScreenPicture();
        picture = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
        at = FindOnScreen(screen, picture);
    }
    return at;
}

// What the client said to and heard from the compositor, written by this
// process to the file the wrapper script names in BW_WAYLAND_LOG.
class ProtocolLog {
public:
    ProtocolLog() : m_path(QString::fromLocal8Bit(qgetenv("BW_WAYLAND_LOG"))) {}
    bool IsThere() const { return !m_path.isEmpty() && QFile::exists(m_path); }
    // From here on.
    void Mark() { m_from = QFile(m_path).size(); }
    // Whether the client has logged a line matching `pattern` since the mark.
    bool Has(const QString& pattern) const { return Last(pattern).hasMatch(); }
    // The first line matching `pattern` since the mark, with its captures.
    QRegularExpressionMatch First(const QString& pattern) const {
        return QRegularExpression(pattern, QRegularExpression::MultilineOption).match(Text());
    }
    // The last line matching `pattern` since the mark, with its captures.
    QRegularExpressionMatch Last(const QString& pattern) const {
        QRegularExpressionMatch last;
        QRegularExpressionMatchIterator it =
            QRegularExpression(pattern, QRegularExpression::MultilineOption).globalMatch(Text());
        while (it.hasNext()) last = it.next();
        return last;
    }

private:
    QString Text() const {
        QFile file(m_path);
        if (!file.open(QIODevice::ReadOnly) || !file.seek(m_from)) return {};
        return QString::fromUtf8(file.readAll());
    }

    QString m_path;
    qint64 m_from = 0;
};
