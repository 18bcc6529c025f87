#pragma once

#include "core/containers/GTable.h"
#include "core/geometry/GFunction.h"

#include <cstdint>

// The last step of a conversion into one colorant: one tint from a colour already converted into
// an intermediate space. Mode 0 takes a gray level (the tint is 1 - gray); any other mode takes
// L*, a*, b* and gives the tint that the lightness calls for between paper (L* 100, tint 0) and
// the colorant at full tint (tint 1; darker colours stay at 1).
class GOTintCreatorFunction : public GFunction {
public:
    // One input over [0 1]; the reference lightness is that of paper.
    explicit GOTintCreatorFunction(int32_t mode);
    // Three inputs L* [0 100], a* and b* [-100 100]; the colorant's L* at full tint.
    GOTintCreatorFunction(int32_t mode, double referenceLightness);
    ~GOTintCreatorFunction() override;

    void Evaluate(const GTable<double>& input, GTable<double>& output) override;
    int32_t GetInputCount() const override { return mDomain.GetCount() / 2; }
    int32_t GetOutputCount() const override { return 1; }
    int32_t GetDomainSize() const override { return mDomain.GetCount(); }
    int32_t GetRangeSize() const override { return 2; }
    const GTable<double>& GetDomain() const override { return mDomain; }
    GTable<double> GetRange() const override { return mRange; }

private:
    int32_t mMode;
    double mReferenceLightness;
    GTable<double> mRange;
    GTable<double> mDomain;
};
