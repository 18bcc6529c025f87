#pragma once

#include "visitors/bleed/GOVCheckBleedRenderGuardSelect.h"
#include "visitors/document/GOVRenderingGuardForOptionalContent.h"

#include <cstdint>

class GOPage;

// Makes a rendering of a page region for the bleed checks draw only what they judge: what is
// visible by default and what GOVCheckBleedRenderGuardSelect lets through (the excluded
// objects left out). Begin pushes one selection entry on the page's objects; End, the
// optional-content guard's, takes it off again.
class GOVCheckBleedRenderingGuard : public GOVRenderingGuardForOptionalContent {
public:
    // Holds a reference to the page and copies the set.
    GOVCheckBleedRenderingGuard(GOPage* page, int32_t mode, const GOVBleedObjectSet& excluded);
    ~GOVCheckBleedRenderingGuard() override;

    int32_t GetMode() const { return mMode; }
    const GOVBleedObjectSet& GetExcluded() const { return mExcluded; }

    void Begin() override;

private:
    GOPage* mGuardedPage;
    int32_t mMode;
    GOVBleedObjectSet mExcluded;
};
