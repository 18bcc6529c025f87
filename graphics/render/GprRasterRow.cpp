#include "graphics/render/GprRasterRow.h"

#include "core/streams/GException.h"
#include "graphics/render/GprColorContext.h"

GprRasterRow::GprRasterRow(const GprColorContext& context)
    : mFirstX(-1), mEndX(-1), mProcessCount(0), mSpotCount(0), mStride(0) {
    SetColorModel(context.GetProcessSpace(), context.GetInkChannelMap());
}

GprRasterRow::GprRasterRow(const GprColorContext& context, int32_t processCount)
    : mFirstX(-1), mEndX(-1), mProcessCount(0), mSpotCount(0), mStride(0) {
    SetColorModel(context.GetProcessSpace(), context.GetInkChannelMap(), processCount);
}

GprRasterRow::GprRasterRow(int32_t first, int32_t end, const GprColorContext& context)
    : mFirstX(first), mEndX(end), mProcessCount(0), mSpotCount(0), mStride(0) {
    Reset(first, end, context);
}

void GprRasterRow::Reset(int32_t first, int32_t end, const GprColorContext& context) {
    mFirstX = first;
    mEndX = end;
    SetColorModel(context.GetProcessSpace(), context.GetInkChannelMap());
    const int32_t n = end > first ? end - first : 0;
    const int64_t values = int64_t(n) * mStride;
    if (values > INT32_MAX)
        throw GMemoryException();
    mValues.Resize(int32_t(values));
    mShapes.Resize(n);
    mOpacities.Resize(n);
}

GprRasterRow::~GprRasterRow() = default;

void GprRasterRow::SetColorModel(const GprProcessSpace& processSpace,
                                 const GSharedObject<GprInkChannelMap>& inkMap) {
    SetColorModel(processSpace, inkMap, processSpace.GetComponentCount());
}

void GprRasterRow::SetColorModel(const GprProcessSpace& processSpace,
                                 const GSharedObject<GprInkChannelMap>& inkMap,
                                 int32_t processCount) {
    mProcessSpace = processSpace;
    mInkMap = inkMap;
    mProcessCount = processCount;
    mSpotCount = inkMap.IsNull() ? 0 : inkMap->GetSpotCount();
    mStride = mProcessCount + mSpotCount;
}

void GprRemoveBackdrop(GprRasterRow& group, const GprRasterRow& backdrop) {
    const int32_t n = group.GetPixelCount();
    const int32_t stride = group.mStride;
    for (int32_t i = 0; i < n; ++i) {
        const double ag = group.mShapes[i] * group.mOpacities[i];
        const double a0 = backdrop.mShapes[i] * backdrop.mOpacities[i];
        if (ag == 0 || ag == 1 || a0 == 0)
            continue;
        const double factor = a0 / ag - a0;
        double* c = group.mValues.GetElements() + int64_t(i) * stride;
        const double* c0 = backdrop.mValues.GetElements() + int64_t(i) * stride;
        for (int32_t k = 0; k < stride; ++k)
            c[k] += (c[k] - c0[k]) * factor;
    }
}
