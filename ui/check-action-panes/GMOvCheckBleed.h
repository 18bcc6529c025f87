#pragma once

#include "ui/add-action-panes/GMOvBleedSides.h"
#include "ui/paneframework/GMOvVisitorPane.h"

// Checks that the bleed reaches beyond the chosen trim-box edges, from a distance inside the
// trim box, with the white threshold, detection sensitivity and smallest size that count.
class GMOvCheckBleed : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCheckBleed(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCheckBleed() override;

    void MirrorMarginsChanged();
    void LockedDistanceChanged();

private:
    GMOvBleedSides mSides;
};
