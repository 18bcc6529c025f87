#pragma once

#include "core/memory/GNonCopyable.h"
#include "core/memory/GRefCount.h"
#include "graphics/colour/cmm/ZCMCodes.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// A colour transform built by an engine, with the colour-space codes and channel counts of its
// profiles in chain order (a device link: input side, then output side), so that callers can
// size their buffers: the first entries describe the input, the last the output. Held only
// through ZCMLinkRef.
class ZCMEngineLink : public GRefCount, private GNonCopyable {
public:
    ~ZCMEngineLink() override;

    // count pixels of packed samples in the pixel formats the link was made with.
    virtual bool Transform(int32_t count, const void* input, void* output) = 0;
    // count colours of one double per channel, colours one after another; output holds count
    // times the last channel count.
    virtual bool TransformColors(int32_t count, const double* input, double* output) = 0;
    // As TransformColors, for output the caller reads only after it has left the caches: the
    // link may write it to memory past them (see GCConverter::ConvertColorsPastCaches). By
    // default, TransformColors.
    virtual bool TransformColorsPastCaches(int32_t count, const double* input, double* output);
    // As TransformColors, for colours that seldom repeat the same few: the link may evaluate them
    // a batch at a time (see GCConverter::ConvertColorsInBatches). By default, TransformColors.
    virtual bool TransformColorsInBatches(int32_t count, const double* input, double* output);

    void AddColorSpace(int32_t colorSpace) { mColorSpaces.push_back(colorSpace); }
    void AddChannelCount(int32_t channels) { mChannelCounts.push_back(channels); }
    // An index outside the lists answers kZCMSpaceOther and 0 channels, which no caller can
    // mistake for a colour it can convert.
    // Asked for every colour converted: kept inline.
    int32_t GetColorSpace(int32_t index) const {
        return index >= 0 && size_t(index) < mColorSpaces.size() ? mColorSpaces[size_t(index)]
                                                                 : int32_t(kZCMSpaceOther);
    }
    int32_t GetChannelCount(int32_t index) const {
        return index >= 0 && size_t(index) < mChannelCounts.size() ? mChannelCounts[size_t(index)]
                                                                   : 0;
    }
    int32_t GetColorSpaceCount() const { return int32_t(mColorSpaces.size()); }

protected:
    ZCMEngineLink() = default;

private:
    std::vector<int32_t> mColorSpaces;
    std::vector<int32_t> mChannelCounts;
};
