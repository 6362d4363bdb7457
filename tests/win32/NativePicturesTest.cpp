// The program's pictures in the real native window, read back from the
// window: the background under the controls and beyond its own size, the
// ASCII chart scaled into its control, the icons of the windows and of the
// executable, and the executable's version.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "dialog/CBitwrightDlg.h"
#include "dialog/Resource.h"
#include "dialog/Resources.h"
#include "win32/NativeTranslation.h"
#include "extras/BitwrightAscii.h"
#include "extras/CAboutDlg.h"
#include "platform/RecordingDesktop.h"
#include "win32/NativePictures.h"
#include "win32/NativeWindow.h"
#include "win32/ResourceImage.h"
#include "win32/SystemHeaders.h"
#include "win32/resources/ArtResources.h"
#include "WindowFixture.h"

namespace {

using win32::Pixels;

// Drains the thread's queue, translating and dispatching each message, and returns as soon as it
// is empty without waiting.
void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

// Polls until `done` holds, handling the window's messages meanwhile; the
// limit is generous: the screen follows the window's painting when Wine
// flushes it to the X server.
template <class Condition>
bool WaitFor(Condition done) {
    // Up to 400 rounds, each waiting at most 50 ms for new input, so about 20 seconds in all; it
    // returns true as soon as the condition holds.
    for (int i = 0; i < 400; ++i) {
        Pump();
        if (done()) return true;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    }
    return false;
}

// A rectangle of `window`'s client area as it shows it, read from its
// device context: what the system puts on the screen for it.
Pixels Capture(HWND window, RECT r) {
    const POINT origin{r.left, r.top};
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    BITMAPINFO info{};
    // A 32-bit DIB with negative height is top-down, so pixel (x, y) sits at index y * width + x,
    // and the low byte of each value is blue.
    info.bmiHeader = {sizeof info.bmiHeader, width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HDC shown = GetDC(window);
    HDC memory = CreateCompatibleDC(shown);
    HBITMAP bitmap = CreateDIBSection(shown, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    // Copies from the window's DC at the rectangle's origin. GdiFlush makes the copy finish before
    // the bits are read, and the bits are copied into the Pixels before the bitmap is deleted.
    BitBlt(memory, 0, 0, width, height, shown, origin.x, origin.y, SRCCOPY);
    GdiFlush();
    Pixels out{width, height, std::vector<uint32_t>(static_cast<const uint32_t*>(bits),
                                                     static_cast<const uint32_t*>(bits) + width * height)};
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(window, shown);
    return out;
}

// Keeps what the screen showed in the working folder (the build's), to be
// looked at.
void Keep(const Pixels& picture, const std::string& name) {
    // An empty picture writes nothing.
    if (picture.Empty()) return;
    BITMAPFILEHEADER file{};
    BITMAPINFOHEADER info{sizeof info, picture.width, -picture.height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    const DWORD bytes = static_cast<DWORD>(picture.data.size() * 4);
    file.bfType = 0x4D42;
    // The pixels follow the two headers directly, as the same top-down 32-bit rows that Capture
    // reads. A file that cannot be opened is skipped without a message.
    file.bfOffBits = sizeof file + sizeof info;
    file.bfSize = file.bfOffBits + bytes;
    if (FILE* out = std::fopen(name.c_str(), "wb")) {
        std::fwrite(&file, sizeof file, 1, out);
        std::fwrite(&info, sizeof info, 1, out);
        std::fwrite(picture.data.data(), 1, bytes, out);
        std::fclose(out);
    }
}

// Keeps the three colour bytes, so the fourth byte of a 32-bit pixel never counts in a comparison.
uint32_t Rgb(uint32_t pixel) { return pixel & 0xFFFFFF; }

// Byte c of the pixel; 0 is the lowest.
int Channel(uint32_t pixel, int c) { return static_cast<int>((pixel >> (8 * c)) & 0xFF); }

// Where a point of the window falls in a picture repeated mirrored.
int Mirrored(int at, int size) {
    // The picture repeats every 2 * size, forwards and then backwards. For size 100: 99 maps to
    // 99, 100 to 99, 199 to 0, and 230 to 30.
    const int in = at % (2 * size);
    return in < size ? in : 2 * size - 1 - in;
}

RECT ClientRect(HWND window) {
    RECT r{};
    GetClientRect(window, &r);
    return r;
}

// The chart as the test expects it in a control of `width` x `height`:
// fitted and centred, each pixel the average of the picture's pixels under
// it, each counted by how much of it lies under; the paper around.
Pixels ExpectedChart(const Pixels& chart, int width, int height) {
    // The smaller ratio fits the whole chart. For a 200 x 100 chart in a 120 x 100 control, the
    // scale is 0.6, the shown chart is 120 x 60, and it sits 20 pixels down.
    const double scale = std::min(static_cast<double>(width) / chart.width, static_cast<double>(height) / chart.height);
    const int shownWidth = static_cast<int>(chart.width * scale + 0.5);
    const int shownHeight = static_cast<int>(chart.height * scale + 0.5);
    const int left = (width - shownWidth) / 2;
    const int top = (height - shownHeight) / 2;
    // The length by which source pixel [pixel, pixel + 1) overlaps [from, to), or 0 if they don't
    // overlap.
    auto share = [](int pixel, double from, double to) {
        return std::max(0.0, std::min<double>(pixel + 1, to) - std::max<double>(pixel, from));
    };
    // Around the chart, each pixel is the chart's top left pixel, which stands for its paper.
    Pixels out{width, height, std::vector<uint32_t>(static_cast<std::size_t>(width) * height, chart.At(0, 0))};
    const double step = 1 / scale;
    for (int y = 0; y < shownHeight; ++y)
        for (int x = 0; x < shownWidth; ++x) {
            double sum[3] = {0, 0, 0};
            double total = 0;
            // Output pixel x covers source span [x * step, (x + 1) * step). With step 1.667,
            // output 0 takes source pixel 0 with weight 1 and source pixel 1 with weight 0.667.
            // The loop bounds include every source pixel the span touches, clamped to the chart.
            for (int sy = static_cast<int>(y * step); sy < std::min(chart.height, static_cast<int>((y + 1) * step) + 1); ++sy)
                for (int sx = static_cast<int>(x * step); sx < std::min(chart.width, static_cast<int>((x + 1) * step) + 1); ++sx) {
                    const double w = share(sx, x * step, (x + 1) * step) * share(sy, y * step, (y + 1) * step);
                    for (int c = 0; c < 3; ++c) sum[c] += w * Channel(chart.At(sx, sy), c);
                    total += w;
                }
            uint32_t p = 0;
            // The weighted mean of each channel is rounded and packed back into its byte, leaving
            // the top byte zero.
            for (int c = 0; c < 3; ++c) p |= static_cast<uint32_t>(sum[c] / total + 0.5) << (8 * c);
            out.data[static_cast<std::size_t>(top + y) * width + left + x] = p;
        }
    return out;
}

struct Difference {
    double mean = 0;         // per channel, over all pixels
    double farShare = 0;     // share of pixels off by more than 48 in a channel
};

Difference Compare(const Pixels& a, const Pixels& b) {
    Difference d;
    // Pictures of different sizes count as the worst result: a mean of 255 and every pixel far
    // off.
    if (a.width != b.width || a.height != b.height) return {255, 1};
    long long total = 0;
    long long farOff = 0;
    for (std::size_t i = 0; i < a.data.size(); ++i) {
        int worst = 0;
        for (int c = 0; c < 3; ++c) {
            const int diff = std::abs(Channel(a.data[i], c) - Channel(b.data[i], c));
            total += diff;
            worst = std::max(worst, diff);
        }
        // A pixel is far off when any one of its channels differs by more than 48.
        if (worst > 48) ++farOff;
    }
    d.mean = static_cast<double>(total) / (3.0 * static_cast<double>(a.data.size()));
    d.farShare = static_cast<double>(farOff) / static_cast<double>(a.data.size());
    return d;
}

// Painted whole before a test reads its pixels.
template <class Dialog>
class PictureWindow : public WindowFixture<Dialog, platform::RecordingDesktop> {
protected:
    void SetUp() override {
        WindowFixture<Dialog, platform::RecordingDesktop>::SetUp();
        // If the fixture's setup failed fatally, there may be no window to paint.
        if (this->HasFatalFailure()) return;
        // UpdateWindow paints any invalid area at once, and the pump handles what painting posts.
        UpdateWindow(this->hwnd);
        Pump();
    }
};

using MainWindowPictures = PictureWindow<CBitwrightDlg>;
using ChartWindowPictures = PictureWindow<BitwrightAscii>;
using AboutWindowPictures = PictureWindow<CAboutDlg>;

TEST_F(MainWindowPictures, EveryBackgroundIsOnTheScreenAroundTheControlsAndMirroredBeyondItsSize) {
    // Made larger than the largest picture, as a larger font makes it.
    const platform::Rect r = dialog.GetWindowRect();
    // The model's size is changed, then Touch and Sync carry it into the native window.
    dialog.MoveWindow(r.left, r.top, 820, 640, FALSE);
    dialog.Touch();
    window->Sync();
    // Wholly on the screen: a part off it has no pixels to read.
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    Pump();
    const RECT client = ClientRect(hwnd);
    // At 96 DPI the model's pixels are the window's pixels, so the 820 is unscaled.
    ASSERT_EQ(client.right, 820);
    ASSERT_EQ(GetDpiForWindow(hwnd), 96u);
    // The window's own points, away from every control.
    std::vector<POINT> points;
    // Every 9th pixel, starting at 1, where the window itself and no visible child is under the
    // point.
    for (int y = 1; y < client.bottom; y += 9)
        for (int x = 1; x < client.right; x += 9)
            if (ChildWindowFromPointEx(hwnd, POINT{x, y}, CWP_SKIPINVISIBLE) == hwnd) points.push_back({x, y});
    ASSERT_GT(points.size(), 200u);

    for (int id : kBackgroundBitmaps) {
        SCOPED_TRACE(id);
        dialog.SetBackgroundImage(id);
        dialog.Touch();
        window->Sync();
        const Pixels picture = win32::LoadPngResource(id);
        // The decoded PNG must have the size the resource table gives for the same ID.
        ASSERT_EQ(picture.width, BitmapResourceSize(id).width);
        ASSERT_EQ(picture.height, BitmapResourceSize(id).height);
        // At least one sampled point must lie beyond the picture's width or height, so that the
        // mirrored repeat is really tested.
        const bool beyond = std::any_of(points.begin(), points.end(), [&](POINT p) {
            return p.x >= picture.width || p.y >= picture.height;
        });
        EXPECT_TRUE(beyond) << "no point of the window beyond the picture";
        std::size_t wrong = 0;
        POINT first{};
        const bool shown = WaitFor([&] {
            const Pixels screen = Capture(hwnd, client);
            wrong = 0;
            for (POINT p : points) {
                const uint32_t want = Rgb(picture.At(Mirrored(p.x, picture.width), Mirrored(p.y, picture.height)));
                // `wrong++ == 0` holds only for the first mismatch, whose point is kept for the
                // message.
                if (Rgb(screen.At(p.x, p.y)) != want && wrong++ == 0) first = p;
            }
            return wrong == 0;
        });
        EXPECT_TRUE(shown) << wrong << " of " << points.size() << " points differ, the first at " << first.x << ","
                           << first.y;
        // Only the first background's picture is kept.
        if (id == kBackgroundBitmaps.front()) Keep(Capture(hwnd, client), "native-background.bmp");
    }
}

TEST_F(MainWindowPictures, LabelsShowThePictureAroundTheirText) {
    const int id = dialog.BackgroundImage();
    ASSERT_NE(id, 0);
    const Pixels picture = win32::LoadPngResource(id);
    ASSERT_FALSE(picture.Empty());
    // The bottom right corner of each label the picture shows through:
    // its captions are left or centred, and one line shorter than the box.
    struct Corner {
        int control;
        POINT at;
    };
    std::vector<Corner> corners;
    // Only visible static controls with a positive ID, whose background is the picture, are taken.
    // The inner bottom right pixel of each is turned into client coordinates.
    for (const auto& control : dialog.Controls()) {
        if (control->Kind() != platform::ControlKind::Static) continue;
        if (dialog.ControlBackground(control->GetDlgCtrlID()) != platform::CDialogEx::kPictureBackground) continue;
        HWND label = window->ControlWindow(control->GetDlgCtrlID());
        if (!label || !IsWindowVisible(label) || control->GetDlgCtrlID() <= 0) continue;
        RECT r{};
        GetWindowRect(label, &r);
        MapWindowPoints(nullptr, hwnd, reinterpret_cast<POINT*>(&r), 2);
        corners.push_back({control->GetDlgCtrlID(), POINT{r.right - 1, r.bottom - 1}});
    }
    ASSERT_FALSE(corners.empty());
    const RECT client = ClientRect(hwnd);
    int wrong = 0;
    const bool shown = WaitFor([&] {
        const Pixels screen = Capture(hwnd, client);
        wrong = 0;
        // Each corner pixel must equal the mirrored picture at the same point; `wrong` counts the
        // labels that differ.
        for (const Corner& c : corners)
            if (Rgb(screen.At(c.at.x, c.at.y)) !=
                Rgb(picture.At(Mirrored(c.at.x, picture.width), Mirrored(c.at.y, picture.height))))
                ++wrong;
        return wrong == 0;
    });
    EXPECT_TRUE(shown) << wrong << " of " << corners.size() << " labels hide the picture";
}

TEST_F(ChartWindowPictures, TheChartFillsItsControlAtItsSizeAndSmaller) {
    HWND chart = GetDlgItem(hwnd, IDC_ASCII_PICTURE);
    ASSERT_NE(chart, nullptr);
    struct Case {
        bool english;
        int chartResource;
        double size;  // of the control, against the picture's
    };
    // Each language at the picture's own size, then one smaller size for each.
    const Case cases[] = {{false, BW_CHART_ZH, 1.0}, {true, BW_CHART_EN, 1.0}, {false, BW_CHART_ZH, 0.6},
                          {true, BW_CHART_EN, 0.4}};
    std::vector<Pixels> shownAtFullSize;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.english ? "English" : "Chinese") << " at " << c.size);
        // The language chooses which chart the control shows; the case names the resource that is
        // expected.
        win32::SetUiLanguage(c.english ? win32::UiLanguage::English : win32::UiLanguage::Chinese);
        const Pixels resource = win32::LoadPngResource(c.chartResource);
        ASSERT_FALSE(resource.Empty());
        const int width = static_cast<int>(resource.width * c.size + 0.5);
        const int height = static_cast<int>(resource.height * c.size + 0.5);
        SetWindowPos(chart, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
        // Invalidating the whole window with erase makes the resized control be painted afresh.
        InvalidateRect(hwnd, nullptr, TRUE);
        const Pixels expected = ExpectedChart(resource, width, height);
        RECT r{};
        GetWindowRect(chart, &r);
        // The control's screen rectangle in the window's client coordinates, where Capture reads.
        MapWindowPoints(nullptr, hwnd, reinterpret_cast<POINT*>(&r), 2);
        Difference d;
        Pixels screen;
        const bool shown = WaitFor([&] {
            screen = Capture(hwnd, r);
            d = Compare(screen, expected);
            // At the picture's own size, pixel for pixel; smaller, as the
            // average of what each pixel covers, up to the filter's shades.
            return c.size == 1.0 ? d.farShare == 0 && d.mean < 0.01 : d.mean < 0.5 && d.farShare < 0.001;
        });
        EXPECT_TRUE(shown) << "mean difference " << d.mean << ", far off " << d.farShare * 100 << "%";
        // For example, native-chart-zh-60.bmp for the Chinese chart at 0.6.
        Keep(screen, std::string("native-chart-") + (c.english ? "en" : "zh") + "-" +
                         std::to_string(static_cast<int>(c.size * 100)) + ".bmp");
        if (c.size == 1.0) shownAtFullSize.push_back(screen);
    }
    // The other tests read the window's Chinese.
    win32::SetUiLanguage(win32::UiLanguage::Chinese);
    // The headings are in the language asked for.
    ASSERT_EQ(shownAtFullSize.size(), 2u);
    // The two full-size charts must differ in more than 0.1 % of their pixels.
    EXPECT_GT(Compare(shownAtFullSize[0], shownAtFullSize[1]).farShare, 0.001);
}

TEST_F(MainWindowPictures, TheWindowHasTheProgramsIconInBothSizes) {
    struct Case {
        WPARAM which;
        int metric;
    };
    for (const Case c : {Case{ICON_BIG, SM_CXICON}, Case{ICON_SMALL, SM_CXSMICON}}) {
        SCOPED_TRACE(c.metric);
        auto icon = reinterpret_cast<HICON>(SendMessageW(hwnd, WM_GETICON, c.which, 0));
        ASSERT_NE(icon, nullptr);
        ICONINFO info{};
        // GetIconInfo makes bitmaps that the caller deletes; a monochrome icon has only the mask.
        ASSERT_TRUE(GetIconInfo(icon, &info));
        BITMAP bitmap{};
        GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
        // The icon's width must be the system's size for big or small icons.
        EXPECT_EQ(bitmap.bmWidth, GetSystemMetrics(c.metric));
        if (info.hbmColor) DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
    }
    // The window class carries both icons as well.
    EXPECT_NE(GetClassLongPtrW(hwnd, GCLP_HICON), 0);
    EXPECT_NE(GetClassLongPtrW(hwnd, GCLP_HICONSM), 0);
}

TEST_F(AboutWindowPictures, TheIconStaticShowsTheIcon) {
    HWND iconStatic = nullptr;
    for (HWND child = GetWindow(hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if ((GetWindowLongPtrW(child, GWL_STYLE) & SS_TYPEMASK) == SS_OWNERDRAW) iconStatic = child;
    ASSERT_NE(iconStatic, nullptr);
    RECT r{};
    GetWindowRect(iconStatic, &r);
    MapWindowPoints(nullptr, hwnd, reinterpret_cast<POINT*>(&r), 2);
    const int side = std::min(r.right - r.left, r.bottom - r.top);
    ASSERT_GE(side, 16);
    // The icon as the system draws it on the window's colour, where no other
    // control overlaps it (a label's box reaches into its corner).
    const RECT square{r.left, r.top, r.left + side, r.top + side};
    std::vector<RECT> others;
    for (HWND child = GetWindow(hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (child == iconStatic || !IsWindowVisible(child)) continue;
        RECT o{};
        GetWindowRect(child, &o);
        MapWindowPoints(nullptr, hwnd, reinterpret_cast<POINT*>(&o), 2);
        // The rectangles of the other visible children, in client coordinates.
        others.push_back(o);
    }
    auto covered = [&](int x, int y) {
        const POINT p{square.left + x, square.top + y};
        return std::any_of(others.begin(), others.end(), [&](const RECT& o) { return PtInRect(&o, p) != 0; });
    };
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader = {sizeof info.bmiHeader, side, -side, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    const RECT all{0, 0, side, side};
    // The expected icon is drawn on the button face colour at the square's size into a top-down
    // DIB.
    FillRect(memory, &all, GetSysColorBrush(COLOR_BTNFACE));
    HICON icon = win32::LoadProgramIcon(side);
    ASSERT_NE(icon, nullptr);
    DrawIconEx(memory, 0, 0, icon, side, side, 0, nullptr, DI_NORMAL);
    GdiFlush();
    Pixels expected{side, side, std::vector<uint32_t>(static_cast<const uint32_t*>(bits),
                                                      static_cast<const uint32_t*>(bits) + side * side)};
    DestroyIcon(icon);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    Difference d;
    Pixels shownIcon;
    EXPECT_TRUE(WaitFor([&] {
        shownIcon = Capture(hwnd, square);
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                if (covered(x, y)) shownIcon.data[static_cast<std::size_t>(y) * side + x] = expected.At(x, y);
        d = Compare(shownIcon, expected);
        return d.mean == 0;
    })) << "mean difference " << d.mean;
    Keep(shownIcon, "native-about-icon.bmp");
    Keep(expected, "native-about-icon-expected.bmp");
}

// The executable as Explorer and an installer read it.
class Executable : public ::testing::Test {
protected:
    static std::wstring Path() {
        // The Unix path of the build, through Wine's drive of the root.
        std::wstring path = L"Z:";
        // Each byte is widened as it is and each slash becomes a backslash; "/a/b.exe" gives
        // "Z:\a\b.exe".
        for (const char* c = BITWRIGHT_EXE; *c; ++c) path += *c == '/' ? L'\\' : static_cast<wchar_t>(*c);
        return path;
    }
};

TEST_F(Executable, ItsFirstIconGroupIsTheProgramsIconInEverySize) {
    // Loaded only for its resources, as data, so none of its code runs.
    HMODULE exe = LoadLibraryExW(Path().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(exe, nullptr);
    std::vector<ULONG_PTR> groups;
    EnumResourceNamesW(
        exe, RT_GROUP_ICON,
        [](HMODULE, LPCWSTR, LPWSTR name, LONG_PTR list) -> BOOL {
            // An integer resource ID comes as the name pointer's value, which is what is compared
            // with BW_ICON_PROGRAM.
            reinterpret_cast<std::vector<ULONG_PTR>*>(list)->push_back(reinterpret_cast<ULONG_PTR>(name));
            return TRUE;
        },
        reinterpret_cast<LONG_PTR>(&groups));
    ASSERT_FALSE(groups.empty());
    EXPECT_EQ(groups.front(), static_cast<ULONG_PTR>(BW_ICON_PROGRAM));
    HRSRC group = FindResourceW(exe, MAKEINTRESOURCEW(BW_ICON_PROGRAM), RT_GROUP_ICON);
    ASSERT_NE(group, nullptr);
    auto* directory = static_cast<BYTE*>(LockResource(LoadResource(exe, group)));
    ASSERT_NE(directory, nullptr);
    for (int size : {16, 20, 24, 32, 40, 48, 64, 256}) {
        SCOPED_TRACE(size);
        // Picks the group's best image for each size; every image it picks must exist.
        const int id = LookupIconIdFromDirectoryEx(directory, TRUE, size, size, LR_DEFAULTCOLOR);
        HRSRC image = FindResourceW(exe, MAKEINTRESOURCEW(id), RT_ICON);
        ASSERT_NE(image, nullptr);
        const auto* bytes = static_cast<const BYTE*>(LockResource(LoadResource(exe, image)));
        if (size == 256) {
            // As Windows stores its own: the largest compressed.
            ASSERT_GE(SizeofResource(exe, image), 8u);
            // A compressed image starts with the PNG signature, whose bytes 1 to 3 are "PNG".
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes) + 1, 3), "PNG");
        } else {
            // The other images start with a bitmap header; only its width and bit count are
            // checked.
            const auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(bytes);
            EXPECT_EQ(header->biWidth, size);
            EXPECT_EQ(header->biBitCount, 32);
        }
    }
    FreeLibrary(exe);
}

TEST_F(Executable, ItsVersionIsTheProjects) {
    const std::wstring path = Path();
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
    ASSERT_GT(size, 0u);
    std::vector<BYTE> data(size);
    ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, size, data.data()));
    auto text = [&](const wchar_t* name) {
        wchar_t* value = nullptr;
        UINT length = 0;
        const std::wstring key = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
        if (!VerQueryValueW(data.data(), key.c_str(), reinterpret_cast<void**>(&value), &length) || !value)
            return std::wstring();
        return std::wstring(value);
    };
    const std::string version = BITWRIGHT_VERSION;
    const std::wstring wideVersion(version.begin(), version.end());
    EXPECT_EQ(text(L"ProductName"), L"Bitwright");
    EXPECT_EQ(text(L"ProductVersion"), wideVersion);
    EXPECT_EQ(text(L"FileVersion"), wideVersion);
    EXPECT_FALSE(text(L"FileDescription").empty());
    EXPECT_FALSE(text(L"CompanyName").empty());
    EXPECT_FALSE(text(L"LegalCopyright").empty());
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(data.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    unsigned parts[4] = {0, 0, 0, 0};
    std::sscanf(version.c_str(), "%u.%u.%u.%u", &parts[0], &parts[1], &parts[2], &parts[3]);
    EXPECT_EQ(fixed->dwFileVersionMS, (parts[0] << 16) | parts[1]);
    EXPECT_EQ(fixed->dwFileVersionLS, (parts[2] << 16) | parts[3]);
    EXPECT_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);
    EXPECT_EQ(fixed->dwProductVersionLS, fixed->dwFileVersionLS);
}

}  // namespace
