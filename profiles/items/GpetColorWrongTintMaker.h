#pragma once

#include "profiles/items/GpetColorWrongTint.h"

// The wrong-tint item's visitors: the image selection (everything when images are checked,
// else everything but the images), then the required-colour-set check, or for the fix the
// snap-to-colour-set fix, with the item's colours. The profile items' start installs it.
class GpetColorWrongTintMaker : public GpetWrongTintVisitorMaker {
public:
    ~GpetColorWrongTintMaker() override;

    void CreateCheckVisitors(const GpetColorWrongTint& item, const GmProfile& profile,
                             GOVisitorList& out) const override;
    void CreateFixVisitors(const GpetColorWrongTint& item, const GmProfile& profile, bool report,
                           GOVisitorList& out) const override;
};
