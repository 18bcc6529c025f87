#pragma once

#include "core/containers/GDict.h"
#include "core/text/GBuffer.h"
#include "ui/paneframework/GalvPaneHandler.h"

class GMOvMutatorComboBoxWithCustomValue;

// A combo box with a custom value bound to a string setting. The dictionary gives the stored
// value of every listed entry (the entries show display texts); a custom value is stored as the
// user typed it.
class GalvPopupWithCustomHandler : public GalvPaneHandler {
public:
    GalvPopupWithCustomHandler(const GBuffer& key, GMOvMutatorComboBoxWithCustomValue* widget,
                               const GDict<int32_t, GBuffer>& values);
    ~GalvPopupWithCustomHandler() override;

    void Connect(GMOvVisitorPane* pane) override;
    // A stored value of the dictionary selects its entry; any other goes through SetValue, so a
    // listed display text selects its entry and the rest shows as "Custom".
    void ReadFromVisitor(GOVisitorBase* visitor) override;
    void WriteToVisitor(GOVisitorBase* visitor) override;

private:
    GMOvMutatorComboBoxWithCustomValue* mWidget;
    GDict<int32_t, GBuffer> mValues;
};
