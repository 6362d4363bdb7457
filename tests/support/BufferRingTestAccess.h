// The ring's hand-off points, for tests that act at each of them: a hook is
// called at every point, with the ring's lock held, so it must not call the
// ring.
#pragma once

#include "digest/BufferRing.h"

struct BufferRingTestAccess {
    using Point = BufferRing::Point;
    using Hook = BufferRing::Hook;

    // Null for none. Set it before the ring's threads start.
    static void SetHook(BufferRing& ring, Hook hook, void* context) {
        ring.m_hook = hook;
        ring.m_hookContext = context;
    }
};
