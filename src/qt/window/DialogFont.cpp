#include "qt/window/DialogFont.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QStringList>
#include <algorithm>

namespace qtfront {

namespace {

// Sans-serif fonts for Simplified Chinese, most wanted first (the last is
// the one Windows brings).
const QStringList kChineseSans{QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC"),
                               QStringLiteral("Noto Sans SC"), QStringLiteral("Source Han Sans SC"),
                               QStringLiteral("Microsoft YaHei UI")};

}  // namespace

QFont DialogFont(int pointSize) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(pointSize);
    // The desktop names its font by an alias ("Sans Serif"); a list of
    // families needs the real name.
    const QString sans = QFontInfo(font).family();
    // The dialogs are written for a Chinese desktop, whose dialog font is a
    // Chinese sans-serif with its own Latin letters and narrow digits; a
    // Western sans-serif only fills in behind it. Where the desktop's own
    // sans-serif has Chinese, it is that font.
    QStringList families;
    if (!QFontDatabase::writingSystems(sans).contains(QFontDatabase::SimplifiedChinese)) {
        const QStringList installed = QFontDatabase::families();
        for (const QString& family : kChineseSans)
            if (installed.contains(family)) families << family;
    }
    families << sans;
    font.setFamilies(families);
    return font;
}

void FitDialog(QFont& font, QSize& base, QSize dialogUnits, QSize room) {
    const int width = dialogUnits.width() * base.width() / 4;
    const int height = dialogUnits.height() * base.height() / 8;
    if (width <= room.width() && height <= room.height()) return;
    const QSize fitting(std::min(base.width(), 4 * room.width() / std::max(1, dialogUnits.width())),
                        std::min(base.height(), 8 * room.height() / std::max(1, dialogUnits.height())));
    const qreal scale = std::min(qreal(fitting.width()) / base.width(), qreal(fitting.height()) / base.height());
    font.setPointSizeF(font.pointSizeF() * scale);
    base = fitting.expandedTo(QSize(1, 1));
}

QSize BaseUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    const int letters =
        metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return {(letters / 26 + 1) / 2, metrics.height()};
}

}  // namespace qtfront
