/*
 * Declares a placement check with no fields or settings of its own, so it overrides only cloning,
 * the name and the settings pair and inherits the rest from GOVCheckPlacementBase.
 */
#pragma once

#include "visitors/fontsimages/GOVCheckPlacement.h"

#include <cstdint>

class GOVisitorRegistration;
class GString;

// Reports objects whose own matrix mirrors them.
class GOVCheckFlipped : public GOVCheckPlacementBase {
public:
    static constexpr int32_t kVisitorID = 1127;
    GOVCheckFlipped();
    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
};

void CreateCheckFlipped(GOVisitorRegistration&);
