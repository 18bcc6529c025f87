#pragma once

#include "core/containers/GDict.h"
#include "ui/paneframework/GMOvVisitorPane.h"

class QComboBox;
class QStackedLayout;

// The colour-type check: which colour type must not be used for which kind of object, with the
// one option that belongs to the chosen colour type below. The action's id follows element and
// colour type.
class GMOvCheckColorType : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckColorType(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckColorType() override;

    // Shows the option page of the chosen colour type: 2 "Include ICC tagged colors" for RGB,
    // CMYK, gray, LAB and the impure grays and blacks, 3 the ICC type chooser for ICC based, 1
    // the DeviceN process colours for spot colours, 0 (nothing) otherwise and without a choice.
    void UpdateColorTypeOptions();

private:
    QStackedLayout* mOptions;
    QComboBox* mColorType;
    GDict<int32_t, int32_t> mColorTypeValues;
};
