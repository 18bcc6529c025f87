/*
 * Ties a button group to one setting, with the button ids as dictionary keys. Reading checks the
 * button whose id stands for the setting, and writing looks up the id of the checked button. Ids
 * given to the group must therefore be the same numbers as the keys.
 */
#pragma once

#include "core/containers/GDict.h"
#include "ui/add-action-panes/GalvChoiceSetting.h"
#include "ui/paneframework/GMOvVisitorPane.h"
#include "ui/paneframework/GalvPaneHandler.h"

#include <QAbstractButton>
#include <QButtonGroup>

#include <algorithm>
#include <vector>

// A button group whose button ids stand for setting values. A value no id stands for leaves the
// buttons as they are.
template <typename T>
class GalvRadioButtonGroupHandler : public GalvPaneHandler {
public:
    GalvRadioButtonGroupHandler(const GBuffer& key, QButtonGroup* group,
                                const GDict<int32_t, T>& values)
        : GalvPaneHandler(key, group), mGroup(group), mValues(values) {}
    ~GalvRadioButtonGroupHandler() override = default;

    void Connect(GMOvVisitorPane* pane) override {
        // buttonClicked follows a user's click and not setChecked, so reading a setting into the
        // buttons does not signal the pane.
        QObject::connect(mGroup, SIGNAL(buttonClicked(int)), pane, SLOT(VisitorNeedsUpdate()),
                         kUniqueConnection);
    }

    void ReadFromVisitor(GOVisitorBase* visitor) override {
        const T value = ReadChoiceSetting<T>(visitor, GetKey());
        std::vector<int32_t> ids;
        for (int32_t i = mValues.Next(0); i >= 0; i = mValues.Next(i + 1))
            ids.push_back(mValues.KeyAt(i));
        // In sorted order the lowest id wins among equal values.
        std::sort(ids.begin(), ids.end());
        for (int32_t id : ids) {
            if (*mValues.Find(id) == value) {
                if (QAbstractButton* button = mGroup->button(id))
                    button->setChecked(true);
                // The search ends at the first matching id even if the group has no button for it;
                // the buttons then stay as they are.
                return;
            }
        }
    }

    void WriteToVisitor(GOVisitorBase* visitor) override {
        // checkedId is -1 while no button is checked; without an entry for -1 nothing is written.
        if (const T* value = mValues.Find(mGroup->checkedId()))
            WriteChoiceSetting<T>(visitor, GetKey(), *value);
    }

private:
    QButtonGroup* mGroup;
    GDict<int32_t, T> mValues;
};
