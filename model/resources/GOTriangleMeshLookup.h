#pragma once

#include "core/containers/GTable.h"

#include <cstdint>

class GOColorNValue;
class GOShadingImp;

// One colour request over a triangle mesh: three vertex slots that the mesh's reader fills, the
// triangles it hands over, the colour of the last triangle that contains the point (Gouraud
// interpolation), and, for use-nearest, the colour at the nearest point of the nearest edge.
class GOTriangleMeshLookup {
public:
    // n colour values per vertex; the shading's functions, when it has some, turn them into the
    // colour.
    GOTriangleMeshLookup(GOShadingImp& shading, int32_t n, double x, double y, bool useNearest);
    GOTriangleMeshLookup(const GOTriangleMeshLookup&) = delete;
    GOTriangleMeshLookup& operator=(const GOTriangleMeshLookup&) = delete;
    ~GOTriangleMeshLookup();

    // The values of a slot (0 to 2): x, y, then the n colour values. Filling it marks it used.
    double* FillSlot(int32_t slot);
    // Takes the triangle of the three slots; a slot never filled makes no triangle.
    void TakeTriangle();
    // The result: the colour of the last containing triangle; else with use-nearest the nearest
    // colour (all zeros without any triangle); else the background when there is one; else
    // false with the colour untouched.
    bool Finish(GOColorNValue& color);

private:
    double SlotX(int32_t k) const { return mSlots[k * mStride]; }
    double SlotY(int32_t k) const { return mSlots[k * mStride + 1]; }
    const double* SlotValues(int32_t k) const { return mSlots.GetElements() + k * mStride + 2; }
    // The colour at (qx, qy) of the triangle into out (the function outputs with functions).
    void ColorAt(double qx, double qy, GTable<double>& out);
    // The values on the edge from slot a to slot b at height qy, and the edge's x there.
    void EdgeAt(int32_t a, int32_t b, double qy, double* values, double& x) const;
    void TakeNearestVertex(double qx, double qy, double* values) const;
    void Finalize(const double* values, GTable<double>& out);

    GOShadingImp& mShading;
    int32_t mCount;
    int32_t mStride;
    double mX;
    double mY;
    bool mUseNearest;
    bool mHasFunctions;
    bool mFound = false;
    bool mFilled[3] = {false, false, false};
    double mBestDistance = 1e37;
    GTable<double> mSlots;
    GTable<double> mFoundColor;
    GTable<double> mNearestColor;
    // Scratch: interpolated values, the long and the short edge, function inputs.
    GTable<double> mValues;
    GTable<double> mLong;
    GTable<double> mShort;
    GTable<double> mInputs;
};
