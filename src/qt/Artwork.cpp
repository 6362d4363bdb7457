#include "qt/Artwork.h"

#include <QGuiApplication>
#include <QHash>
#include <QPair>
#include <chrono>
#include <future>
#include <optional>
#include <system_error>

#include "qt/ResourceArt.h"

namespace qtfront {

namespace {

const ResourceArt* g_art = nullptr;

// Painting a picture takes milliseconds, and every window that shows one
// asks for it again.
QHash<QPair<int, qreal>, QImage>& BitmapCache() {
    static QHash<QPair<int, qreal>, QImage> cache;
    return cache;
}

// A bitmap drawn on a thread of its own: as the program gave it, and in the
// format the screen's pixmaps use, which the window would otherwise convert
// it to while it opens.
struct Drawn {
    QImage resource;
    QImage screen;
};

// Bitmaps being drawn, by the same key.
QHash<QPair<int, qreal>, std::shared_future<Drawn>>& PendingBitmaps() {
    static QHash<QPair<int, qreal>, std::shared_future<Drawn>> pending;
    return pending;
}

// What was drawn for this key, kept as the resource; nothing when nothing
// is being drawn for it.
std::optional<Drawn> TakeDrawn(const QPair<int, qreal>& key) {
    auto& pending = PendingBitmaps();
    const auto drawing = pending.constFind(key);
    if (drawing == pending.constEnd()) return std::nullopt;
    Drawn drawn = drawing->get();
    pending.remove(key);
    if (!drawn.resource.isNull()) BitmapCache().insert(key, drawn.resource);
    return drawn;
}

QHash<int, QIcon>& IconCache() {
    static QHash<int, QIcon> cache;
    return cache;
}

}  // namespace

void SetResourceArt(const ResourceArt* art) {
    if (art == g_art) return;
    // Drawing still under way uses the old art.
    for (const auto& drawing : PendingBitmaps()) drawing.wait();
    PendingBitmaps().clear();
    g_art = art;
    BitmapCache().clear();
    IconCache().clear();
}

QImage BitmapResource(int id) { return BitmapResource(id, qApp ? qApp->devicePixelRatio() : 1.0); }

QImage BitmapResource(int id, qreal devicePixelRatio) {
    if (!g_art) return {};
    const QPair<int, qreal> key(id, devicePixelRatio);
    auto& cache = BitmapCache();
    if (auto it = cache.constFind(key); it != cache.constEnd()) return *it;
    if (const auto drawn = TakeDrawn(key)) return drawn->resource;
    const QImage image = g_art->Bitmap(id, devicePixelRatio);
    if (!image.isNull()) cache.insert(key, image);
    return image;
}

bool BitmapResourceReady(int id) {
    const QPair<int, qreal> key(id, qApp ? qApp->devicePixelRatio() : 1.0);
    if (BitmapCache().contains(key)) return true;
    const auto drawing = PendingBitmaps().constFind(key);
    return drawing != PendingBitmaps().constEnd() &&
           drawing->wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

QImage BitmapResourcePart(int id, QSize size) {
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    if (!g_art) return {};
    if (BitmapResourceReady(id)) {
        const QImage whole = BitmapResource(id, ratio);
        return whole.copy(whole.rect() & QRect(0, 0, qRound(size.width() * ratio), qRound(size.height() * ratio)));
    }
    return g_art->BitmapPart(id, ratio, size);
}

QPixmap BitmapResourcePixmap(int id) {
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    if (const auto drawn = TakeDrawn(QPair<int, qreal>(id, ratio)); drawn && !drawn->screen.isNull())
        return QPixmap::fromImage(drawn->screen);
    const QImage image = BitmapResource(id, ratio);
    return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
}

void PrepareBitmapResource(int id) {
    if (!g_art || !g_art->DrawsOnAnyThread()) return;
    const QPair<int, qreal> key(id, qApp ? qApp->devicePixelRatio() : 1.0);
    if (BitmapCache().contains(key) || PendingBitmaps().contains(key)) return;
    const ResourceArt* art = g_art;
    try {
        PendingBitmaps().insert(key, std::async(std::launch::async, [art, key] {
                                         Drawn drawn{art->Bitmap(key.first, key.second), {}};
                                         // Opaque pictures: 32 bits a pixel, as on most screens.
                                         if (!drawn.resource.isNull() && !drawn.resource.hasAlphaChannel())
                                             drawn.screen = drawn.resource.convertToFormat(QImage::Format_RGB32);
                                         return drawn;
                                     }).share());
    } catch (const std::system_error&) {
        // No thread to be had: it is drawn when it is needed, as without.
    }
}

PictureText BitmapResourceText(int id) { return g_art ? g_art->Text(id) : PictureText(); }

std::u16string ControlName(int dialogId, int controlId) {
    return g_art ? g_art->ControlName(dialogId, controlId) : std::u16string();
}

QIcon IconResource(int id) {
    if (!g_art) return {};
    auto& cache = IconCache();
    if (auto it = cache.constFind(id); it != cache.constEnd()) return *it;
    const QIcon icon = g_art->Icon(id);
    if (!icon.isNull()) cache.insert(id, icon);
    return icon;
}

}  // namespace qtfront
