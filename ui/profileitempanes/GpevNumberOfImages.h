#pragma once

#include "ui/profileitempanes/GpevProfileItemPane.h"

class GvvLineEditWithVariable;
class QLabel;

// More images on a page than a maximum: one sentence row, no fix.
class GpevNumberOfImages : public GpevProfileItemPane {
    Q_OBJECT
public:
    enum : int32_t { kMaximumKey = 26041 };

    GpevNumberOfImages(GpetProfileItem& item, QWidget* parent);
    ~GpevNumberOfImages() override;

    GvvLineEditWithVariable* GetMaximumField() const { return mField; }

private:
    QLabel* mLead = nullptr;
    GvvLineEditWithVariable* mField = nullptr;
};
