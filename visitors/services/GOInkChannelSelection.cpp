/*
 * Decides which channels of a pixel count as ink and whether their values are added up. One
 * function fills the selection from an image's colour space, the other from a rendered page's
 * channels and an ink mode; IsCounted and ValuesPerPixel then answer from the mode, the mask and
 * the sum flag. Both functions reset the selection first, so a space or mode they do not handle
 * ends with no channel counted.
 */
#include "visitors/services/GOInkChannelSelection.h"

#include "core/containers/GTable.h"
#include "core/text/GBuffer.h"
#include "graphics/render/GprProcessSpace.h"
#include "graphics/render/GprRenderedImage.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOSpecialColorSpace.h"

namespace {
namespace inkchannelselection {

const int32_t kNoneColorant = 1;
const int32_t kAllColorant = 2;
// The black of a CMYK process space.
const int32_t kBlackChannel = 3;

bool CountsAsInk(const GBuffer& name) {
    // Only the two special classes are excluded; a name of any other class counts.
    const int32_t sort = ClassifyColorantName(name);
    return sort != kNoneColorant && sort != kAllColorant;
}

void SelectColorants(GOColorSpaceResource& space, GOInkChannelSelection& selection) {
    auto* special = dynamic_cast<GOSpecialColorSpace*>(&space);
    // Leaving here or at the empty name list keeps the caller's reset selection, in which no
    // channel counts.
    if (special == nullptr)
        return;
    GTable<GBuffer> names;
    special->GetColorantNames(names);
    if (names.GetCount() == 0)
        return;
    selection.mChannelCount = names.GetCount();
    selection.mMask.assign(size_t(names.GetCount()), false);
    int32_t counted = 0;
    for (int32_t i = 0; i < names.GetCount(); ++i) {
        selection.mMask[size_t(i)] = CountsAsInk(names[i]);
        counted += selection.mMask[size_t(i)] ? 1 : 0;
    }
    // For the names Cyan, None and a spot colour, two of three count and the mask decides. The
    // list is not empty here, so "none" and "all" cannot both hold.
    if (counted == 0)
        selection.mMode = GOInkChannelSelection::kNoChannel;
    else if (counted == names.GetCount())
        selection.mMode = GOInkChannelSelection::kAllChannels;
    else
        selection.mMode = GOInkChannelSelection::kMaskedChannels;
}

} // namespace inkchannelselection
} // namespace

bool GOInkChannelSelection::IsCounted(int32_t channel) const {
    if (channel < 0 || channel >= mChannelCount)
        return false;
    if (mMode == kAllChannels)
        return true;
    // A mask shorter than the channel count leaves the remaining channels uncounted.
    return mMode == kMaskedChannels && size_t(channel) < mMask.size() && mMask[size_t(channel)];
}

int32_t GOInkChannelSelection::ValuesPerPixel() const {
    // One value even if no channel counts: the sum exists for each pixel regardless.
    if (mSum)
        return 1;
    if (mMode == kAllChannels)
        return mChannelCount;
    int32_t counted = 0;
    for (int32_t i = 0; i < mChannelCount; ++i)
        counted += IsCounted(i) ? 1 : 0;
    return counted;
}

void SelectImageInkChannels(GOColorSpaceResource* space, GOInkChannelSelection& selection,
                            bool& additive) {
    using namespace inkchannelselection;
    selection = GOInkChannelSelection();
    selection.mSum = true;
    additive = false;
    // The channels are then those of the base space, not the single index stored per pixel. The
    // null test comes afterwards so that it covers the resolved space too.
    if (space != nullptr && space->GetType() == GOColorSpaceResource::kIndexed)
        space = GOColorSpaceResource::ResolveBaseSpace(space);
    if (space == nullptr)
        return;
    switch (space->GetType()) {
    case GOColorSpaceResource::kSeparation:
    case GOColorSpaceResource::kDeviceN:
        SelectColorants(*space, selection);
        return;
    case GOColorSpaceResource::kDeviceCMYK:
        selection.mChannelCount = 4;
        selection.mMode = GOInkChannelSelection::kAllChannels;
        return;
    case GOColorSpaceResource::kDeviceGray:
        selection.mChannelCount = 1;
        selection.mMode = GOInkChannelSelection::kAllChannels;
        // A gray value of 0 is black, so the values run against the amount of ink; the flag tells
        // the caller.
        additive = true;
        return;
    default:
        return;
    }
}

void SelectRenderedInkChannels(GprRenderedImage& image, int32_t inkMode,
                               GOInkChannelSelection& selection) {
    using namespace inkchannelselection;
    selection = GOInkChannelSelection();
    const int32_t process = GprProcessSpace(image.GetColorSpace().Get()).GetComponentCount();
    const int32_t spots = image.GetInkChannelMap()->GetSpotCount();
    selection.mChannelCount = process + spots;
    switch (inkMode) {
    case kInkModeTotal:
        selection.mMode = GOInkChannelSelection::kAllChannels;
        selection.mSum = true;
        return;
    case kInkModeSelectedTotal:
    case kInkModeEachSelected:
        selection.mMode = GOInkChannelSelection::kMaskedChannels;
        selection.mMask.assign(size_t(selection.mChannelCount), true);
        selection.mSum = inkMode == kInkModeSelectedTotal;
        return;
    case kInkModeEachButBlack:
        selection.mMode = GOInkChannelSelection::kMaskedChannels;
        selection.mMask.assign(size_t(selection.mChannelCount), true);
        // With fewer than four process components, index 3 would be a spot ink or out of range, so
        // nothing is removed. A CMYK page with two spots has 6 channels, of which 5 count.
        if (process > kBlackChannel)
            selection.mMask[size_t(kBlackChannel)] = false;
        selection.mSum = false;
        return;
    default:
        selection.mMode = GOInkChannelSelection::kNoChannel;
        return;
    }
}
