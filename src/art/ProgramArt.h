// The program's pictures as the front end asks for them: the background
// bitmaps, the ASCII chart (bitmap 154) and the icon (128), all drawn.
#pragma once

#include "qt/desktop/ResourceArt.h"

namespace art {

class ProgramArt : public qtfront::ResourceArt {
public:
    QImage Bitmap(int id, qreal devicePixelRatio) const override;
    QImage BitmapPart(int id, qreal devicePixelRatio, QSize size) const override;
    QImage BitmapFitted(int id, qreal devicePixelRatio, QSize size) const override;
    QIcon Icon(int id) const override;
    qtfront::PictureText Text(int id) const override;
    std::u16string ControlName(int dialogId, int controlId) const override;
    std::u16string FrameName(int dialogId, int controlId) const override;
    QString EnglishCaptionInFull(int dialogId, int controlId) const override;
};

// Hands the program's pictures to the front end, for the rest of the process.
void InstallProgramArt();

}  // namespace art
