#pragma once

#include "visitors/framework/GOVDefaultCheck.h"

#include <cstdint>

class GOPathSegments;
class GOVisitorRegistration;

// Reports filled line art that encloses no area: a sub-path of a path that is filled and not
// stroked, or of a clip path, whose outline collapses to a single point once repeated points
// and segments that go out and straight back are dropped, so that it paints nothing.
class GOVCheckZeroFillLineArt : public GOVDefaultCheck {
public:
    static constexpr int32_t kVisitorID = 4911;

    GOVCheckZeroFillLineArt();
    GOVCheckZeroFillLineArt(const GOVCheckZeroFillLineArt& other);
    ~GOVCheckZeroFillLineArt() override;

    // Whether the outline of the segments collapses to a single point.
    static bool EnclosesNoArea(const GOPathSegments& segments);

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;

    void CheckSubPath(GOSubPath* subPath) override;
};

void CreateCheckZeroFillLineArt(GOVisitorRegistration& registration);
