// A dialog shown in the native window for the length of one test, with a
// desktop of the test's choosing; the window's tests share it.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/Desktop.h"
#include "win32/NativeWindow.h"
#include "win32/SystemHeaders.h"

template <class Dialog, class Desktop>
class WindowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        platform::SetDesktop(&desktop);
        window = std::make_unique<win32::NativeWindow>(dialog, nullptr);
        window->Show();
        hwnd = window->Handle();
        ASSERT_NE(hwnd, nullptr);
    }
    void TearDown() override {
        window.reset();
        platform::SetDesktop(nullptr);
    }
    HWND Item(int id) const { return GetDlgItem(hwnd, id); }

    Desktop desktop;
    Dialog dialog;
    std::unique_ptr<win32::NativeWindow> window;
    HWND hwnd = nullptr;
};
