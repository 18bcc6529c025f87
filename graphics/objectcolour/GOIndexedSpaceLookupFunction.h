#pragma once

#include "core/containers/GTable.h"
#include "core/geometry/GFunction.h"
#include "core/memory/GSharedObject.h"

#include <cstdint>

class GOColorSpaceResource;
class GOIndexedSpace;

// A palette index of an Indexed space to the base-space colour of that entry: the input
// truncated toward zero and limited to the palette.
class GOIndexedSpaceLookupFunction : public GFunction {
public:
    // A missing or non-number high value raises GOSimpleException 1112019.
    explicit GOIndexedSpaceLookupFunction(GOIndexedSpace& space);
    ~GOIndexedSpaceLookupFunction() override;

    // A bad palette raises GOSimpleException 1112026.
    void Evaluate(const GTable<double>& input, GTable<double>& output) override;
    int32_t GetInputCount() const override { return 1; }
    int32_t GetOutputCount() const override { return mRange.GetCount() / 2; }
    int32_t GetDomainSize() const override { return 2; }
    int32_t GetRangeSize() const override { return mRange.GetCount(); }
    const GTable<double>& GetDomain() const override { return mDomain; }
    GTable<double> GetRange() const override { return mRange; }

private:
    GSharedObject<GOColorSpaceResource> mSpace;
    GOIndexedSpace* mIndexed;
    GTable<double> mDomain;
    GTable<double> mRange;
};
