#include "art/ProgramArt.h"

#include <QPainter>
#include <QPixmap>
#include <algorithm>

#include "app/CaptionsInFull.h"
#include "art/AsciiChartArt.h"
#include "art/AsciiChartText.h"
#include "art/BackgroundArt.h"
#include "art/IconArt.h"
#include "dialog/Resource.h"
#include "dialog/Resources.h"
#include "qt/desktop/Artwork.h"

namespace art {

namespace {

constexpr int kIconResource = 128;
constexpr int kAsciiChartResource = 154;

QPixmap PaintIcon(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    PaintIconArt(p, size);
    return pixmap;
}

}  // namespace

QImage ProgramArt::Bitmap(int id, qreal devicePixelRatio) const {
    if (id == kAsciiChartResource) return PaintAsciiChart(devicePixelRatio);
    // The backgrounds are the resource table's, in its order.
    const auto it = std::find(kBackgroundBitmaps.begin(), kBackgroundBitmaps.end(), id);
    if (it == kBackgroundBitmaps.end()) return {};
    return PaintBackground(static_cast<int>(it - kBackgroundBitmaps.begin()), id, BitmapResourceSize(id),
                           devicePixelRatio);
}

QImage ProgramArt::BitmapPart(int id, qreal devicePixelRatio, QSize size) const {
    const auto it = std::find(kBackgroundBitmaps.begin(), kBackgroundBitmaps.end(), id);
    // A background painted on a canvas of just the part leaves out what
    // falls outside, and is the same there pixel for pixel at a ratio of 1.
    // At other ratios strokes cut at the canvas's edge shade a little
    // differently: there the whole is painted.
    if (it == kBackgroundBitmaps.end() || devicePixelRatio != 1.0) return {};
    return PaintBackground(static_cast<int>(it - kBackgroundBitmaps.begin()), id, BitmapResourceSize(id),
                           devicePixelRatio, size);
}

QImage ProgramArt::BitmapFitted(int id, qreal devicePixelRatio, QSize size) const {
    // The chart is the one picture shown in a control, which grows and
    // shrinks with the dialog's font.
    return id == kAsciiChartResource ? PaintAsciiChart(devicePixelRatio, size) : QImage();
}

QIcon ProgramArt::Icon(int id) const {
    if (id != kIconResource) return {};
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256}) icon.addPixmap(PaintIcon(size));
    return icon;
}

qtfront::PictureText ProgramArt::Text(int id) const {
    return id == kAsciiChartResource ? AsciiChartText() : qtfront::PictureText();
}

std::u16string ProgramArt::ControlName(int dialogId, int controlId) const {
    // The boxes of the main window that no label names: what they hold.
    if (dialogId != IDD_BITWRIGHT_DIALOG) return {};
    switch (controlId) {
        case IDC_HEX:
        case IDC_OPERAND_HEX: return u"十六进制";
        case IDC_DEC:
        case IDC_OPERAND_DEC: return u"十进制";
        // In the frame named "移位" with the radio of that caption: the
        // number of places.
        case IDC_SHIFT_COUNT: return u"位数";
        default: return {};
    }
}

std::u16string ProgramArt::FrameName(int dialogId, int controlId) const {
    // The top row's frames gather one setting each, with no caption of their
    // own: the register's byte order, the width of the units it is turned
    // in, and the shift.
    if (dialogId != IDD_BITWRIGHT_DIALOG) return {};
    switch (controlId) {
        case IDC_LITTLE_ENDIAN:
        case IDC_BIG_ENDIAN: return u"字节序";
        case IDC_UNIT32:
        case IDC_UNIT16:
        case IDC_UNIT4:
        case IDC_UNIT1: return u"单位宽度";
        case IDC_SHIFT_RADIO:
        case IDC_SHIFT_COUNT:
        case IDC_SHIFT_LEFT:
        case IDC_SHIFT_RIGHT: return u"移位";
        default: return {};
    }
}

QString ProgramArt::EnglishCaptionInFull(int dialogId, int controlId) const {
    const std::u16string_view words = app::EnglishCaptionInFull(dialogId, controlId);
    return QString::fromUtf16(words.data(), static_cast<qsizetype>(words.size()));
}

void InstallProgramArt() {
    static const ProgramArt art;
    qtfront::SetResourceArt(&art);
}

}  // namespace art
