// A Windows icon file (.ico) holding one picture per size: the small ones as
// 32-bit bitmaps with their mask, the 256-pixel one as PNG, as Windows's own
// icons are stored.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>

namespace winart {

// The .ico of these square pictures, any format; in the order given.
QByteArray EncodeIco(const QList<QImage>& pictures);
// Every picture of an .ico, as ARGB32 (straight alpha), in the file's order;
// empty when the file is not one this writer could have written.
QList<QImage> DecodeIco(const QByteArray& file);

}  // namespace winart
