/*
 * Reads of the image go through to the resource's stream and attributes, while writes stay in the
 * object's own fields and never reach the resource. Data handed to a setter therefore does not
 * show in later reads: size, bits, filters and streams still come from the resource. Only a colour
 * space or stencil colour set through its own setter is answered back by the matching getter. A
 * test passes the object to code that takes the interface, then inspects the public fields and
 * call counters.
 */
#pragma once

// An image for tests of the filter chain: the image interface answered from an image XObject
// resource, the data setters recording what they were handed.

#include "core/containers/GTable.h"
#include "core/geometry/GMatrix.h"
#include "core/streams/GInStream.h"
#include "core/text/GBuffer.h"
#include "model/GOObject.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOImageInterface.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOImageResource.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GAStream.h"

#include <memory>
#include <utility>

namespace resourceimagestandin {

class ResourceImage : public GOImageInterface {
public:
    // Keeps a reference, so the resource must outlive this object.
    explicit ResourceImage(GOImageResource& resource) : mResource(resource) {}

    // Gives no copy: a caller gets null and must not dereference it.
    std::unique_ptr<GOObject> Clone(GOCloneStrategy&) const override { return nullptr; }
    void Process(GOVisitor&) override {}
    void ProcessResources(GOVisitor&) override {}
    // Leaves the caller's box as it was.
    void GetBBox(GRectBase<double>&, int32_t) override {}
    // The option is only noted for the test; the stream is opened with true whatever its value.
    std::unique_ptr<GInStream> OpenDecodedData(bool option) override {
        mLastReadOption = option;
        return std::unique_ptr<GInStream>(mResource.GetStream().OpenData(true));
    }
    std::unique_ptr<GInStream> OpenRawData() override {
        return std::unique_ptr<GInStream>(mResource.GetStream().OpenData(false));
    }
    void SetDataAndColorSpace(GInStream& data, GTable<GAFilter>& filters,
                              const std::pair<int32_t, int32_t>& size, int32_t components,
                              int32_t bits, GOColorSpaceResource* space, bool encoded,
                              bool dropDecode) override {
        // The space goes to mSetSpace, not mSpace, so GetColorSpace does not return it afterwards.
        mSetSpace = space;
        // The shared recording also counts the call: one call here raises both mDataCalls and
        // mDataAndSpaceCalls by 1.
        SetData(data, filters, size, components, bits, encoded, dropDecode);
        ++mDataAndSpaceCalls;
    }
    void SetData(GInStream& data, GTable<GAFilter>& filters,
                 const std::pair<int32_t, int32_t>& size, int32_t components, int32_t bits,
                 bool encoded, bool dropDecode) override {
        // Emptied first, so a second call replaces the bytes of the first instead of adding to
        // them.
        mSetBytes.SetLength(0);
        GBuffer part;
        // Drains the caller's stream from its current position in pieces of up to 4096; a result
        // of zero or less ends the loop.
        while (data.Read(part, 4096) > 0)
            mSetBytes += part;
        mSetFilters = filters;
        mSetSize = size;
        mSetComponents = components;
        mSetBits = bits;
        mSetEncoded = encoded;
        mSetDropDecode = dropDecode;
        ++mDataCalls;
    }
    void GetSize(std::pair<int32_t, int32_t>& size) override { mResource.GetSize(size); }
    using GOImageInterface::GetSize;
    int32_t GetBitsPerComponent() override { return mResource.GetBitsPerComponent(); }
    GOColorSpaceResource* GetColorSpace() override {
        // Setting null brings back the resource's own space, though the call is still counted.
        return mSpace ? mSpace : mResource.GetColorSpace();
    }
    const GOColorSpec& GetStencilColor() override { return mStencilColor; }
    void SetColorSpace(GOColorSpaceResource* space) override {
        mSpace = space;
        ++mSetColorSpaceCalls;
    }
    void SetStencilColor(const GOColorSpec& color) override { mStencilColor = color; }
    void GetGraphicsState(GOGraphicsState&) override {}
    void SetGraphicsState(const GOGraphicsState&) override {}
    bool Overlaps(const GQuad&) override { return false; }
    bool IsImageMask() override { return mResource.IsImageMask(); }
    void SetImageMask(bool) override {}
    bool HasJPXColorSpace() override { return mResource.HasJPXColorSpace(); }
    bool GetDecode(GTable<double>& values) override {
        mResource.GetDecode(values);
        // True means the values are the resource's own; false means that it gave none and the
        // defaults were filled in.
        if (values.GetCount() > 0)
            return true;
        GetDefaultDecode(values);
        return false;
    }
    void SetDecode(const GTable<double>&) override {}
    bool GetInterpolate() override { return false; }
    void SetInterpolate(bool) override {}
    void SetMatrix(const GMatrix&) override {}
    GMatrix GetMatrix() const override { return GMatrix(); }
    void GetFilters(GTable<GAFilter>& filters) override {
        mResource.GetStream().GetFilters(filters);
    }
    int64_t GetEncodedLength() override { return 0; }
    GOElement* GetElement() override { return nullptr; }

    GOImageResource& mResource;
    // Held without ownership, like mSetSpace: nothing here deletes either.
    GOColorSpaceResource* mSpace = nullptr;
    GOColorSpec mStencilColor;
    bool mLastReadOption = false;
    // What the data setters were handed.
    GBuffer mSetBytes;
    GTable<GAFilter> mSetFilters;
    std::pair<int32_t, int32_t> mSetSize{0, 0};
    int32_t mSetComponents = 0;
    int32_t mSetBits = 0;
    GOColorSpaceResource* mSetSpace = nullptr;
    // This and the other recorded arguments mean something only once mDataCalls is above 0.
    bool mSetEncoded = true;
    bool mSetDropDecode = false;
    int mDataCalls = 0;
    int mDataAndSpaceCalls = 0;
    int mSetColorSpaceCalls = 0;
};

} // namespace resourceimagestandin
