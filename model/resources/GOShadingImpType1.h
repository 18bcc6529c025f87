#pragma once

#include "core/geometry/GMatrix.h"
#include "model/resources/GOShadingImp.h"

// A function-based shading: the colour of a point is the functions of the point's coordinates
// in the shading's own space, which "Matrix" maps to the user's space and "Domain" limits.
class GOShadingImpType1 : public GOShadingImp {
public:
    // The shading must be a dictionary (GAExWrongObjectType otherwise).
    explicit GOShadingImpType1(const GAObject& shading);
    ~GOShadingImpType1() override;

    int32_t GetShadingType() const override { return 1; }
    bool GetColorAt(double x, double y, GOColorNValue& color, bool useNearest) override;
    // [0 1 0 1] without "Domain".
    void GetDomain(GTable<double>& domain) override;
    void GetUsedComponents(GTable<bool>& used, bool withBackground) override;
    // The box of the domain mapped through the matrix; always limited.
    bool GetNaturalBounds(GRectBase<double>& bounds) override;

    // Reads "Matrix" and "Domain" once; entries of the wrong kind raise GAExWrongObjectType and
    // leave the shading unloaded.
    void Load();

private:
    GMatrix mMatrix;
    double mDomainX0 = 0.0;
    double mDomainX1 = 1.0;
    double mDomainY0 = 0.0;
    double mDomainY1 = 1.0;
    bool mLoaded = false;
};
