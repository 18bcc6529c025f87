#pragma once

#include "core/containers/GTable.h"
#include "core/geometry/GFunction.h"

#include <cstdint>

class GOColorSpaceResource;

// Drops the components of the colorants named "None" from a colour of a special space.
class GONoneComponentRemover : public GFunction {
public:
    // A space that is no Separation or DeviceN space gives a function of no inputs.
    explicit GONoneComponentRemover(GOColorSpaceResource& space);
    ~GONoneComponentRemover() override;

    void Evaluate(const GTable<double>& input, GTable<double>& output) override;
    int32_t GetInputCount() const override { return mKeep.GetCount(); }
    int32_t GetOutputCount() const override { return mKept; }
    int32_t GetDomainSize() const override { return 2 * mKeep.GetCount(); }
    int32_t GetRangeSize() const override { return 2 * mKept; }
    // Empty.
    const GTable<double>& GetDomain() const override;
    GTable<double> GetRange() const override { return GTable<double>(); }

private:
    GTable<bool> mKeep;
    int32_t mKept = 0;
};
