#pragma once

#include "core/memory/GSharedObject.h"
#include "graphics/render/GprRenderingGuard.h"

class GOPage;

// The guard of the backdrop of a sandwich page: around every band it puts a selection level on
// which everything but text in an unembedded font is selected, so that the renderer draws the
// page without the text whose glyphs only a substitute could show.
class GOVRenderingGuardForSandwichBackground : public GprRenderingGuard {
public:
    explicit GOVRenderingGuardForSandwichBackground(GOPage* page);
    ~GOVRenderingGuardForSandwichBackground() override;

    void Begin() override;
    void End() override;

private:
    GSharedObject<GOPage> mPage;
};
