#pragma once

#include "ui/profileitempanes/GpevProfileItemPane.h"

// Objects completely outside a chosen page box, and the fix that removes them.
class GpevObjectsOutsidePageBox : public GpevProfileItemPane {
    Q_OBJECT
public:
    enum : int32_t { kPageBoxKey = 6043, kFixKey = 6056 };

    GpevObjectsOutsidePageBox(GpetProfileItem& item, QWidget* parent);
    ~GpevObjectsOutsidePageBox() override;
};
