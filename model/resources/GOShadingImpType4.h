#pragma once

#include "model/resources/GOShadingImp.h"

#include <memory>

class GOMeshShadingData;

// A free-form triangle mesh: vertex records, each with an edge flag that starts a triangle or
// continues the previous one, coloured by Gouraud interpolation. The data is read once and
// walked afresh by every colour request; no triangle list is kept.
class GOShadingImpType4 : public GOShadingImp {
public:
    // The shading must be a stream (GAExWrongObjectType otherwise).
    explicit GOShadingImpType4(const GAObject& shading);
    ~GOShadingImpType4() override;

    int32_t GetShadingType() const override { return 4; }
    // The last triangle that contains the point gives its colour; there is no bounds test.
    bool GetColorAt(double x, double y, GOColorNValue& color, bool useNearest) override;
    // The ranges of x and y in "Decode"; the vertices are not looked at.
    bool GetNaturalBounds(GRectBase<double>& bounds) override;

    // Reads the entries and the data once; see GOMeshShadingData::Load for the failures.
    void Load();

private:
    std::unique_ptr<GOMeshShadingData> mMesh;
};
