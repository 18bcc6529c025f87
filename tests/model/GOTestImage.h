/*
 * Implements the image interface by splitting its state in two: data, size, decode values and the
 * mask flag live in the resource, while matrix and stencil colour live in the image object. Two
 * images over one resource therefore see each other's data changes but keep their own placement
 * and colour. The mask flag steers the colour methods, which turn to the stencil colour for a mask
 * and to the resource otherwise.
 */
#pragma once

#include "core/containers/GTable.h"
#include "core/geometry/GMatrix.h"
#include "core/geometry/GRectBase.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GInStream.h"
#include "model/GOObject.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOImageInterface.h"
#include "model/resources/GOImageResource.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GAStream.h"

#include <memory>
#include <utility>

// An image through the interface alone, over an image resource, without element or content:
// what the interface answers by itself can be judged on real image dictionaries. The answers
// are the resource's; the matrix is a plain field; new data goes straight into the resource's
// stream. It has no element, no graphics state and no hit test.
class GOTestImage : public GOImageInterface {
public:
    // The resource must not be null, as the methods go through it without a check.
    explicit GOTestImage(GOImageResource* resource) : mResource(resource) {}

    using GOImageInterface::GetSize;

    std::unique_ptr<GOObject> Clone(GOCloneStrategy&) const override { return nullptr; }
    void Process(GOVisitor&) override {}
    void ProcessResources(GOVisitor&) override {}
    // The image fills the unit square in its own space, so the matrix alone sets the box: scaling
    // by 200 and 100 with an offset of 10, 20 gives a box from 10, 20 to 210, 120.
    void GetBBox(GRectBase<double>& box, int32_t) override {
        box = GRectBase<double>(0, 0, 1, 1);
        box.Transform(mMatrix);
    }
    std::unique_ptr<GInStream> OpenDecodedData(bool) override {
        return std::unique_ptr<GInStream>(mResource->GetStream().OpenData(true));
    }
    std::unique_ptr<GInStream> OpenRawData() override {
        return std::unique_ptr<GInStream>(mResource->GetStream().OpenData(false));
    }
    void SetDataAndColorSpace(GInStream& data, GTable<GAFilter>& filters,
                              const std::pair<int32_t, int32_t>& size, int32_t components,
                              int32_t bitsPerComponent, GOColorSpaceResource* space, bool encoded,
                              bool dropDecode) override {
        // The data goes in first, so SetData still sees the colour space the image had before. A
        // null space keeps that one, and for a mask the argument is ignored, the stencil colour
        // staying as it was.
        SetData(data, filters, size, components, bitsPerComponent, encoded, dropDecode);
        if (space && !IsImageMask())
            mResource->SetColorSpace(space);
    }
    void SetData(GInStream& data, GTable<GAFilter>& filters,
                 const std::pair<int32_t, int32_t>& size, int32_t components,
                 int32_t bitsPerComponent, bool encoded, bool dropDecode) override {
        // Filters have to be fitted before the stream receives them, since the stream is given the
        // same table. A mask passes no colour space, and its bits per component are left alone
        // below.
        FitFiltersToImageData(filters, size, components, bitsPerComponent,
                              IsImageMask() ? nullptr : GetColorSpace());
        mResource->GetStream().SetData(data, filters, encoded);
        mResource->SetSize(size);
        if (!IsImageMask())
            mResource->SetBitsPerComponent(bitsPerComponent);
        // An empty table leaves no explicit decode values, which sends GetDecode to its defaults.
        if (dropDecode)
            mResource->SetDecode(GTable<double>());
    }
    void GetSize(std::pair<int32_t, int32_t>& size) override { mResource->GetSize(size); }
    int32_t GetBitsPerComponent() override { return mResource->GetBitsPerComponent(); }
    GOColorSpaceResource* GetColorSpace() override {
        return IsImageMask() ? mStencilColor.GetColorSpace() : mResource->GetColorSpace();
    }
    const GOColorSpec& GetStencilColor() override { return mStencilColor; }
    void SetColorSpace(GOColorSpaceResource* space) override {
        if (IsImageMask())
            mStencilColor.SetColorSpace(space);
        else
            mResource->SetColorSpace(space);
    }
    void SetStencilColor(const GOColorSpec& color) override { mStencilColor = color; }
    void GetGraphicsState(GOGraphicsState&) override {}
    void SetGraphicsState(const GOGraphicsState&) override {}
    bool Overlaps(const GQuad&) override { return false; }
    bool IsImageMask() override { return mResource->IsImageMask(); }
    // Switching the flag also switches which colour space GetColorSpace reports; the other one
    // stays stored and returns when the flag is switched back.
    void SetImageMask(bool on) override { mResource->SetImageMask(on); }
    bool HasJPXColorSpace() override { return mResource->HasJPXColorSpace(); }
    // The table is filled either way; the result tells whether the values came from the resource
    // (true) or are the defaults (false).
    bool GetDecode(GTable<double>& values) override {
        mResource->GetDecode(values);
        if (values.GetCount() > 0)
            return true;
        GetDefaultDecode(values);
        return false;
    }
    void SetDecode(const GTable<double>& values) override { mResource->SetDecode(values); }
    bool GetInterpolate() override { return mResource->GetInterpolate(); }
    void SetInterpolate(bool on) override { mResource->SetInterpolate(on); }
    void SetMatrix(const GMatrix& matrix) override { mMatrix = matrix; }
    GMatrix GetMatrix() const override { return mMatrix; }
    void GetFilters(GTable<GAFilter>& filters) override {
        mResource->GetStream().GetFilters(filters);
    }
    int64_t GetEncodedLength() override {
        // Measures by running a freshly opened raw stream to its end, so streams opened earlier by
        // callers are not used up. If none can be opened the length is 0.
        std::unique_ptr<GInStream> raw = OpenRawData();
        return raw ? raw->SkipToEnd() : 0;
    }
    GOElement* GetElement() override { return nullptr; }

    GOImageResource* GetResource() const { return mResource.Get(); }

private:
    GSharedObject<GOImageResource> mResource;
    GOColorSpec mStencilColor;
    GMatrix mMatrix;
};
