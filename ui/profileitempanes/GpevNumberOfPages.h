#pragma once

#include "ui/profileitempanes/GpevProfileItemPane.h"

class GvvLineEditWithVariable;
class QComboBox;

// The page count against a condition, and the fix that adds blank pages. The number field is
// hidden for the conditions that take no number (odd, even).
class GpevNumberOfPages : public GpevProfileItemPane {
    Q_OBJECT
public:
    enum : int32_t {
        kConditionKey = 6041,
        kCountKey = 6042,
        kFixKey = 6053,
        kPadModeKey = 6054,
        kPadCountKey = 6055,
    };

    GpevNumberOfPages(GpetProfileItem& item, QWidget* parent);
    ~GpevNumberOfPages() override;

    QComboBox* GetConditionPopup() const { return mCondition; }
    GvvLineEditWithVariable* GetCountField() const { return mCountField; }

public slots:
    void UpdateVisibility();

private:
    QComboBox* mCondition;
    GvvLineEditWithVariable* mCountField;
};
