// Writes the program's icon as the files a desktop installs: bitmaps at the
// usual sizes and a scalable one, all drawn by the same code as the window's
// icon.  Usage: bitwright-icons OUTDIR  (writes OUTDIR/hicolor/...)
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>
#include <cstdio>

#include "art/IconArt.h"

namespace {

constexpr int kSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};
constexpr int kScalableSize = 64;

bool WriteBitmap(const QDir& root, int size) {
    const QString dir = QStringLiteral("hicolor/%1x%1/apps").arg(size);
    if (!root.mkpath(dir)) return false;
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    art::PaintIconArt(p, size);
    p.end();
    return image.save(root.filePath(dir + QStringLiteral("/bitwright.png")));
}

bool WriteScalable(const QDir& root) {
    const QString dir = QStringLiteral("hicolor/scalable/apps");
    if (!root.mkpath(dir)) return false;
    QSvgGenerator svg;
    svg.setFileName(root.filePath(dir + QStringLiteral("/bitwright.svg")));
    svg.setSize(QSize(kScalableSize, kScalableSize));
    svg.setViewBox(QRect(0, 0, kScalableSize, kScalableSize));
    svg.setTitle(QStringLiteral("Bitwright"));
    QPainter p;
    if (!p.begin(&svg)) return false;
    art::PaintIconArt(p, kScalableSize);
    return p.end();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: bitwright-icons OUTDIR\n");
        return 2;
    }
    const QDir root(QString::fromLocal8Bit(argv[1]));
    for (int size : kSizes) {
        if (!WriteBitmap(root, size)) {
            std::fprintf(stderr, "bitwright-icons: cannot write the %dx%d icon\n", size, size);
            return 1;
        }
    }
    if (!WriteScalable(root)) {
        std::fprintf(stderr, "bitwright-icons: cannot write the scalable icon\n");
        return 1;
    }
    return 0;
}
