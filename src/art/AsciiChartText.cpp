#include "art/AsciiChartText.h"

#include "extras/AsciiTable.h"
#include "qt/accessible/AccessibleText.h"
#include "art/AsciiChartArt.h"

namespace art {

namespace {

QString Binary4(int value) { return QString::number(value, 2).rightJustified(4, QLatin1Char('0')); }

// One code as its column in the chart shows it: the decimal value, then for a
// control code its Ctrl key, mnemonic, escape and explanation, for another
// code its character.
QString Entry(const AsciiEntry& e) {
    QStringList parts{QString::number(e.code)};
    if (e.code < 32) {
        for (const std::u16string* part : {&e.ctrl, &e.mnemonic, &e.escape, &e.explanation})
            if (!part->empty()) parts << QString::fromStdU16String(*part);
    } else if (!e.mnemonic.empty()) {
        parts << QString::fromStdU16String(e.mnemonic);
    } else if (e.code == 32) {
        // A blank says nothing when read out.
        parts << qtfront::AccessibleText(std::u16string(u"空格"));
    } else {
        parts << QString::fromStdU16String(e.glyph);
    }
    return parts.join(QLatin1Char(' '));
}

}  // namespace

qtfront::PictureText AsciiChartText() {
    qtfront::PictureText text;
    text.title = qtfront::AccessibleText(std::u16string(kAsciiChartTitle));
    const QString separator = qtfront::AccessibleText(std::u16string(u"；"));
    QStringList heading{qtfront::AccessibleText(std::u16string(u"低四位"))};
    for (int group = 0; group < 8; ++group)
        heading << qtfront::AccessibleText(std::u16string(u"高四位")) + QLatin1Char(' ') + Binary4(group);
    text.lines << heading.join(separator);
    text.lineRects << AsciiChartLineRect(-1);
    for (int row = 0; row < 16; ++row) {
        QStringList line{Binary4(row) + QLatin1Char(' ') + QString::number(row, 16).toUpper()};
        for (int group = 0; group < 8; ++group)
            line << Entry(AsciiTable()[static_cast<std::size_t>(group * 16 + row)]);
        text.lines << line.join(separator);
        text.lineRects << AsciiChartLineRect(row);
    }
    text.lines << qtfront::AccessibleText(std::u16string(kAsciiChartFootnote));
    text.lineRects << AsciiChartLineRect(16);
    text.size = QSize(kAsciiChartWidth, kAsciiChartHeight);
    return text;
}

}  // namespace art
