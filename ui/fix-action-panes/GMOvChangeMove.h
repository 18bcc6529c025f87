#pragma once

#include "core/containers/GDict.h"
#include "ui/paneframework/GMOvVisitorPane.h"

#include <cstdint>

// Placing an anchor point of the selected graphic elements on an anchor point of a page box.
class GMOvChangeMove : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeMove(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeMove() override;

private:
    GDict<int32_t, int32_t> mObjectsAnchors;
    GDict<int32_t, int32_t> mSourceAnchors;
    GDict<int32_t, int32_t> mSourceBoxes;
};
