#pragma once

#include "ui/add-action-panes/GMOvBleedSides.h"
#include "ui/paneframework/GMOvVisitorPane.h"

// Adds bleed beyond the chosen trim-box edges, taken from a distance inside the trim box, with
// the options of mirroring artwork into the bleed.
class GMOvAddBleed : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvAddBleed(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvAddBleed() override;

private:
    void MirrorMarginsChanged();
    void LockedDistanceChanged();

    GMOvBleedSides mSides;
};
