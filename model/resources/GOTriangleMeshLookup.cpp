/*
 * Finds the colour of a shading at one fixed point from the triangles handed over one by one. A
 * caller writes vertices through FillSlot and calls TakeTriangle for each set of three; Finish
 * then picks the result from what was collected. ColorAt interpolates for both the containing
 * triangle and the nearest edge point, and Finalize passes the values through the shading's
 * functions when there are some. The slots, the best distance and the scratch tables carry over
 * between these calls, so one object serves one request.
 */
#include "model/resources/GOTriangleMeshLookup.h"

#include "core/geometry/GNumericFunctions.h"
#include "model/content/GOColorNValue.h"
#include "model/resources/GOShadingImp.h"

GOTriangleMeshLookup::GOTriangleMeshLookup(GOShadingImp& shading, int32_t n, double x, double y,
                                           bool useNearest)
    : mShading(shading), mCount(n), mStride(n + 2), mX(x), mY(y), mUseNearest(useNearest),
      mHasFunctions(shading.GetFunctions().GetCount() > 0) {
    mSlots.Resize(3 * mStride);
    for (int32_t i = 0; i < 3 * mStride; ++i)
        mSlots[i] = 0.0;
    mValues.Resize(n);
    mLong.Resize(n);
    mShort.Resize(n);
    if (useNearest) {
        const int32_t components = GOShadingImp::GetComponentCountOf(*shading.GetColorSpace());
        for (int32_t i = 0; i < components; ++i)
            mNearestColor.Append(0.0);
    }
}

GOTriangleMeshLookup::~GOTriangleMeshLookup() = default;

// The pointer leads into mSlots, which keeps its size after the constructor. The filled mark is
// not cleared by TakeTriangle, so a caller can overwrite one slot, keep the other two and take the
// next triangle.
double* GOTriangleMeshLookup::FillSlot(int32_t slot) {
    mFilled[slot] = true;
    return mSlots.GetElements() + slot * mStride;
}

void GOTriangleMeshLookup::TakeTriangle() {
    if (!mFilled[0] || !mFilled[1] || !mFilled[2])
        return;
    const double points[6] = {SlotX(0), SlotY(0), SlotX(1), SlotY(1), SlotX(2), SlotY(2)};
    if (IsPointInPolygon(mX, mY, points, 3)) {
        ColorAt(mX, mY, mFoundColor);
        mFound = true;
        return;
    }
    if (!mUseNearest)
        return;
    bool better = false;
    double bestX = 0.0;
    double bestY = 0.0;
    for (int32_t e = 0; e < 3; ++e) {
        const double ax = points[2 * e];
        const double ay = points[2 * e + 1];
        const double dx = points[(2 * e + 2) % 6] - ax;
        const double dy = points[(2 * e + 3) % 6] - ay;
        const double length = dx * dx + dy * dy;
        double t = length > 0.0 ? ((mX - ax) * dx + (mY - ay) * dy) / length : 0.0;
        // Clamping keeps the nearest point on the edge itself. For the edge (0, 0) to (10, 0) and
        // the point (13, 4), t is 1.3 and becomes 1, so the squared distance to (10, 0) is 9 + 16
        // = 25. An edge without length uses its start.
        t = t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t);
        const double px = ax + t * dx;
        const double py = ay + t * dy;
        const double distance = (px - mX) * (px - mX) + (py - mY) * (py - mY);
        // The distance is squared and is kept across triangles, so a later triangle must be
        // strictly closer to replace the colour; on a tie the earlier edge stays.
        if (distance < mBestDistance) {
            mBestDistance = distance;
            bestX = px;
            bestY = py;
            better = true;
        }
    }
    if (better)
        ColorAt(bestX, bestY, mNearestColor);
}

void GOTriangleMeshLookup::TakeNearestVertex(double qx, double qy, double* values) const {
    int32_t nearest = 0;
    double best = 0.0;
    for (int32_t k = 0; k < 3; ++k) {
        const double dx = SlotX(k) - qx;
        const double dy = SlotY(k) - qy;
        const double distance = dx * dx + dy * dy;
        if (k == 0 || distance < best) {
            best = distance;
            nearest = k;
        }
    }
    const double* source = SlotValues(nearest);
    for (int32_t c = 0; c < mCount; ++c)
        values[c] = source[c];
}

// Between the two ends wb is zero or negative, hence the subtraction. With ya = 0, yb = 10 and qy
// = 4, wa is 0.6 and wb is -0.4, which gives 0.6 of a and 0.4 of b. Callers must rule out equal
// heights first, since height is the divisor.
void GOTriangleMeshLookup::EdgeAt(int32_t a, int32_t b, double qy, double* values,
                                  double& x) const {
    const double ya = SlotY(a);
    const double yb = SlotY(b);
    const double height = yb - ya;
    const double wa = (yb - qy) / height;
    const double wb = (ya - qy) / height;
    const double* ca = SlotValues(a);
    const double* cb = SlotValues(b);
    for (int32_t c = 0; c < mCount; ++c)
        values[c] = ca[c] * wa - cb[c] * wb;
    x = SlotX(a) * wa - SlotX(b) * wb;
}

void GOTriangleMeshLookup::ColorAt(double qx, double qy, GTable<double>& out) {
    double* values = mValues.GetElements();
    for (int32_t k = 0; k < 3; ++k) {
        if (SlotX(k) == qx && SlotY(k) == qy) {
            Finalize(SlotValues(k), out);
            return;
        }
    }
    static const int32_t kPairs[3][2] = {{0, 1}, {0, 2}, {1, 2}};
    for (const auto& pair : kPairs) {
        const int32_t i = pair[0];
        const int32_t j = pair[1];
        // An edge lying at q's height has no height to divide by, so it is interpolated along x:
        // xi = 0, xj = 10 and qx = 3 give 0.7 of ci and 0.3 of cj.
        if (SlotY(i) != qy || SlotY(j) != qy)
            continue;
        const double xi = SlotX(i);
        const double xj = SlotX(j);
        if (xj == xi) {
            TakeNearestVertex(qx, qy, values);
        } else {
            const double* ci = SlotValues(i);
            const double* cj = SlotValues(j);
            for (int32_t c = 0; c < mCount; ++c)
                values[c] = ((xj - qx) * ci[c] - (xi - qx) * cj[c]) / (xj - xi);
        }
        Finalize(values, out);
        return;
    }
    // The scanline rule: the vertices ordered by y, the long edge from low to high, the short
    // one through the middle vertex on q's side.
    int32_t low = SlotY(1) < SlotY(0) ? 1 : 0;
    // Slots 0 and 1 are ordered first, then slot 2 is fitted in. Heights 5, 1, 7 start with low =
    // 1 and high = 0; 7 is not below 5, so slot 0 becomes the middle and slot 2 the high one.
    int32_t high = 1 - low;
    int32_t middle = 2;
    if (SlotY(2) < SlotY(low)) {
        middle = low;
        low = 2;
    } else if (!(SlotY(2) < SlotY(high))) {
        middle = high;
        high = 2;
    }
    int32_t shortFrom = low;
    int32_t shortTo = middle;
    if (!(SlotY(low) <= qy && qy <= SlotY(middle))) {
        shortFrom = middle;
        shortTo = high;
    }
    if (SlotY(high) == SlotY(low) || SlotY(shortTo) == SlotY(shortFrom)) {
        TakeNearestVertex(qx, qy, values);
        Finalize(values, out);
        return;
    }
    double xa = 0.0;
    double xb = 0.0;
    EdgeAt(low, high, qy, mLong.GetElements(), xa);
    EdgeAt(shortFrom, shortTo, qy, mShort.GetElements(), xb);
    // Where both edges have the same x there is no span to divide by. Otherwise xa = 2, xb = 6 and
    // qx = 3 mix three quarters of the long edge with one quarter of the short one.
    if (xb == xa) {
        TakeNearestVertex(qx, qy, values);
    } else {
        for (int32_t c = 0; c < mCount; ++c)
            values[c] = (mLong[c] * (xb - qx) - mShort[c] * (xa - qx)) / (xb - xa);
    }
    Finalize(values, out);
}

void GOTriangleMeshLookup::Finalize(const double* values, GTable<double>& out) {
    if (mHasFunctions) {
        if (mInputs.GetCount() != mCount)
            mInputs.Resize(mCount);
        for (int32_t c = 0; c < mCount; ++c)
            mInputs[c] = values[c];
        mShading.EvaluateInputs(mInputs, out);
        return;
    }
    if (out.GetCount() != mCount)
        out.Resize(mCount);
    for (int32_t c = 0; c < mCount; ++c)
        out[c] = values[c];
}

bool GOTriangleMeshLookup::Finish(GOColorNValue& color) {
    if (mFound) {
        color.SetComponents(mFoundColor);
        return true;
    }
    if (mUseNearest) {
        color.SetComponents(mNearestColor);
        return true;
    }
    const GTable<double>& background = mShading.GetBackground();
    if (background.GetCount() == 0)
        return false;
    color.SetComponents(background);
    return true;
}
