/*
 * Lets the channel convertor stand in as a function: the constructor sizes domain and range from
 * the convertor's component counts, and evaluation goes straight to it.
 */
#include "graphics/objectcolour/ChannelValuesConvertorFunction.h"

ChannelValuesConvertorFunction::ChannelValuesConvertorFunction(GOColorSpaceResource& source,
                                                               const GOChannelRemapTable& remap,
                                                               GOColorSpaceResource& destination)
    : mConvertor(source, remap, destination) {
    // Two source components give the domain 0 1 0 1, so GetInputCount answers 4 / 2 = 2.
    for (int32_t i = 0; i < mConvertor.GetSourceCount(); ++i) {
        mDomain.Append(0.0);
        mDomain.Append(1.0);
    }
    for (int32_t i = 0; i < mConvertor.GetDestinationCount(); ++i) {
        mRange.Append(0.0);
        mRange.Append(1.0);
    }
}

ChannelValuesConvertorFunction::~ChannelValuesConvertorFunction() = default;

void ChannelValuesConvertorFunction::Evaluate(const GTable<double>& input, GTable<double>& output) {
    mConvertor.ConvertComponents(input, output);
}
