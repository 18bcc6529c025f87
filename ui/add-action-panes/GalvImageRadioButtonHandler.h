#pragma once

#include "ui/add-action-panes/GalvRadioButtonHandler.h"

// Picture tool buttons (checkable, auto-exclusive) that each stand for a setting value; a click
// on the button already checked writes its value again.
template <typename T>
class GalvImageRadioButtonHandler : public GalvRadioButtonHandler<T> {
public:
    GalvImageRadioButtonHandler(const GBuffer& key, const GDict<QAbstractButton*, T>& values)
        : GalvRadioButtonHandler<T>(key, values) {}
    ~GalvImageRadioButtonHandler() override = default;

    void Connect(GMOvVisitorPane* pane) override {
        for (int32_t i = 0; i < this->mMembers.GetCount(); ++i)
            QObject::connect(this->mMembers[i], SIGNAL(clicked(bool)), pane,
                             SLOT(VisitorNeedsUpdate()), kUniqueConnection);
    }
};
