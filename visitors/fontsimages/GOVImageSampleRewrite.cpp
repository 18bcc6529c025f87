/*
 * Opens an image's samples for a filter stream and stores the result back into the image. The base
 * space set on opening carries the choice between the two ways: passed on to the store function,
 * it makes the image leave its palette, while null keeps the colour space.
 */
#include "visitors/fontsimages/GOVImageSampleRewrite.h"

#include "core/containers/GTable.h"
#include "core/streams/GInStream.h"
#include "model/content/GOUniformColorSpace.h"
#include "model/elements/GOImageInterface.h"
#include "model/resources/GOColorSpaceResource.h"
#include "pdf/objects/GAFilter.h"
#include "visitors/services/GOImageDeIndexer.h"

bool GOVImageIsIndexed(GOImageInterface& image) {
    if (image.IsImageMask())
        return false;
    GOColorSpaceResource* space = image.GetColorSpace();
    return space && space->GetType() == GOColorSpaceResource::kIndexed;
}

void GOVOpenImageSamples(GOImageInterface& image, bool deIndex, GOVImageSamples& out) {
    out.size = image.GetSize();
    // Cleared first so that a reused structure carries no base space over from an earlier image.
    out.baseSpace = nullptr;
    if (deIndex && GOVImageIsIndexed(image)) {
        // The de-indexer refuses palettes over spaces without uniform components.
        out.stream = std::make_unique<GOImageDeIndexer>(image);
        auto* base = dynamic_cast<GOUniformColorSpace*>(image.GetColorSpace()->GetBaseSpace());
        GTable<double> ranges;
        out.components = base->GetComponentRanges(ranges);
        out.baseSpace = image.GetColorSpace()->GetBaseSpace();
        out.bits = 8;
        return;
    }
    out.components = image.GetComponentCount();
    out.bits = image.GetBitsPerComponent();
    out.stream = image.OpenDecodedData(false);
}

void GOVStoreImageSamples(GOImageInterface& image, GInStream& data,
                          const std::pair<int32_t, int32_t>& size, int32_t components,
                          int32_t bits, GOColorSpaceResource* baseSpace) {
    GTable<GAFilter> decoding;
    image.GetFilters(decoding);
    GTable<GAFilter> encoding;
    // The list is in decoding order, and encoding runs the other way: data decoded by ASCII85 and
    // then Flate must be written through Flate first, then ASCII85.
    for (int32_t i = decoding.GetCount() - 1; i >= 0; --i)
        encoding.Append(decoding[i]);
    if (baseSpace) {
        image.SetDataAndColorSpace(data, encoding, size, components, bits, baseSpace, false,
                                   true);
        return;
    }
    const bool dropDecode = image.HasJPXColorSpace();
    image.SetData(data, encoding, size, components, bits, false, dropDecode);
}
