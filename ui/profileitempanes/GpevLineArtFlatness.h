#pragma once

#include "ui/profileitempanes/GpevProfileItemPane.h"

class GvvCheckBoxWithVariable;
class GvvLineEditWithVariable;
class QComboBox;

// Flatness above or below a value, and the fix that sets the flatness to that value; the fix's
// text names the value (or its variable).
class GpevLineArtFlatness : public GpevProfileItemPane {
    Q_OBJECT
public:
    enum : int32_t { kComparisonKey = 23004, kFlatnessKey = 23005, kFixKey = 23007 };

    GpevLineArtFlatness(GpetProfileItem& item, QWidget* parent);
    ~GpevLineArtFlatness() override;

    QComboBox* GetComparisonPopup() const { return mPopup; }
    GvvLineEditWithVariable* GetFlatnessField() const { return mField; }
    GvvCheckBoxWithVariable* GetFixBox() const { return mFixBox; }

public slots:
    void UpdateSetFlatness();

private:
    QComboBox* mPopup;
    GvvLineEditWithVariable* mField;
    GvvCheckBoxWithVariable* mFixBox;
};
