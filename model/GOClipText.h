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
};
