/*
 * Builds the ASCII chart dialog from the resources' dialog template.
 */
#include "extras/BitwrightAscii.h"

#include "dialog/Resources.h"

BitwrightAscii::BitwrightAscii() : CDialogEx(AsciiDialogTemplate()) {}
