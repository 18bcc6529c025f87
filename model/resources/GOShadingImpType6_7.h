#pragma once

#include "model/resources/GOShadingImp.h"

#include <memory>

class GOMeshShadingData;

// Coons (type 6) and tensor-product (type 7) patch meshes: patches of 4 x 4 control points with
// a colour at each corner. A colour request walks the patch records afresh, searches each patch
// for the parameters (u, v) of the point and blends the corner colours there; later patches win.
// The control grid is laid out as GOPatchGeometry describes.
class GOShadingImpType6_7 : public GOShadingImp {
public:
    static constexpr double kSearchTolerance = 0.0625;

    // The shading must be a stream (GAExWrongObjectType otherwise); "ShadingType" 6 is kept,
    // any other value taken as 7.
    explicit GOShadingImpType6_7(const GAObject& shading);
    ~GOShadingImpType6_7() override;

    int32_t GetShadingType() const override { return mShadingType; }
    // Use-nearest is not used: a point outside every patch gets the background, or false.
    bool GetColorAt(double x, double y, GOColorNValue& color, bool useNearest) override;
    // The ranges of x and y in "Decode".
    bool GetNaturalBounds(GRectBase<double>& bounds) override;

    // Reads the entries and the data once; see GOMeshShadingData::Load for the failures.
    void LoadMeshData();
    // The quarter of the grid for one half of the rows (u) and one half of the columns (v).
    static void SplitPatch(const double* grid, double* quarter, bool secondRows,
                           bool secondColumns);
    // The patch read last by the last walk.
    const double* GetControlGrid() const { return mGrid; }

private:
    int32_t mShadingType;
    double mGrid[32] = {};
    std::unique_ptr<GOMeshShadingData> mMesh;
    // The corner colours c0 to c3 of the patch read last, n values each, and the blended
    // values of the point.
    GTable<double> mCorners;
    GTable<double> mBlend;
    GTable<double> mOutputs;
};
