/*
 * Ties a combo box to one setting through a dictionary from item index to value. Reading looks for
 * the index whose value equals the setting and selects it; a change of index signals the pane, and
 * writing looks the current index up again.
 */
#pragma once

#include "core/containers/GDict.h"
#include "ui/add-action-panes/GalvChoiceSetting.h"
#include "ui/paneframework/GMOvVisitorPane.h"
#include "ui/paneframework/GalvPaneHandler.h"

#include <QComboBox>

#include <algorithm>
#include <vector>

// A popup whose items stand for setting values. A value no item stands for shows no item, and
// nothing is written until the user picks one.
template <typename T>
class GalvPopupHandler : public GalvPaneHandler {
public:
    GalvPopupHandler(const GBuffer& key, QComboBox* comboBox, const GDict<int32_t, T>& values)
        : GalvPaneHandler(key, comboBox), mComboBox(comboBox), mValues(values) {}
    ~GalvPopupHandler() override = default;

    void Connect(GMOvVisitorPane* pane) override {
        QObject::connect(mComboBox, SIGNAL(currentIndexChanged(int)), pane,
                         SLOT(VisitorNeedsUpdate()), kUniqueConnection);
    }

    // A missing setting or one of another type throws before the popup is touched.
    void ReadFromVisitor(GOVisitorBase* visitor) override {
        const T value = ReadChoiceSetting<T>(visitor, GetKey());
        std::vector<int32_t> indices;
        for (int32_t i = mValues.Next(0); i >= 0; i = mValues.Next(i + 1))
            indices.push_back(mValues.KeyAt(i));
        // Sorting makes the lowest index win when several items share a value, whatever order the
        // dictionary yields: with 0 and 2 both standing for the setting, item 0 is shown.
        std::sort(indices.begin(), indices.end());
        for (int32_t index : indices) {
            if (*mValues.Find(index) == value) {
                mComboBox->setCurrentIndex(index);
                return;
            }
        }
        // Index -1 has no dictionary entry, so a later write leaves the unmatched setting alone
        // instead of replacing it with a previously shown item.
        mComboBox->setCurrentIndex(-1);
    }

    void WriteToVisitor(GOVisitorBase* visitor) override {
        if (const T* value = mValues.Find(mComboBox->currentIndex()))
            WriteChoiceSetting<T>(visitor, GetKey(), *value);
    }

private:
    QComboBox* mComboBox;
    GDict<int32_t, T> mValues;
};
