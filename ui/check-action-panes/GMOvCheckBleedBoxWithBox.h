#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class GvvCheckBoxWithVariable;

// Checks the distance between the crop or trim box and the bleed box on chosen sides; with
// mirrored margins the left and right sides read inner and outer.
class GMOvCheckBleedBoxWithBox : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckBleedBoxWithBox(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckBleedBoxWithBox() override;

    // Relabels the left and right sides after the mirror box.
    void MirrorSidesChanged();

private:
    GvvCheckBoxWithVariable* mLeft;
    GvvCheckBoxWithVariable* mRight;
    GvvCheckBoxWithVariable* mMirror;
};
