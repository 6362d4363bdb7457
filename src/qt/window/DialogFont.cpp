#include "qt/window/DialogFont.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace qtfront {

namespace {

// Sans-serif fonts for Simplified Chinese, most wanted first (the last is
// the one Windows brings).
const QStringList kChineseSans{QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC"),
                               QStringLiteral("Noto Sans SC"), QStringLiteral("Source Han Sans SC"),
                               QStringLiteral("Microsoft YaHei UI")};

// The smallest a dialog shrinks to on a small screen, in device pixels:
// lines of text 7 high, about half their height at full size. The ASCII
// chart's smallest captions are then 6.5 pixels high and its codes 8, the
// least that still reads; the chart reaches it on screens under about 500
// device pixels high. Smaller screens show the window at that size, its
// lower part off the screen.
constexpr qreal kSmallestLineHeight = 7;

// A letter's average width and its line's height, unrounded.
QSizeF LetterSize(const QFont& font) {
    const QFontMetricsF metrics(font);
    return {metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 52,
            metrics.height()};
}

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

qreal FitDialog(QFont& font, QSizeF& base, QSize dialogUnits, QSize room, qreal devicePixelRatio) {
    const QSizeF pixels(dialogUnits.width() * base.width() / 4, dialogUnits.height() * base.height() / 8);
    if (pixels.width() <= room.width() && pixels.height() <= room.height()) return 1;
    const qreal smallest = kSmallestLineHeight / (base.height() * std::max<qreal>(devicePixelRatio, 0.1));
    qreal scale = std::min(room.width() / pixels.width(), room.height() / pixels.height());
    // Where the room is too small even for the smallest, the dialog stays at
    // that size and the screen shows what it can of it.
    scale = std::min<qreal>(1, std::max(scale, smallest));
    // A little under the factor, so that no pixel is rounded past the room.
    scale = std::floor(scale * 4096) / 4096;
    // Texts measured in a small font come out a little wider than in
    // proportion (the letters' advances are rounded): the font is made
    // smaller until its texts take no more of their controls than at full
    // size.
    const QSizeF full = LetterSize(font);
    const QSizeF most(full.width() * scale, full.height() * scale);
    QFont smaller = font;
    qreal points = font.pointSizeF() * scale;
    for (int step = 0; step < 20; ++step, points *= 0.98) {
        smaller.setPointSizeF(points);
        const QSizeF letters = LetterSize(smaller);
        if (letters.width() <= most.width() && letters.height() <= most.height()) break;
    }
    font = smaller;
    base *= scale;
    return scale;
}

QSize BaseUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    const int letters =
        metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return {(letters / 26 + 1) / 2, metrics.height()};
}

}  // namespace qtfront
