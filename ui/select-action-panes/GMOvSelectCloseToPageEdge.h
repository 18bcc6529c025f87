#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

#include <memory>

class GMOvCloseToPageEdgeGroups;

// Selects the objects close to the page edge that do not reach far enough into the bleed: the
// distance inside the trim box that counts as close, and how far beyond the trim box or inside
// the bleed box an object must reach.
class GMOvSelectCloseToPageEdge : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvSelectCloseToPageEdge(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvSelectCloseToPageEdge() override;

private slots:
    void UpdateOnSelection();

private:
    // The labels and the picture follow the mirror boxes and the reference box.
    void UpdateLabels();

    std::unique_ptr<GMOvCloseToPageEdgeGroups> mGroups;
};
