/*
 * Puts the installed ResourceArt behind plain functions: with none set, each gives an empty
 * result. Bitmaps are cached by id and device pixel ratio, fitted bitmaps also by size, icons by
 * id; SetResourceArt clears all three caches, so no cached picture outlives the art it came from.
 * Parts, texts and names are asked of the art each time.
 */
#include "qt/desktop/Artwork.h"

#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QPair>
#include <map>
#include <tuple>

#include "qt/desktop/ResourceArt.h"
#include "qt/desktop/Translation.h"

namespace qtfront {

namespace {

const ResourceArt* g_art = nullptr;

// Painting a picture takes milliseconds, and every window that shows one
// asks for it again.
QHash<QPair<int, qreal>, QImage>& BitmapCache() {
    static QHash<QPair<int, qreal>, QImage> cache;
    return cache;
}

// Pictures drawn at the size of their controls, by number, ratio and size.
std::map<std::tuple<int, qreal, int, int>, QImage>& FittedCache() {
    static std::map<std::tuple<int, qreal, int, int>, QImage> cache;
    return cache;
}

QHash<int, QIcon>& IconCache() {
    static QHash<int, QIcon> cache;
    return cache;
}

}  // namespace

void SetResourceArt(const ResourceArt* art) {
    if (art == g_art) return;
    g_art = art;
    BitmapCache().clear();
    FittedCache().clear();
    IconCache().clear();
}

// Without an application object the ratio is 1.0.
QImage BitmapResource(int id) { return BitmapResource(id, qApp ? qApp->devicePixelRatio() : 1.0); }

QImage BitmapResource(int id, qreal devicePixelRatio) {
    if (!g_art) return {};
    const QPair<int, qreal> key(id, devicePixelRatio);
    auto& cache = BitmapCache();
    if (auto it = cache.constFind(key); it != cache.constEnd()) return *it;
    const QImage image = g_art->Bitmap(id, devicePixelRatio);
    // A null image is not cached, so a missing picture is asked for again on every call.
    if (!image.isNull()) cache.insert(key, image);
    return image;
}

QImage BitmapResourceFitted(int id, QSize size, qreal devicePixelRatio) {
    if (!g_art || size.isEmpty()) return {};
    const auto key = std::make_tuple(id, devicePixelRatio, size.width(), size.height());
    auto& cache = FittedCache();
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    QImage image = g_art->BitmapFitted(id, devicePixelRatio, size);
    // When the art has no fitted picture, the whole one is drawn smoothly into a transparent image
    // of size times ratio pixels, placed by FittedPicture: size 40 by 20 at ratio 2 gives 80 by 40
    // pixels, whose ratio makes it report 40 by 20 again.
    if (image.isNull()) {
        const QImage whole = BitmapResource(id, devicePixelRatio);
        if (whole.isNull()) return {};
        image = QImage(size * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(FittedPicture(whole.deviceIndependentSize(), image.size()), whole);
        p.end();
        image.setDevicePixelRatio(devicePixelRatio);
    }
    cache.emplace(key, image);
    return image;
}

bool BitmapResourceReady(int id) {
    // Loads nothing: true only once BitmapResource has found the picture at the application's
    // ratio.
    return BitmapCache().contains(QPair<int, qreal>(id, qApp ? qApp->devicePixelRatio() : 1.0));
}

QImage BitmapResourcePart(int id, QSize size) {
    return g_art ? g_art->BitmapPart(id, qApp ? qApp->devicePixelRatio() : 1.0, size) : QImage();
}

PictureText BitmapResourceText(int id) { return g_art ? g_art->Text(id) : PictureText(); }

std::u16string ControlName(int dialogId, int controlId) {
    return g_art ? g_art->ControlName(dialogId, controlId) : std::u16string();
}

std::u16string FrameName(int dialogId, int controlId) {
    return g_art ? g_art->FrameName(dialogId, controlId) : std::u16string();
}

QString CaptionInFull(int dialogId, int controlId) {
    // Full captions exist only while English is the current language.
    if (!g_art || CurrentLanguage() != UiLanguage::English) return {};
    return g_art->EnglishCaptionInFull(dialogId, controlId);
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
