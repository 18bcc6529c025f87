#pragma once

#include "core/containers/GTable.h"
#include "core/geometry/GFunction.h"
#include "core/memory/GSharedObject.h"

#include <cstdint>
#include <vector>

class GOColorSpaceResource;

namespace GOColorSupport {
namespace Private {

// The colorants of a DeviceN colour blended as inks on paper: the process colorants together
// as one CMYK colour, every spot colorant through its own Separation space, each in relative
// XYZ, multiplied component by component and converted to the target space. The inputs are
// the components of the colorants other than "None" (a GONoneComponentRemover goes first).
class GODeviceNFlatXYZBlender : public GFunction {
public:
    GODeviceNFlatXYZBlender(GOColorSpaceResource& deviceN, GOColorSpaceResource& target);
    ~GODeviceNFlatXYZBlender() override;

    // A spot or the process part that cannot be converted is left out of the product; a product
    // the target cannot be had of gives no outputs.
    void Evaluate(const GTable<double>& input, GTable<double>& output) override;
    int32_t GetInputCount() const override { return int32_t(mEntries.size()); }
    int32_t GetOutputCount() const override { return mRange.GetCount() / 2; }
    int32_t GetDomainSize() const override { return 2 * GetInputCount(); }
    int32_t GetRangeSize() const override { return mRange.GetCount(); }
    // Empty.
    const GTable<double>& GetDomain() const override;
    GTable<double> GetRange() const override { return mRange; }

private:
    struct Entry {
        // 0 to 3 the CMYK component, 4 a spot colorant.
        int32_t mKind = 0;
        GSharedObject<GOColorSpaceResource> mSpace;
    };

    std::vector<Entry> mEntries;
    GSharedObject<GOColorSpaceResource> mTarget;
    GTable<double> mRange;
};

} // namespace Private
} // namespace GOColorSupport
