// The check that a text box follows its control: every change of a
// control's text tells its watch, and the box, which shows the control's own
// characters, would otherwise show memory that is no longer the text. Made
// in builds with BITWRIGHT_CHECKS (test builds), where a failure stops the
// program unless a test takes it.
#pragma once

namespace qtfront {

// Whether this build makes the check.
bool TextChecksActive();
// Fails the check, in a build that makes it, when `holds` is false.
void CheckText(bool holds, const char* what);

// What a failed check calls; by default it prints `what` and aborts. Tests
// set their own; null puts the default back.
using TextCheckFailure = void (*)(const char* what);
void SetTextCheckFailure(TextCheckFailure failure);

}  // namespace qtfront
