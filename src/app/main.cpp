// The program: the Qt desktop under the application object.
#include <QApplication>

#include "app/CBitwrightApp.h"
#include "platform/Desktop.h"
#include "qt/QtDesktop.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    qtfront::QtDesktop desktop;
    platform::SetDesktop(&desktop);
    theApp.InitInstance();
    platform::SetDesktop(nullptr);
    return 0;
}
