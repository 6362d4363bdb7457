// The pictures and icons that dialogs name by resource number, as the
// program that owns them draws them.
#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>

#include "qt/ResourceArt.h"

namespace qtfront {

// The program's pictures from now on (null: none, every lookup gives a null
// picture). The art must outlive its use.
void SetResourceArt(const ResourceArt* art);

// The bitmap resource with this number, drawn for the application's device
// pixel ratio or for the one given; a null image when there is none.
QImage BitmapResource(int id);
QImage BitmapResource(int id, qreal devicePixelRatio);
// Starts drawing that bitmap for the application's device pixel ratio on a
// thread of its own, where the art allows it, for a window that will show it
// soon; BitmapResource then waits for it. Nothing when it is drawn already.
void PrepareBitmapResource(int id);
// Whether that bitmap is drawn for the application's device pixel ratio
// (not still being drawn, nor to be drawn when asked for).
bool BitmapResourceReady(int id);
// Its top left part, `size` logical pixels or less, as the whole has it:
// cut from the whole when that is ready, else drawn on its own.
QImage BitmapResourcePart(int id, QSize size);
// That bitmap as a pixmap for the application's device pixel ratio; a null
// pixmap when there is none.
QPixmap BitmapResourcePixmap(int id);
// The text of the bitmap resource with this number; empty for a picture
// without text.
PictureText BitmapResourceText(int id);
// The program's name for a control that no label names; empty when none.
std::u16string ControlName(int dialogId, int controlId);
// The icon resource with this number; a null icon when there is none.
QIcon IconResource(int id);

}  // namespace qtfront
