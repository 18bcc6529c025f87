#pragma once

#include "visitors/fontsimages/GOVCheckPlacement.h"

#include <cstdint>

class GOVisitorRegistration;
class GString;

// Reports objects whose axes, as the page shows them, are off the perpendicular by more
// than about one degree.
class GOVCheckSkewed : public GOVCheckPlacementBase {
public:
    static constexpr int32_t kVisitorID = 1125;
    GOVCheckSkewed();
    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
};

void CreateCheckSkewed(GOVisitorRegistration&);
