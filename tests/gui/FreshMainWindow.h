// The main window opened afresh through the Qt desktop, as the program starts
// it: first paint done, shown, active, the hex box focused. For a test's
// init(); a failure is recorded as the test's.
#pragma once

#include <QApplication>
#include <QtTest>
#include <memory>

#include "art/ProgramArt.h"
#include "dialog/CBitwrightDlg.h"
#include "dialog/Resource.h"
#include "qt/window/DialogWindow.h"
#include "qt/desktop/QtDesktop.h"

inline void OpenFreshMainWindow(qtfront::QtDesktop& desktop, std::unique_ptr<CBitwrightDlg>& dialog,
                                std::unique_ptr<qtfront::DialogWindow>& window) {
    art::InstallProgramArt();
    g_firstPaint = 1;
    dialog = std::make_unique<CBitwrightDlg>();
    window = desktop.Open(*dialog);
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QTRY_COMPARE(QApplication::focusWidget(), window->ControlWidget(IDC_HEX));
}
