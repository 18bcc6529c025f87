#pragma once

#include "core/containers/GDict.h"
#include "ui/paneframework/GMOvVisitorPane.h"

#include <cstdint>

// Turning the selection counterclockwise about an anchor point of a page box or of the
// selection itself.
class GMOvChangeRotateSelection : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeRotateSelection(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeRotateSelection() override;

private:
    GDict<int32_t, int32_t> mAnchors;
    GDict<int32_t, int32_t> mBoxes;
};
