#pragma once

#include "core/memory/GAutoPtr.h"

class GPageBoxProvider;

// The host's maker of page-box providers, installed in the page-box slot (GetPageBoxHook).
class GPageBoxHook {
public:
    GPageBoxHook() = default;
    GPageBoxHook(const GPageBoxHook&) = delete;
    GPageBoxHook& operator=(const GPageBoxHook&) = delete;
    virtual ~GPageBoxHook();

    // Owned or borrowed, as the holder's owner flag tells.
    virtual GAutoPtr<GPageBoxProvider> CreateProvider() = 0;
};
