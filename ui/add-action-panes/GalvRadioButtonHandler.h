/*
 * Ties separate buttons to one setting by keeping two parallel tables, buttons and values, filled
 * together from one dictionary. Reading checks the first button whose value equals the setting,
 * and writing stores the value of the first checked button. Nothing here unchecks a button, so
 * exclusivity has to come from the buttons themselves.
 */
#pragma once

#include "core/containers/GDict.h"
#include "core/containers/GTable.h"
#include "ui/add-action-panes/GalvChoiceSetting.h"
#include "ui/paneframework/GMOvVisitorPane.h"
#include "ui/paneframework/GalvPaneGroupHandler.h"

#include <QAbstractButton>

// Radio buttons that each stand for a setting value. Both buttons of a switch signal, so a
// switch writes twice, each time the value of the button checked by then.
template <typename T>
class GalvRadioButtonHandler : public GalvPaneGroupHandler {
public:
    GalvRadioButtonHandler(const GBuffer& key, const GDict<QAbstractButton*, T>& values)
        : GalvPaneGroupHandler(key) {
        for (int32_t i = values.Next(0); i >= 0; i = values.Next(i + 1)) {
            // Both tables grow in the same pass, so index i names a button and its value;
            // appending to only one would shift every later pair.
            mMembers.Append(values.KeyAt(i));
            mValues.Append(values.ValueAt(i));
        }
    }
    ~GalvRadioButtonHandler() override = default;

    void Connect(GMOvVisitorPane* pane) override {
        // toggled is also emitted when setChecked changes a button, so a read that switches
        // buttons after this call signals the pane too.
        for (int32_t i = 0; i < mMembers.GetCount(); ++i)
            QObject::connect(mMembers[i], SIGNAL(toggled(bool)), pane, SLOT(VisitorNeedsUpdate()),
                             kUniqueConnection);
    }

    // A value that matches no button leaves the checked state unchanged, and the next write then
    // stores the value of whichever button was checked before.
    void ReadFromVisitor(GOVisitorBase* visitor) override {
        const T value = ReadChoiceSetting<T>(visitor, GetKey());
        for (int32_t i = 0; i < mMembers.GetCount(); ++i) {
            if (mValues[i] == value) {
                mMembers[i]->setChecked(true);
                return;
            }
        }
    }

    void WriteToVisitor(GOVisitorBase* visitor) override {
        for (int32_t i = 0; i < mMembers.GetCount(); ++i) {
            if (mMembers[i]->isChecked()) {
                WriteChoiceSetting<T>(visitor, GetKey(), mValues[i]);
                return;
            }
        }
    }

protected:
    GTable<T> mValues;
};
