/*
 * Encodes square pictures into a Windows .ico and reads them back. EncodeIco builds every body
 * first (PNG from 256 pixels wide, a 32-bit bitmap with mask below), so each directory entry can
 * carry its body's size and running offset, and the bodies follow in the same order. DecodeIco
 * walks those entries and returns an empty list at the first one it cannot read.
 */
#include "IcoFile.h"

#include <QBuffer>
#include <QtEndian>

namespace winart {

namespace {

constexpr int kDirectoryHeader = 6;
constexpr int kDirectoryEntry = 16;
constexpr int kBitmapHeader = 40;
// Pictures of this size and above are stored as PNG: the smaller ones stay
// bitmaps, which every reader of icons takes.
constexpr int kPngFrom = 256;

// Values are written little-endian whatever the host order; Put16 keeps only the low 16 bits.
void Put16(QByteArray& out, int value) {
    const quint16 v = qToLittleEndian(static_cast<quint16>(value));
    out.append(reinterpret_cast<const char*>(&v), 2);
}
void Put32(QByteArray& out, quint32 value) {
    const quint32 v = qToLittleEndian(value);
    out.append(reinterpret_cast<const char*>(&v), 4);
}
quint32 Get32(const QByteArray& in, qsizetype at) { return qFromLittleEndian<quint32>(in.constData() + at); }
quint16 Get16(const QByteArray& in, qsizetype at) { return qFromLittleEndian<quint16>(in.constData() + at); }

// Mask rows are padded to whole 32-bit words: width 20 gives (20+31)/32*4 = 4 bytes, width 48
// gives 8.
int MaskStride(int width) { return ((width + 31) / 32) * 4; }

QByteArray Bitmap(const QImage& picture) {
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    const int w = image.width();
    const int h = image.height();
    QByteArray out;
    // The header counts the colour rows and the mask's: twice the height.
    Put32(out, kBitmapHeader);
    Put32(out, static_cast<quint32>(w));
    Put32(out, static_cast<quint32>(2 * h));
    Put16(out, 1);
    Put16(out, 32);
    Put32(out, 0);  // BI_RGB
    // Image size is the colour bytes plus the mask rows, so 16x16 gives 16*16*4 + 4*16 = 1088.
    Put32(out, static_cast<quint32>(w * h * 4 + MaskStride(w) * h));
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, 0);
    // Bottom-up rows of BGRA, then the mask: set where fully transparent,
    // for the readers that ignore alpha.
    for (int y = h - 1; y >= 0; --y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        // QRgb holds 0xAARRGGBB, so writing it little-endian yields the bytes B, G, R, A.
        for (int x = 0; x < w; ++x) Put32(out, row[x]);
    }
    for (int y = h - 1; y >= 0; --y) {
        QByteArray mask(MaskStride(w), '\0');
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x)
            if (qAlpha(row[x]) == 0) mask[x / 8] = static_cast<char>(mask[x / 8] | (0x80 >> (x % 8)));
        out.append(mask);
    }
    return out;
}

QByteArray Png(const QImage& picture) {
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    picture.convertToFormat(QImage::Format_ARGB32).save(&buffer, "PNG", 0);
    return out;
}

QImage FromBitmap(const QByteArray& data) {
    // Only a 40-byte header at 32 bits a pixel is taken; its height counts the mask rows too,
    // hence the halving.
    if (data.size() < kBitmapHeader || Get32(data, 0) != kBitmapHeader || Get16(data, 14) != 32) return {};
    const int w = static_cast<int>(Get32(data, 4));
    const int h = static_cast<int>(Get32(data, 8)) / 2;
    // Only the colour rows must be present; the mask is never read, since alpha already carries
    // it.
    if (w <= 0 || h <= 0 || data.size() < kBitmapHeader + qsizetype(w) * h * 4) return {};
    QImage image(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y) {
        // Stored rows run bottom-up, so the first one fills the image's last line.
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(h - 1 - y));
        for (int x = 0; x < w; ++x) row[x] = Get32(data, kBitmapHeader + (qsizetype(y) * w + x) * 4);
    }
    return image;
}

}  // namespace

QByteArray EncodeIco(const QList<QImage>& pictures) {
    QList<QByteArray> bodies;
    for (const QImage& p : pictures) bodies.append(p.width() >= kPngFrom ? Png(p) : Bitmap(p));
    QByteArray out;
    Put16(out, 0);
    Put16(out, 1);  // an icon, not a cursor
    Put16(out, static_cast<int>(pictures.size()));
    // The first body starts right after the directory: for 8 pictures, 6 + 16*8 = 134 bytes.
    quint32 offset = static_cast<quint32>(kDirectoryHeader + kDirectoryEntry * pictures.size());
    for (qsizetype i = 0; i < pictures.size(); ++i) {
        const QImage& p = pictures[i];
        // 256 is written as 0: the field is one byte.
        out.append(static_cast<char>(p.width() >= 256 ? 0 : p.width()));
        out.append(static_cast<char>(p.height() >= 256 ? 0 : p.height()));
        out.append('\0');  // no palette
        out.append('\0');
        Put16(out, 1);   // planes
        Put16(out, 32);  // bits a pixel
        Put32(out, static_cast<quint32>(bodies[i].size()));
        Put32(out, offset);
        offset += static_cast<quint32>(bodies[i].size());
    }
    for (const QByteArray& body : bodies) out.append(body);
    return out;
}

QList<QImage> DecodeIco(const QByteArray& file) {
    // Needs the reserved word 0 and type 1, the two values EncodeIco writes.
    if (file.size() < kDirectoryHeader || Get16(file, 0) != 0 || Get16(file, 2) != 1) return {};
    const int count = Get16(file, 4);
    if (file.size() < kDirectoryHeader + qsizetype(kDirectoryEntry) * count) return {};
    QList<QImage> pictures;
    for (int i = 0; i < count; ++i) {
        const qsizetype entry = kDirectoryHeader + qsizetype(kDirectoryEntry) * i;
        const quint32 size = Get32(file, entry + 8);
        const quint32 offset = Get32(file, entry + 12);
        // A body reaching past the end of the file rejects the whole file.
        if (qsizetype(offset) + size > file.size()) return {};
        const QByteArray body = file.mid(offset, size);
        // PNG bodies are recognised by their signature, not by any entry field.
        QImage image = body.startsWith("\x89PNG") ? QImage::fromData(body, "PNG") : FromBitmap(body);
        if (image.isNull()) return {};
        pictures.append(image.convertToFormat(QImage::Format_ARGB32));
    }
    return pictures;
}

}  // namespace winart
