// The program's pictures in a native window: the dialog's background
// picture under the controls (repeated mirrored beyond its size, as the Qt
// window shows it), the labels and frames it shows through, the picture and
// icon statics scaled to their controls, and the window's icons. All sized
// from the window's DPI and the controls' rectangles as they are when
// painted.
#pragma once

#include <map>

#include "win32/Handles.h"
#include "win32/ResourceImage.h"

struct HDC__;
struct HICON__;
struct tagDRAWITEMSTRUCT;
typedef HDC__* HDC;
typedef HICON__* HICON;

namespace win32 {

// Whether the pictures with words (the chart's headings) are the English
// ones: they speak the window's language.
bool PicturesInEnglish();

// The program's icon at `size` pixels, from the sizes in the executable;
// the caller destroys it.
HICON LoadProgramIcon(int size);

// The chart (or other picture) resource `resource` as shown in a control of
// `width` x `height` device pixels: scaled to fit, centred, its paper around
// it, from its two-pixel version where that is sharper. Empty when the
// program has no such picture.
Pixels PictureForControl(int resource, int width, int height);

class NativePictures {
public:
    explicit NativePictures(HWND window);
    ~NativePictures();
    NativePictures(const NativePictures&) = delete;
    NativePictures& operator=(const NativePictures&) = delete;

    // Takes the dialog's icon and background picture (0 for none): the
    // window's big and small icons, and a repaint when the picture changed.
    void Mirror(int icon, int background);
    // Paints the background picture over `hdc` (the window's, or one a
    // control lent it to paint its parent's background): false when there
    // is no picture and the system's colour stays.
    bool PaintBackground(HDC hdc);
    // The brush a label, frame or button the picture shows through fills
    // with, lined up with the window's; null without a picture.
    HBRUSH SeeThrough(HDC hdc, HWND control);
    // An owner-drawn picture or icon static; false when it is none.
    bool DrawItem(const tagDRAWITEMSTRUCT& item, bool icon, int resource);

private:
    HBRUSH BackgroundBrush();

    HWND m_window;
    int m_background = 0;
    unsigned m_backgroundDpi = 0;
    int m_tileWidth = 0;  // how much of the mirrored picture the brush holds
    int m_tileHeight = 0;
    HBRUSH m_backgroundBrush = nullptr;
    int m_icon = 0;
    unsigned m_iconDpi = 0;
    HICON m_bigIcon = nullptr;
    HICON m_smallIcon = nullptr;
    // What each picture control shows, at the size it was last drawn.
    struct Shown {
        int width = 0;
        int height = 0;
        bool english = false;
        void* bitmap = nullptr;
    };
    std::map<HWND, Shown> m_shown;
};

}  // namespace win32
