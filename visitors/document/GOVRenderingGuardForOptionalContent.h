#pragma once

#include "core/memory/GSharedObject.h"
#include "graphics/render/GprRenderingGuard.h"

#include <cstdint>

class GOPage;

// Makes a rendering of the page draw only the content visible in the document's default layer
// configuration, or with within-selection only the visible part of the current selection: Begin
// pushes one selection entry on the page's objects, End takes it off again.
class GOVRenderingGuardForOptionalContent : public GprRenderingGuard {
public:
    GOVRenderingGuardForOptionalContent(GOPage* page, int32_t withinSelection);
    ~GOVRenderingGuardForOptionalContent() override;

    void Begin() override;
    void End() override;

private:
    GSharedObject<GOPage> mPage;
    int32_t mWithinSelection;
};
