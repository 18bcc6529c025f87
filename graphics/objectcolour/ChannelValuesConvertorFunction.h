#pragma once

#include "core/containers/GTable.h"
#include "core/geometry/GFunction.h"
#include "graphics/objectcolour/ChannelValuesConvertor.h"

// The channel remap of a special colour space as a function of its n components to the m
// components of the destination, for the conversion of shadings. Domain and range are [0 1]
// per component.
class ChannelValuesConvertorFunction : public GFunction {
public:
    ChannelValuesConvertorFunction(GOColorSpaceResource& source, const GOChannelRemapTable& remap,
                                   GOColorSpaceResource& destination);
    ~ChannelValuesConvertorFunction() override;

    void Evaluate(const GTable<double>& input, GTable<double>& output) override;
    int32_t GetInputCount() const override { return mDomain.GetCount() / 2; }
    int32_t GetOutputCount() const override { return mRange.GetCount() / 2; }
    int32_t GetDomainSize() const override { return mDomain.GetCount(); }
    int32_t GetRangeSize() const override { return mRange.GetCount(); }
    const GTable<double>& GetDomain() const override { return mDomain; }
    GTable<double> GetRange() const override { return mRange; }

private:
    ChannelValuesConvertor mConvertor;
    GTable<double> mDomain;
    GTable<double> mRange;
};
