#pragma once

#include "graphics/colour/GCColorSpace.h"

// Brings XYZ values from a space's white to D50 and back: D65 by a fixed matrix, other whites by
// scaling each coordinate. Built once per white and direction, then applied to every colour.
class GCChromaticAdaptation {
public:
    static GCChromaticAdaptation ToD50(const GCXYZValue& white);
    static GCChromaticAdaptation FromD50(const GCXYZValue& white);

    // Adapt one triple in place. Adapted values are clamped to [0, kGCXYZMaximum]; a white that
    // counts as D50 leaves the triple as it is.
    void ApplyToD50(double& x, double& y, double& z) const;
    void ApplyFromD50(double& x, double& y, double& z) const;
    // Only Y of ApplyFromD50, for gray targets.
    double ApplyFromD50ToY(double x, double y, double z) const;

    bool Adapts() const { return mAdapt; }
    bool IsFromD65() const { return mFromD65; }
    const GCXYZValue& GetScale() const { return mScale; }

private:
    explicit GCChromaticAdaptation(const GCXYZValue& white);

    bool mAdapt;
    bool mFromD65;
    GCXYZValue mScale;
};
