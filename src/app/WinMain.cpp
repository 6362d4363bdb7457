// The program on Windows: the dialog in the system's own controls.
#include "app/CBitwrightApp.h"
#include "platform/Desktop.h"
#include "win32/ShownProbe.h"
#include "win32/Win32Desktop.h"
#include "win32/SystemHeaders.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS | ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
    // Hidden, for the start-up benchmark: ends once the window has painted.
    if (win32::CommandLineHas(L"--exit-when-shown")) win32::ExitWhenShown();
    win32::Win32Desktop desktop;
    platform::SetDesktop(&desktop);
    theApp.InitInstance();
    platform::SetDesktop(nullptr);
    return 0;
}
