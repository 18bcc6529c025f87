#pragma once

#include "model/resources/GOShadingImp.h"

// A radial shading: the colour varies across the circles blended from the start circle
// (x0, y0, r0) to the end circle (x1, y1, r1). "Coords", "Domain" and "Extend" are read once.
class GOShadingImpType3 : public GOShadingImp {
public:
    explicit GOShadingImpType3(const GAObject& shading);
    ~GOShadingImpType3() override;

    int32_t GetShadingType() const override { return 3; }
    bool GetColorAt(double x, double y, GOColorNValue& color, bool useNearest) override;
    // The functions at 0 and at 1, whatever the domain.
    void GetEndColors(GOColorNValue& first, GOColorNValue& second) override;
    bool SetFunction(GOFunction* function) override;
    // [0 1] without "Domain".
    void GetDomain(GTable<double>& domain) override;
    // The background counts only when some end does not extend.
    void GetUsedComponents(GTable<bool>& used, bool withBackground) override;
    // The box of both circles (and of the cone's apex when the smaller end extends); false for
    // equal radii and when the larger end extends.
    bool GetNaturalBounds(GRectBase<double>& bounds) override;

    // Reads the entries once; a shading that is no dictionary, a missing "Coords" (or one
    // shorter than six numbers) and entries of the wrong kind raise GAExWrongObjectType and
    // leave the shading unloaded.
    void Load();
    void GetExtend(bool& extend0, bool& extend1);
    // Straight from the dictionary, whatever was loaded.
    void ReadRadialCoords(double& x0, double& y0, double& r0, double& x1, double& y1,
                          double& r1) const;
    // Rewrites "Coords" in place; what was loaded and the bounds stay as they were.
    void SetRadialCoords(double x0, double y0, double r0, double x1, double y1, double r1);

private:
    // The positions s of the circles of the family through the point, up to two, the one
    // painted last first; 0 when no circle passes through it.
    int32_t FindPositions(double px, double py, double s[2]) const;
    // Whether a position lies on the painted part of the family: between the ends, or beyond an
    // end that extends.
    bool IsPaintedPosition(double s) const;

    double mX0 = 0.0;
    double mY0 = 0.0;
    double mR0 = 0.0;
    double mX1 = 0.0;
    double mY1 = 0.0;
    double mR1 = 0.0;
    double mT0 = 0.0;
    double mT1 = 1.0;
    bool mExtend0 = false;
    bool mExtend1 = false;
    bool mLoaded = false;
};
