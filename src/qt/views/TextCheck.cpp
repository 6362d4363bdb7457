/*
 * Keeps the failure handler in one global, StopHere unless a test sets another. CheckText calls it
 * only in builds that make the check: those with BITWRIGHT_CHECKS or without NDEBUG.
 */
#include "qt/views/TextCheck.h"

#include <cstdio>
#include <cstdlib>

namespace qtfront {

namespace {

void StopHere(const char* what) {
    std::fprintf(stderr, "text box check failed: %s\n", what);
    std::abort();
}

TextCheckFailure g_failure = StopHere;

}  // namespace

bool TextChecksActive() {
#if defined(BITWRIGHT_CHECKS) || !defined(NDEBUG)
    return true;
#else
    return false;
#endif
}

void SetTextCheckFailure(TextCheckFailure failure) { g_failure = failure ? failure : StopHere; }

void CheckText(bool holds, const char* what) {
    if (!holds && TextChecksActive()) g_failure(what);
}

}  // namespace qtfront
