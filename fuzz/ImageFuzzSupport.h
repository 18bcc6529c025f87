/*
 * Adapts one image resource to the image interface by forwarding. Size, depth, colour space,
 * Decode, filters and data are asked of the resource on each call and nothing is cached, so
 * answers follow the resource's current state. The stencil colour is the one value the adapter
 * itself stores and gives back. Calls need no particular order.
 */
#pragma once

// What the image fuzz targets share: the image interface over an image XObject resource, as the
// image elements give it, without an element. It answers from the resource and ignores changes;
// a target that needs more (its own matrix, a stencil's colour space) overrides those answers.

#include "core/containers/GTable.h"
#include "core/geometry/GMatrix.h"
#include "core/geometry/GRectBase.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GInStream.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOImageInterface.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOImageResource.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GAStream.h"

#include <cstdint>
#include <memory>
#include <utility>

class FuzzResourceImage : public GOImageInterface {
public:
    // The resource must not be null: the forwarding methods go through it without a check.
    explicit FuzzResourceImage(GOImageResource* resource) : mResource(resource) {}

    using GOImageInterface::GetSize;

    // There is no copy to give, so code that clones the image gets null.
    std::unique_ptr<GOObject> Clone(GOCloneStrategy&) const override { return nullptr; }
    void Process(GOVisitor&) override {}
    void ProcessResources(GOVisitor&) override {}
    // An image fills the unit square of its own space, which with the identity matrix below is
    // also its box.
    void GetBBox(GRectBase<double>& box, int32_t) override { box = GRectBase<double>(0, 0, 1, 1); }
    // The flag is ignored; each call opens a new stream, which the caller owns.
    std::unique_ptr<GInStream> OpenDecodedData(bool) override {
        return std::unique_ptr<GInStream>(mResource->GetStream().OpenData(true));
    }
    std::unique_ptr<GInStream> OpenRawData() override {
        return std::unique_ptr<GInStream>(mResource->GetStream().OpenData(false));
    }
    void SetDataAndColorSpace(GInStream&, GTable<GAFilter>&, const std::pair<int32_t, int32_t>&,
                              int32_t, int32_t, GOColorSpaceResource*, bool, bool) override {}
    void SetData(GInStream&, GTable<GAFilter>&, const std::pair<int32_t, int32_t>&, int32_t,
                 int32_t, bool, bool) override {}
    // This override would hide the base's other GetSize overloads; the using-declaration above
    // keeps calls without arguments compiling.
    void GetSize(std::pair<int32_t, int32_t>& size) override { mResource->GetSize(size); }
    int32_t GetBitsPerComponent() override { return mResource->GetBitsPerComponent(); }
    GOColorSpaceResource* GetColorSpace() override { return mResource->GetColorSpace(); }
    const GOColorSpec& GetStencilColor() override { return mStencilColor; }
    void SetColorSpace(GOColorSpaceResource*) override {}
    void SetStencilColor(const GOColorSpec& color) override { mStencilColor = color; }
    void GetGraphicsState(GOGraphicsState&) override {}
    void SetGraphicsState(const GOGraphicsState&) override {}
    bool Overlaps(const GQuad&) override { return false; }
    bool IsImageMask() override { return mResource->IsImageMask(); }
    void SetImageMask(bool) override {}
    bool HasJPXColorSpace() override { return mResource->HasJPXColorSpace(); }
    // The result tells where the values came from, not whether there are any: a resource giving 1
    // 0 yields true with 1 0, one giving nothing yields false with the default ranges filled in.
    bool GetDecode(GTable<double>& values) override {
        mResource->GetDecode(values);
        if (values.GetCount() > 0)
            return true;
        GetDefaultDecode(values);
        return false;
    }
    void SetDecode(const GTable<double>&) override {}
    bool GetInterpolate() override { return mResource->GetInterpolate(); }
    void SetInterpolate(bool) override {}
    void SetMatrix(const GMatrix&) override {}
    // Stays the identity even after SetMatrix, so a subclass that needs a matrix must override
    // both.
    GMatrix GetMatrix() const override { return GMatrix(); }
    void GetFilters(GTable<GAFilter>& filters) override {
        mResource->GetStream().GetFilters(filters);
    }
    int64_t GetEncodedLength() override { return 0; }
    GOElement* GetElement() override { return nullptr; }

private:
    GSharedObject<GOImageResource> mResource;
    // Default-constructed until SetStencilColor is called.
    GOColorSpec mStencilColor;
};
