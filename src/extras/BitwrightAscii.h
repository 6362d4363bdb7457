// The ASCII chart window: one picture of the codes 0 to 127.
#pragma once

#include "platform/CDialogEx.h"

class BitwrightAscii : public platform::CDialogEx {
public:
    BitwrightAscii();
};
