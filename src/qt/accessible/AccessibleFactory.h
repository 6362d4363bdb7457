// Accessibility for the windows of the front end: the interfaces assistive
// technologies (AT-SPI on Linux) see for a dialog window and its controls.
#pragma once

namespace qtfront {

// Installs the front end's interface factory ahead of Qt's own; once is
// enough, more calls do nothing.
void InstallAccessibleFactory();

}  // namespace qtfront
