// The hand-off between an MD5's reading and digesting threads, for tests that
// act at its points (see BufferRingTestAccess).
#pragma once

#include "BufferRingTestAccess.h"
#include "digest/FileDigest.h"

struct FileDigestTestAccess {
    // Set it before Run.
    static void SetHandOffHook(FileDigest& digest, BufferRingTestAccess::Hook hook, void* context) {
        BufferRingTestAccess::SetHook(digest.m_ring, hook, context);
    }
};
