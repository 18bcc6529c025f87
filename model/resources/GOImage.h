#pragma once

#include "core/memory/GSharedObject.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOImageInterface.h"
#include "model/elements/GOXObject.h"

#include <cstdint>
#include <memory>
#include <utility>

class GAObject;
class GAStream;
class GBuffer;
class GOContent;
class GOImageResource;

// A placed image XObject: its image resource with the element's own state, the fill colour of a
// stencil mask and a default colour space that overrides the resource's while set. The resource
// may be shared with other elements: every setter that changes the image dictionary first makes
// the element's own shallow copy of it, so the others keep the old image.
class GOImage : public GOImageInterface, public GOXObject {
public:
    static constexpr int32_t kKind = 29;

    // An element without a resource yet, which it takes with SetResource.
    GOImage();
    // An element over the image resource (a reference taken).
    explicit GOImage(GOImageResource* resource);
    // An element over a new image XObject of the document, made from the data: raw samples
    // encoded on the way when encode is set, else data that already went through the filters.
    // The filter list is fitted to the image first.
    GOImage(GODocument& document, const std::pair<int32_t, int32_t>& size, int32_t bitsPerComponent,
            GInStream& data, GOColorSpaceResource* space, GTable<GAFilter>& filters, bool encode);
    GOImage(const GOImage& other, GOCloneStrategy& strategy);
    ~GOImage() override;

    // The element and the interface both have these slots; named through an image they are the
    // element's, and one override serves both.
    using GOImageInterface::GetSize;

    // GOXObject's kinds with 29 and the interface's 52.
    const GOObjectKindSet& GetKindSet() const override;
    std::unique_ptr<GOObject> Clone(GOCloneStrategy& strategy) const override;
    // The clip state when clipping kinds are wanted, the soft mask, the resource once (a
    // replacement taken by a selected element), the colour space unless the resource was
    // replaced, then VisitImage.
    void Process(GOVisitor& visitor) override;
    void ProcessResources(GOVisitor& visitor) override;
    // Space 0: the unit square through the matrix; 1 and 2 further through the walk's content or
    // page matrix.
    void GetBBox(GRectBase<double>& box, int32_t space) override;
    bool IntersectsQuad(const GQuad& quad) override;
    // The samples; with grey17 a JPEG 2000 greyscale image gives its linear grey view.
    std::unique_ptr<GInStream> OpenDecodedData(bool grey17) override;
    std::unique_ptr<GInStream> OpenRawData() override;
    // A stencil mask without a space raises GOSimpleException 1116001 before anything changes.
    void SetDataAndColorSpace(GInStream& data, GTable<GAFilter>& filters,
                              const std::pair<int32_t, int32_t>& size, int32_t components,
                              int32_t bitsPerComponent, GOColorSpaceResource* space, bool encoded,
                              bool dropDecode) override;
    void SetData(GInStream& data, GTable<GAFilter>& filters,
                 const std::pair<int32_t, int32_t>& size, int32_t components,
                 int32_t bitsPerComponent, bool encoded, bool dropDecode) override;
    void GetSize(std::pair<int32_t, int32_t>& size) override;
    int32_t GetBitsPerComponent() override;
    // A stencil mask's fill colour space (1116001 without one); else the default colour space
    // when set, else the resource's.
    GOColorSpaceResource* GetColorSpace() override;
    // 1116001 while empty.
    const GOColorSpec& GetStencilColor() override;
    // A stencil mask's fill colour takes the space (1116001 for none); any other image writes it
    // into its own copy of the dictionary (1116002 for none) and drops the default colour space.
    void SetColorSpace(GOColorSpaceResource* space) override;
    // 1116001 for a colour without a space.
    void SetStencilColor(const GOColorSpec& color) override;
    void GetGraphicsState(GOGraphicsState& state) override;
    void SetGraphicsState(const GOGraphicsState& state) override;
    bool IsImageMask() override;
    void SetImageMask(bool on) override;
    bool HasJPXColorSpace() override;
    // The stored array, or the default (answering false) when there is none; a colour space
    // taken from JPEG 2000 data always gets the default, answering true.
    bool GetDecode(GTable<double>& values) override;
    void SetDecode(const GTable<double>& values) override;
    bool GetInterpolate() override;
    void SetInterpolate(bool on) override;
    void SetMatrix(const GMatrix& matrix) override;
    GMatrix GetMatrix() const override;
    void GetFilters(GTable<GAFilter>& filters) override;
    int64_t GetEncodedLength() override;
    GOElement* GetElement() override;

    virtual bool HasMask();
    virtual void RemoveMasks();
    virtual bool HasStencilMask();
    virtual GOImageResource* GetStencilMask();
    virtual void SetStencilMask(GOImageResource* mask);
    virtual bool HasColorKeyMask();
    virtual void GetColorKeyMask(GTable<int32_t>& values);
    virtual bool HasColorKeyValues();
    virtual void SetColorKeyMask(const GTable<int32_t>& values);
    // A DeviceGray image without any mask.
    virtual bool IsUnmaskedDeviceGray();
    virtual bool HasSoftMask();
    // The image's own soft mask (its SMask entry), not the soft mask of the graphics state the
    // element is painted in: the two hide the element's accessors of that name on purpose.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Woverloaded-virtual"
    virtual GOImageResource* GetSoftMask();
    virtual void SetSoftMask(GOImageResource* mask);
#pragma GCC diagnostic pop
    virtual bool HasSMaskInData();
    virtual GAObject GetOPI();
    virtual void SetOPI(const GAObject& object);
    virtual void RemoveOPI();
    virtual bool HasAlternates(bool defaultForPrintingOnly);
    virtual void GetAlternates(bool defaultForPrintingOnly, GTable<GAStream>& streams);
    // The copy of the dictionary keeps its own Alternates array.
    virtual void AddAlternate(const GAStream& image);
    virtual void RemoveAlternates();

    // Null clears the override; anything but a colour-space resource raises 1116002.
    void SetDefaultColorSpace(GOResource* space);
    GOColorSpaceResource* GetDefaultColorSpace() const {
        return mDefaultSpace.Get();
    }
    // Writes the override into the dictionary; false without one.
    bool ApplyDefaultColorSpace();
    // The soft mask's Matte in the resource's own colour space; the colour emptied without one.
    void GetMatteColor(GOColorSpec& color);
    // Writes the value into the soft mask itself; false without a soft mask, for a colour of
    // another space or without a value.
    bool SetMatteColor(const GOColorSpec& color);

    // Rewrites the dictionary's Intent when it has one that differs; else the element's own.
    void SetRenderingIntent(const GBuffer& name) override;
    GBuffer GetRenderingIntent() const override;
    // Fill and stroke alike.
    void SetFillOverprint(bool on) override;
    // Images have no stroke: nothing changes.
    void SetStrokeOverprint(bool on) override;
    // A default colour space becomes permanent once the image is placed in a content.
    void SetOwnerContent(GOContent* content) override;
    // A default colour space of another component count is dropped.
    void SetResource(GOResource* resource) override;

    // Null without one.
    GOImageResource* GetImageResource() const;

private:
    // The image resource; GOSimpleException 1111008 without one.
    GOImageResource& ImageResource() const;
    // Switches to a shallow copy of the resource (a keep strategy with the key when given).
    void MakeResourceUnique(const char* keepKey = nullptr);
    void ReplaceData(GInStream& data, GTable<GAFilter>& filters,
                     const std::pair<int32_t, int32_t>& size, int32_t components,
                     int32_t bitsPerComponent, GOColorSpaceResource* space, bool encoded,
                     bool dropDecode);
    // The space the data is fitted to: none for a stencil mask, else GetColorSpace.
    GOColorSpaceResource* DataColorSpace();

    GOColorSpec mStencilColor;
    GSharedObject<GOColorSpaceResource> mDefaultSpace;
    // 1 unknown, 0 no, 2 yes.
    int32_t mImageMaskState = 1;
};
