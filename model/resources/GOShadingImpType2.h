#pragma once

#include "model/resources/GOShadingImp.h"

// An axial shading: the colour varies along the axis from (x0, y0) to (x1, y1) and is constant
// on every line across it. "Coords", "Domain" and "Extend" are read once.
class GOShadingImpType2 : public GOShadingImp {
public:
    // The shading must be a dictionary (GAExWrongObjectType otherwise).
    explicit GOShadingImpType2(const GAObject& shading);
    ~GOShadingImpType2() override;

    int32_t GetShadingType() const override { return 2; }
    bool GetColorAt(double x, double y, GOColorNValue& color, bool useNearest) override;
    // The functions at 0 and at 1, whatever the domain.
    void GetEndColors(GOColorNValue& first, GOColorNValue& second) override;
    bool SetFunction(GOFunction* function) override;
    // [0 1] without "Domain".
    void GetDomain(GTable<double>& domain) override;
    // The background counts only when some end does not extend.
    void GetUsedComponents(GTable<bool>& used, bool withBackground) override;
    // Limited only for a vertical or horizontal axis with an end that does not extend.
    bool GetNaturalBounds(GRectBase<double>& bounds) override;

    // Reads the entries once; a missing "Coords" (or one shorter than four numbers) and entries
    // of the wrong kind raise GAExWrongObjectType and leave the shading unloaded.
    void Load();
    void GetExtend(bool& extend0, bool& extend1);
    // Straight from the dictionary, whatever was loaded.
    void ReadAxialCoords(double& x0, double& y0, double& x1, double& y1) const;
    // Rewrites "Coords" in place; what was loaded and the bounds stay as they were.
    void SetAxialCoords(double x0, double y0, double x1, double y1);

private:
    double mX0 = 0.0;
    double mY0 = 0.0;
    double mX1 = 0.0;
    double mY1 = 0.0;
    double mT0 = 0.0;
    double mT1 = 1.0;
    bool mExtend0 = false;
    bool mExtend1 = false;
    bool mLoaded = false;
    // The axis over its squared length; without an axis (equal points) every point is outside.
    double mAxisX = 0.0;
    double mAxisY = 0.0;
    bool mHasAxis = false;
    // The bounds GetColorAt tests points against, null when they are unlimited; the cached
    // bounds of the base, which never change.
    const GRectBase<double>* mBoundsTest = nullptr;
    bool mBoundsChecked = false;
};
