// The application object: starts the main dialog and ends the program when
// it closes.
#pragma once

#include "platform/WinTypes.h"

class CBitwrightApp {
public:
    virtual ~CBitwrightApp() = default;

    // Runs the main dialog modally; returns false so that no message loop
    // follows it and the program ends.
    virtual platform::BOOL InitInstance();
};

extern CBitwrightApp theApp;
