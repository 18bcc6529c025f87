#pragma once

#include "ui/profileitempanes/GpevProfileItemPane.h"

class GvvCheckBoxWithVariable;
class GvvUnitSpinBoxWithVariable;

// Thin lines: the limit with an optional plate count in a foldable section, and the fix that
// gives the lines a new width, which follows the limit while the user edits it.
class GpevLineArtLineWeight : public GpevProfileItemPane {
    Q_OBJECT
public:
    enum : int32_t {
        kLimitKey = 23000,
        kRestrictedKey = 23001,
        kPlatesKey = 23002,
        kFixKey = 23006,
        kExpandedKey = 23009,
        kFixWidthKey = 23011,
    };

    GpevLineArtLineWeight(GpetProfileItem& item, QWidget* parent);
    ~GpevLineArtLineWeight() override;

    GvvUnitSpinBoxWithVariable* GetCheckField() const { return mCheckField; }
    GvvUnitSpinBoxWithVariable* GetFixField() const { return mFixField; }
    GvvCheckBoxWithVariable* GetFixBox() const { return mFixBox; }

public slots:
    void UpdateLineWeigthFixText();

private:
    GvvUnitSpinBoxWithVariable* mCheckField;
    GvvUnitSpinBoxWithVariable* mFixField = nullptr;
    GvvCheckBoxWithVariable* mFixBox = nullptr;
};
