/*
 * Finds the colour of a point in a mesh of curved patches by decoding the patch records from the
 * start at each request. The control grid and the corner colours carry over from record to record,
 * because a record with a nonzero flag leaves out the side it shares with the patch before it. A
 * Coons patch is filled up to a full 4 x 4 grid, so one search and one blend serve both types.
 * Functions or the background come in once, after the walk.
 */
#include "model/resources/GOShadingImpType6_7.h"

#include "core/streams/GBitReader.h"
#include "core/streams/GMemoryInStream.h"
#include "core/text/GName.h"
#include "model/content/GOColorNValue.h"
#include "model/native/GOMeshShadingData.h"
#include "model/native/GOPatchGeometry.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAExWrongObjectType.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAStream.h"

namespace {

// The grid positions (row, column) in the order a record gives its points.
constexpr int32_t kPatchOrder[16][2] = {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 3}, {2, 3},
                                        {3, 3}, {3, 2}, {3, 1}, {3, 0}, {2, 0}, {1, 0},
                                        {1, 1}, {1, 2}, {2, 2}, {2, 1}};

} // namespace

GOShadingImpType6_7::GOShadingImpType6_7(const GAObject& shading)
    : GOShadingImp(shading), mShadingType(7), mMesh(std::make_unique<GOMeshShadingData>()) {
    if (shading.GetType() != GAObjectImp::kStream)
        throw GAExWrongObjectType();
    if (GAStream(shading).GetDict().GetNumber(GName("ShadingType")).GetInt() == 6)
        mShadingType = 6;
}

// Defined here, where GOMeshShadingData is a complete type: the header only declares it, and
// unique_ptr cannot delete an incomplete type.
GOShadingImpType6_7::~GOShadingImpType6_7() {
    mMesh.reset();
}

void GOShadingImpType6_7::LoadMeshData() {
    // The entry named here is the value GetThirdValue returns later, which GetColorAt hands to
    // RecordSize.
    mMesh->Load(*this, "BitsPerFlag", true);
}

void GOShadingImpType6_7::SplitPatch(const double* grid, double* quarter, bool secondRows,
                                     bool secondColumns) {
    GOPatchGeometry::SplitPatch(grid, quarter, secondRows, secondColumns);
}

bool GOShadingImpType6_7::GetColorAt(double x, double y, GOColorNValue& color, bool) {
    LoadMeshData();
    const GOMeshShadingData& mesh = *mMesh;
    const int32_t n = mesh.GetComponentCount();
    const bool coons = mShadingType == 6;
    if (mCorners.GetCount() != 4 * n)
        mCorners.Resize(4 * n);
    // The colours of an earlier request are cleared. The grid still holds that request's last
    // points, but they are not searched while complete is false.
    for (int32_t c = 0; c < 4 * n; ++c)
        mCorners[c] = 0.0;
    if (mBlend.GetCount() != n)
        mBlend.Resize(n);
    const GBuffer& data = mesh.GetData();
    GMemoryInStream stream(data);
    GBitReader reader(stream);
    // Whether the grid and the corners hold a patch of which every point was read: a record
    // that continues a patch never read makes none, and neither do those that continue it.
    bool complete = false;
    bool found = false;
    int64_t offset = 0;
    while (offset < data.Length()) {
        const uint32_t flag = mesh.ReadFlag(reader);
        // A continued patch leaves out four points and two colours: 12 points become 8 for a Coons
        // patch, 16 become 12 for a tensor-product one.
        const int32_t points = (coons ? 12 : 16) - (flag == 0 ? 0 : 4);
        const int32_t colors = flag == 0 ? 4 : 2;
        const int64_t size = mesh.RecordSize(mesh.GetThirdValue(), points, colors);
        // A record cut short ends the walk before any of it reaches the grid; a colour found in an
        // earlier patch still counts.
        if (offset + size > data.Length())
            break;
        int32_t first = 0;
        int32_t firstColor = 0;
        if (flag != 0) {
            // The shared side and its two colours, taken before any of them is overwritten.
            double side[8];
            for (int32_t k = 0; k < 4; ++k) {
                // The first twelve positions run round the border, so the shared side starts at 3
                // * flag. Flag 1 takes positions 3 to 6, which is column 3 from row 0 to row 3;
                // flag 3 takes 9, 10 and 11 and wraps round to 0.
                const int32_t* from = kPatchOrder[(3 * flag + k) % 12];
                side[2 * k] = mGrid[GOPatchGeometry::XIndex(from[0], from[1])];
                side[2 * k + 1] = mGrid[GOPatchGeometry::YIndex(from[0], from[1])];
            }
            for (int32_t k = 0; k < 4; ++k) {
                mGrid[GOPatchGeometry::XIndex(0, k)] = side[2 * k];
                mGrid[GOPatchGeometry::YIndex(0, k)] = side[2 * k + 1];
            }
            const int32_t c0 = int32_t(flag);
            // The shared colours lie at the ends of that side: flag 1 takes c1 and c2, flag 3
            // takes c3 and c0.
            const int32_t c1 = int32_t(flag + 1) % 4;
            for (int32_t c = 0; c < n; ++c) {
                const double value0 = mCorners[c0 * n + c];
                const double value1 = mCorners[c1 * n + c];
                mCorners[c] = value0;
                mCorners[n + c] = value1;
            }
            first = 4;
            firstColor = 2;
        } else {
            complete = true;
        }
        for (int32_t k = first; k < first + points; ++k) {
            const int32_t* to = kPatchOrder[k];
            mesh.ReadPoint(reader, mGrid[GOPatchGeometry::XIndex(to[0], to[1])],
                           mGrid[GOPatchGeometry::YIndex(to[0], to[1])]);
        }
        for (int32_t k = firstColor; k < 4; ++k)
            mesh.ReadColor(reader, mCorners.GetElements() + k * n);
        reader.Reset();
        offset += size;
        // The inner points that make the tensor-product surface the Coons surface of the
        // sides, so that both types are searched alike.
        if (coons)
            GOPatchGeometry::SetCoonsInnerPoints(mGrid);
        // The points were read all the same, which keeps the reader and the offset in step for the
        // next record.
        if (!complete)
            continue;
        double u = 0.0;
        double v = 0.0;
        if (!GOPatchGeometry::FindPatchParameters(mGrid, u, v, 1.0, x, y, kSearchTolerance,
                                                  kSearchTolerance))
            continue;
        const double* c0 = mCorners.GetElements();
        const double* c1 = c0 + n;
        const double* c2 = c1 + n;
        const double* c3 = c2 + n;
        // A bilinear blend: u leads from c0 to c3 and from c1 to c2, v from c0 to c1 and from c3
        // to c2. With u = 0.25 and v = 0.5, c0 and c1 weigh 0.375 each, c2 and c3 0.125 each.
        for (int32_t c = 0; c < n; ++c)
            mBlend[c] = ((1 - u) * c0[c] + u * c3[c]) * (1 - v) + (u * c2[c] + (1 - u) * c1[c]) * v;
        found = true;
    }
    if (found) {
        // With functions present the blended values are their inputs, not colours, so they are
        // evaluated after the interpolation and only for the patch that won.
        if (GetFunctions().GetCount() > 0) {
            EvaluateInputs(mBlend, mOutputs);
            color.SetComponents(mOutputs);
        } else {
            color.SetComponents(mBlend);
        }
        return true;
    }
    const GTable<double>& background = GetBackground();
    if (background.GetCount() == 0)
        return false;
    color.SetComponents(background);
    return true;
}

bool GOShadingImpType6_7::GetNaturalBounds(GRectBase<double>& bounds) {
    LoadMeshData();
    mMesh->GetNaturalBounds(bounds);
    return true;
}
