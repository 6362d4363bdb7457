// Writes the program's pictures as the files the Windows build embeds (it
// has no Qt to draw them): the backgrounds, the ASCII chart in both
// languages at one and two device pixels a pixel, and the icon as one .ico
// of the sizes Windows asks for; all drawn by the same code as the Qt
// window's. The files are kept with the sources, and `check` says whether
// they are still what the drawing code gives, comparing pixels (not the
// bytes of the PNG, which another zlib packs otherwise).
//
//   bitwright-winart write DIR    draw and write every file into DIR
//   bitwright-winart check DIR    draw and compare with the files of DIR
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <functional>
#include <vector>

#include "IcoFile.h"
#include "art/AsciiChartArt.h"
#include "art/BackgroundArt.h"
#include "art/IconArt.h"
#include "dialog/Resources.h"
#include "extras/AsciiTable.h"
#include "qt/desktop/Translation.h"

namespace {

constexpr int kIconSizes[] = {16, 20, 24, 32, 40, 48, 64, 256};

struct ArtFile {
    QString name;
    // The pictures of the file: one for a PNG, one per size for the icon.
    std::function<QList<QImage>()> draw;
};

QImage Chart(qtfront::UiLanguage language, qreal ratio) {
    qtfront::InstallTranslations(language);
    QImage image = art::PaintAsciiChart(ratio, QSize(art::kAsciiChartWidth, art::kAsciiChartHeight),
                                        kAsciiChartWindowsFootnote);
    image.setDevicePixelRatio(1);
    return image;
}

QImage Icon(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    art::PaintIconArt(p, size);
    p.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

std::vector<ArtFile> ArtFiles() {
    std::vector<ArtFile> files;
    for (std::size_t i = 0; i < kBackgroundBitmaps.size(); ++i) {
        const int id = kBackgroundBitmaps[i];
        files.push_back({QStringLiteral("background-%1.png").arg(id), [i, id] {
                             return QList<QImage>{
                                 art::PaintBackground(static_cast<int>(i), id, BitmapResourceSize(id), 1.0)};
                         }});
    }
    using qtfront::UiLanguage;
    for (const auto& entry : {std::pair{UiLanguage::Chinese, "zh"}, std::pair{UiLanguage::English, "en"}}) {
        // Named copies: a lambda may not capture a structured binding here.
        const UiLanguage language = entry.first;
        const char* const tag = entry.second;
        files.push_back({QStringLiteral("ascii-chart-%1.png").arg(QLatin1String(tag)),
                         [language] { return QList<QImage>{Chart(language, 1.0)}; }});
        files.push_back({QStringLiteral("ascii-chart-%1-2x.png").arg(QLatin1String(tag)),
                         [language] { return QList<QImage>{Chart(language, 2.0)}; }});
    }
    files.push_back({QStringLiteral("bitwright.ico"), [] {
                         QList<QImage> sizes;
                         for (int size : kIconSizes) sizes.append(Icon(size));
                         return sizes;
                     }});
    return files;
}

bool IsIcon(const QString& name) { return name.endsWith(QLatin1String(".ico")); }

bool Write(const QDir& dir, const ArtFile& file) {
    const QList<QImage> pictures = file.draw();
    const QString path = dir.filePath(file.name);
    if (IsIcon(file.name)) {
        QFile out(path);
        return out.open(QIODevice::WriteOnly) && out.write(winart::EncodeIco(pictures)) >= 0;
    }
    // The smallest PNG Qt makes: the Windows program carries every byte.
    return pictures.front().save(path, "PNG", 0);
}

QList<QImage> Read(const QDir& dir, const QString& name) {
    QFile in(dir.filePath(name));
    if (!in.open(QIODevice::ReadOnly)) return {};
    const QByteArray data = in.readAll();
    if (IsIcon(name)) return winart::DecodeIco(data);
    const QImage image = QImage::fromData(data, "PNG");
    return image.isNull() ? QList<QImage>() : QList<QImage>{image};
}

// Says what differs, on standard error; true when nothing does.
bool Same(const QString& name, const QList<QImage>& drawn, const QList<QImage>& stored) {
    const QByteArray file = name.toLocal8Bit();
    if (stored.isEmpty()) {
        std::fprintf(stderr, "%s: missing or unreadable\n", file.constData());
        return false;
    }
    if (drawn.size() != stored.size()) {
        std::fprintf(stderr, "%s: %lld pictures, drawn %lld\n", file.constData(), static_cast<long long>(stored.size()),
                     static_cast<long long>(drawn.size()));
        return false;
    }
    for (qsizetype i = 0; i < drawn.size(); ++i) {
        const QImage d = drawn[i].convertToFormat(QImage::Format_ARGB32);
        const QImage s = stored[i].convertToFormat(QImage::Format_ARGB32);
        if (d.size() != s.size()) {
            std::fprintf(stderr, "%s: %dx%d, drawn %dx%d\n", file.constData(), s.width(), s.height(), d.width(),
                         d.height());
            return false;
        }
        long long differing = 0;
        QPoint first(-1, -1);
        for (int y = 0; y < d.height(); ++y)
            for (int x = 0; x < d.width(); ++x)
                if (d.pixel(x, y) != s.pixel(x, y)) {
                    if (differing++ == 0) first = QPoint(x, y);
                }
        if (differing) {
            std::fprintf(stderr, "%s (%dx%d): %lld pixels differ from the drawing, the first at %d,%d (%08x, drawn %08x)\n",
                         file.constData(), d.width(), d.height(), differing, first.x(), first.y(),
                         s.pixel(first), d.pixel(first));
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // Drawn off the screen, the same on any machine with the same fonts.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString mode = argc == 3 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (mode != QLatin1String("write") && mode != QLatin1String("check")) {
        std::fprintf(stderr, "usage: bitwright-winart write|check DIR\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[2]));
    if (mode == QLatin1String("write") && !dir.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "bitwright-winart: cannot make %s\n", argv[2]);
        return 1;
    }
    int failed = 0;
    for (const ArtFile& file : ArtFiles()) {
        const bool ok = mode == QLatin1String("write") ? Write(dir, file) : Same(file.name, file.draw(), Read(dir, file.name));
        if (!ok) ++failed;
        if (!ok && mode == QLatin1String("write"))
            std::fprintf(stderr, "bitwright-winart: cannot write %s\n", file.name.toLocal8Bit().constData());
    }
    if (failed && mode == QLatin1String("check"))
        std::fprintf(stderr, "%d of the Windows pictures are not what the drawing code gives: run tools/winart/generate.sh\n",
                     failed);
    return failed ? 1 : 0;
}
