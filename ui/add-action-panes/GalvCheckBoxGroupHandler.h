#pragma once

#include "core/containers/GTable.h"
#include "ui/add-action-panes/GalvChoiceSetting.h"
#include "ui/paneframework/GMOvVisitorPane.h"
#include "ui/paneframework/GalvPaneGroupHandler.h"

#include <QCheckBox>

// Check boxes that together choose one value: entry m of the value table stands for the
// combination in which box i is checked exactly when bit i of m is set. A value absent from the
// table unchecks every box (it reads as the table's length).
template <typename T>
class GalvCheckBoxGroupHandler : public GalvPaneGroupHandler {
public:
    GalvCheckBoxGroupHandler(const GBuffer& key, const GTable<QCheckBox*>& boxes,
                             const GTable<T>& values)
        : GalvPaneGroupHandler(key), mValues(values) {
        for (int32_t i = 0; i < boxes.GetCount(); ++i)
            mMembers.Append(boxes[i]);
    }
    ~GalvCheckBoxGroupHandler() override = default;

    void Connect(GMOvVisitorPane* pane) override {
        for (int32_t i = 0; i < mMembers.GetCount(); ++i)
            QObject::connect(mMembers[i], SIGNAL(stateChanged(int)), pane,
                             SLOT(VisitorNeedsUpdate()), kUniqueConnection);
    }

    void ReadFromVisitor(GOVisitorBase* visitor) override {
        const T value = ReadChoiceSetting<T>(visitor, GetKey());
        int32_t pattern = mValues.GetCount();
        for (int32_t m = 0; m < mValues.GetCount(); ++m) {
            if (mValues[m] == value) {
                pattern = m;
                break;
            }
        }
        for (int32_t i = 0; i < mMembers.GetCount(); ++i)
            mMembers[i]->setChecked(i < 31 && ((pattern >> i) & 1) != 0);
    }

    void WriteToVisitor(GOVisitorBase* visitor) override {
        int32_t pattern = 0;
        for (int32_t i = 0; i < mMembers.GetCount() && i < 31; ++i) {
            if (mMembers[i]->isChecked())
                pattern |= int32_t(1) << i;
        }
        // A table shorter than the boxes' combinations has no value for this one.
        if (pattern < mValues.GetCount())
            WriteChoiceSetting<T>(visitor, GetKey(), mValues[pattern]);
    }

private:
    GTable<T> mValues;
};
