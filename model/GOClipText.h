#pragma once

#include "model/GOClippingObject.h"
#include "model/GOTextBase.h"

// A text used as a clip.
class GOClipText : public GOClippingObject, public GOTextBase {
public:
    ~GOClipText() override = default;

    // The clip text carries its text base itself.
    GOContentObject* GetContentObject() override { return this; }
    GOObject* GetObject() override { return this; }
    bool IsSelected() const override { return GOSelectable::IsSelected(); }
    void Changed() override { NotifyChanged(); }
    // The glyph test of the text base; with the fill flag the glyphs are filled even-odd.
    bool IntersectsQuad(const GQuad& quad, bool fill) override {
        return GOTextBase::IntersectsQuad(quad, fill);
    }
    bool IntersectsQuad(const GQuad& quad) override {
        return GOClippingObject::IntersectsQuad(quad);
    }
};
