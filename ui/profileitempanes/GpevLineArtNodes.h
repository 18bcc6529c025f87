#pragma once

#include "ui/profileitempanes/GpevProfileItemPane.h"

// Paths with more nodes than a maximum; no fix.
class GpevLineArtNodes : public GpevProfileItemPane {
    Q_OBJECT
public:
    enum : int32_t { kNodesKey = 23003 };

    GpevLineArtNodes(GpetProfileItem& item, QWidget* parent);
    ~GpevLineArtNodes() override;
};
