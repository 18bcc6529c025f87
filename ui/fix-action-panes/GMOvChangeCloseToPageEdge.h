#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

#include <memory>

class GMOvCloseToPageEdgeGroups;

// The fix for objects close to the page edge that do not reach far enough into the bleed: the
// distance inside the trim box that counts as close, and how far beyond the trim box or inside
// the bleed box the changed objects must reach. No distance is below 0.
class GMOvChangeCloseToPageEdge : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeCloseToPageEdge(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeCloseToPageEdge() override;

private slots:
    // The labels and the picture follow the mirror boxes and the reference box.
    void UpdateText();

private:
    std::unique_ptr<GMOvCloseToPageEdgeGroups> mGroups;
};
