#pragma once

#include "model/resources/GOShadingImp.h"

#include <memory>

class GOMeshShadingData;

// A lattice-form triangle mesh: rows of "VerticesPerRow" vertex records, each pair of
// neighbouring rows making two triangles per column, coloured by Gouraud interpolation. The
// data is read once and walked afresh by every colour request.
class GOShadingImpType5 : public GOShadingImp {
public:
    // The shading must be a stream (GAExWrongObjectType otherwise).
    explicit GOShadingImpType5(const GAObject& shading);
    ~GOShadingImpType5() override;

    int32_t GetShadingType() const override { return 5; }
    // The last triangle that contains the point gives its colour; fewer than two vertices per
    // row make no triangle; there is no bounds test.
    bool GetColorAt(double x, double y, GOColorNValue& color, bool useNearest) override;
    // The ranges of x and y in "Decode"; the vertices are not looked at.
    bool GetNaturalBounds(GRectBase<double>& bounds) override;

    // Reads the entries and the data once; see GOMeshShadingData::Load for the failures.
    void Load();

private:
    std::unique_ptr<GOMeshShadingData> mMesh;
};
