// The pictures and icons that dialogs name by resource number, as the
// program that owns them draws them.
#pragma once

#include <QIcon>
#include <QImage>

#include "qt/desktop/ResourceArt.h"

namespace qtfront {

// The program's pictures from now on (null: none, every lookup gives a null
// picture). The art must outlive its use.
void SetResourceArt(const ResourceArt* art);

// The bitmap resource with this number, drawn for the application's device
// pixel ratio or for the one given; a null image when there is none.
QImage BitmapResource(int id);
QImage BitmapResource(int id, qreal devicePixelRatio);
// That bitmap drawn to fill `size` logical pixels at this ratio, sharp, as
// FittedPicture places it (a scaled copy where the program cannot draw it
// at another size); a null image when there is none.
QImage BitmapResourceFitted(int id, QSize size, qreal devicePixelRatio);
// Whether that bitmap is drawn already for the application's device pixel
// ratio.
bool BitmapResourceReady(int id);
// Its top left part for that ratio, `size` logical pixels or less, drawn on
// its own (and not kept) with the pixels the whole has there; a null image
// where the program draws no part more quickly than the whole.
QImage BitmapResourcePart(int id, QSize size);
// The text of the bitmap resource with this number; empty for a picture
// without text.
PictureText BitmapResourceText(int id);
// The program's name for a control that no label names; empty when none.
std::u16string ControlName(int dialogId, int controlId);
// The program's name for the uncaptioned frame around this control; empty
// when the frame only draws lines.
std::u16string FrameName(int dialogId, int controlId);
// The full words of a caption the English window shortens; empty in the
// Chinese window, whose captions are whole.
QString CaptionInFull(int dialogId, int controlId);
// The icon resource with this number; a null icon when there is none.
QIcon IconResource(int id);

}  // namespace qtfront
