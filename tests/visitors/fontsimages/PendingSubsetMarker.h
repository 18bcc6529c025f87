#pragma once

#include "model/elements/GOFontResource.h"
#include "model/elements/GOTextBase.h"
#include "visitors/framework/GOVDefaultSelect.h"

namespace pendingsubsetmarker {

// Marks the font of every text it meets as still waiting for its subset, as the embed-font fix
// marks its clones, and selects the text.
class PendingSubsetMarker : public GOVDefaultSelect {
public:
    GOVisitorBase* Clone() const override { return new PendingSubsetMarker(*this); }
    void WriteSettings(const GOTaggedRecord&) const override {}
    bool ReadSettings(const GOTaggedRecord&) override { return true; }
    bool SelectTextBase(GOTextBase* textBase) override {
        if (GOFontResource* font = textBase->GetFontResource())
            font->SetPendingSubset(true);
        return true;
    }
};

} // namespace pendingsubsetmarker
