#pragma once

#include "core/containers/GTable.h"
#include "core/memory/GSharedObject.h"
#include "graphics/objectcolour/GOChannelRemapTable.h"

#include <cstdint>
#include <memory>

class GOColorNValue;
class GOColorSpaceResource;

// The values of a special colour space remapped channel by channel into a destination space as
// a channel remap says: moved to a destination channel, dropped, or converted into the process
// colorants (through the whole source space with the other channels at 0, or through the
// colorant's own Separation space). Channels meeting in one destination channel combine as
// overlapping inks, 1 - (1 - a)(1 - b). The decisions are those of the channel remap image
// filter; a channel without a destination channel, or whose conversion into DeviceCMYK gives
// no colour, adds nothing.
class ChannelValuesConvertor {
public:
    ChannelValuesConvertor(GOColorSpaceResource& source, const GOChannelRemapTable& remap,
                           GOColorSpaceResource& destination);
    ~ChannelValuesConvertor();

    // The m destination components of the n source components.
    std::unique_ptr<GOColorNValue> Convert(const GOColorNValue& value) const;
    void ConvertComponents(const GTable<double>& value, GTable<double>& out) const;

    int32_t GetSourceCount() const { return mSourceCount; }
    int32_t GetDestinationCount() const { return mDestinationCount; }

private:
    void AccumulateProcess(GOColorSpaceResource* space, const GTable<double>& components,
                           GTable<double>& out) const;

    GSharedObject<GOColorSpaceResource> mSource;
    GTable<GSharedObject<GOColorSpaceResource>> mColorantSpaces;
    GTable<int32_t> mKinds;
    GTable<int32_t> mProcessIndexes;
    GTable<int32_t> mDestinationIndexes;
    int32_t mSourceCount = 0;
    int32_t mDestinationCount = 0;
};
