#pragma once

#include "core/containers/GTable.h"
#include "core/geometry/GFunction.h"
#include "core/memory/GSharedObject.h"

#include <cstdint>

class GOFunction;
class GOSpecialColorSpace;

// A Separation space's tint transform followed by transfer functions, one per component of the
// alternate space, as one function of the tint: resampled, it becomes the tint transform that
// paints what the transfers would have made of the colours. An additive alternate takes T(o),
// a subtractive one 1 - T(1 - o). Domain [0 1], each output in [0 1].
class GCombinedTintWithTransfers : public GFunction {
public:
    // The list holds one transfer for all components or one per component; a shorter list is
    // extended by its first entry, and a null entry changes nothing. Failures of the space
    // (no tint transform, no alternate) pass.
    GCombinedTintWithTransfers(GOSpecialColorSpace& separation,
                               const GTable<GSharedObject<GOFunction>>& transfers);
    ~GCombinedTintWithTransfers() override;

    void Evaluate(const GTable<double>& input, GTable<double>& output) override;
    int32_t GetInputCount() const override { return 1; }
    int32_t GetOutputCount() const override { return mRange.GetCount() / 2; }
    int32_t GetDomainSize() const override { return 2; }
    int32_t GetRangeSize() const override { return mRange.GetCount(); }
    const GTable<double>& GetDomain() const override { return mDomain; }
    GTable<double> GetRange() const override { return mRange; }

private:
    GSharedObject<GOFunction> mTintTransform;
    GTable<GSharedObject<GOFunction>> mTransfers;
    bool mAdditive;
    GTable<double> mDomain;
    GTable<double> mRange;
    GTable<double> mTintOutputs;
};
