#pragma once

#include "core/memory/GSharedObject.h"

#include <cstdint>
#include <memory>
#include <utility>

class GAFilter;
class GInStream;
class GMatrix;
class GOCloneStrategy;
class GOColorSpaceResource;
class GOColorSpec;
class GOElement;
class GOGraphicsState;
class GOImageChainingFilter;
class GOObject;
class GOObjectKindSet;
class GOVisitor;
class GQuad;
template <typename T>
class GRectBase;
template <typename T>
class GTable;

// The face that images and inline images share: visitors, image filters and the rest of the
// engine read an image's geometry, samples, colour and masks and replace its data through it,
// whatever the image's storage. The interface answers the defaults, decoded sizes and kinds
// that follow from the other answers; the image classes answer the rest.
class GOImageInterface {
public:
    static constexpr int32_t kKind = 52;

    virtual ~GOImageInterface();

    // The element's own copy.
    virtual std::unique_ptr<GOObject> Clone(GOCloneStrategy& strategy) const = 0;
    virtual void Process(GOVisitor& visitor) = 0;
    // Offers the image's colour space (a stencil mask's fill colour space) to the strategy.
    virtual void ProcessResources(GOVisitor& visitor) = 0;
    // Space 0 in the element's coordinates, 1 through the walk's content matrix, 2 its page's.
    virtual void GetBBox(GRectBase<double>& box, int32_t space) = 0;
    // The image kind alone.
    virtual const GOObjectKindSet& GetKindSet() const;
    // A new stream of the decoded samples; the flag asks for the grey view of JPEG 2000 data
    // with an enumerated greyscale colour box.
    virtual std::unique_ptr<GInStream> OpenDecodedData(bool grey17) = 0;
    // A new stream of the stored, still encoded bytes.
    virtual std::unique_ptr<GInStream> OpenRawData() = 0;
    // Replaces the samples and the colour space. The data is read to its end; the filter list
    // is fitted to the new data on the way. encoded: the data already went through the
    // filters; dropDecode: the old Decode does not fit the new data.
    virtual void SetDataAndColorSpace(GInStream& data, GTable<GAFilter>& filters,
                                      const std::pair<int32_t, int32_t>& size, int32_t components,
                                      int32_t bitsPerComponent, GOColorSpaceResource* space,
                                      bool encoded, bool dropDecode) = 0;
    // As above, the colour space kept.
    virtual void SetData(GInStream& data, GTable<GAFilter>& filters,
                         const std::pair<int32_t, int32_t>& size, int32_t components,
                         int32_t bitsPerComponent, bool encoded, bool dropDecode) = 0;
    // Runs the filter over the image (over an Indexed image's palette when the filter can work
    // on colours alone) and answers whether the image changed. The filter is the image's from
    // the call on and is gone when the call returns.
    virtual bool ApplyFilter(std::unique_ptr<GOImageChainingFilter> filter);
    // Width and height in samples.
    virtual void GetSize(std::pair<int32_t, int32_t>& size) = 0;
    virtual std::pair<int32_t, int32_t> GetSize();
    // 1 for a stencil mask.
    virtual int32_t GetBitsPerComponent() = 0;
    // GetDecodedSize / GetEncodedLength.
    virtual double GetCompressionRatio();
    // A stencil mask's is the colour space of its fill colour. Borrowed.
    virtual GOColorSpaceResource* GetColorSpace() = 0;
    // The fill colour of a stencil mask.
    virtual const GOColorSpec& GetStencilColor() = 0;
    virtual void SetColorSpace(GOColorSpaceResource* space) = 0;
    virtual void SetStencilColor(const GOColorSpec& color) = 0;
    // 1 for a stencil mask, else the colour space's; a colour space without components (a
    // pattern space, which no image can be painted in) raises GOSimpleException 1116001.
    virtual int32_t GetComponentCount();
    // The element's state; a stencil mask adds its fill colour.
    virtual void GetGraphicsState(GOGraphicsState& state) = 0;
    virtual void SetGraphicsState(const GOGraphicsState& state) = 0;
    // The exact hit test against a closed four-point outline: all corners of one inside the
    // other, or crossing edges (the image is the unit square through its matrix).
    virtual bool Overlaps(const GQuad& quad);
    virtual bool IsImageMask() = 0;
    virtual void SetImageMask(bool on) = 0;
    // Whether the colour space comes from JPEG 2000 data.
    virtual bool HasJPXColorSpace() = 0;
    // True with the image's own decode array; false with the default filled in.
    virtual bool GetDecode(GTable<double>& values) = 0;
    virtual void SetDecode(const GTable<double>& values) = 0;
    // The list emptied, then 0 1 for a stencil mask, 0 and 2^bits - 1 for an Indexed space,
    // the (minimum, maximum) pairs of the component ranges for device, CIE-based, ICC-based,
    // Separation and DeviceN spaces, and nothing for other spaces.
    virtual void GetDefaultDecode(GTable<double>& values);
    virtual bool GetInterpolate() = 0;
    virtual void SetInterpolate(bool on) = 0;
    virtual void SetMatrix(const GMatrix& matrix) = 0;
    // Maps the unit square onto the image's place in its content.
    virtual GMatrix GetMatrix() const = 0;
    // The stored data's filter descriptors in decoding order.
    virtual void GetFilters(GTable<GAFilter>& filters) = 0;
    // The stored data's length in bytes.
    virtual int64_t GetEncodedLength() = 0;
    // height x ceil(width x components x bits / 8), at least 1. Sizes come from files: a
    // product beyond 64 bits answers the largest 64-bit value, and a negative width, height or
    // bit depth raises GOSimpleException 1116000 (1116017 for the depth).
    virtual int64_t GetDecodedSize();
    // 1 stencil mask; 2 one bit and one component; 3 a colour space that only paints grey;
    // 4 any other.
    virtual int32_t GetImageKind();
    // The image as its element.
    virtual GOElement* GetElement() = 0;

    // Samples per inch along the image's axes on the page: the image matrix taken through the
    // walk's page matrix, 72 units an inch; 0 along an axis of nearly no length. A negative
    // width or height raises GOSimpleException 1116000.
    void GetEffectiveResolution(double& horizontal, double& vertical);

    // Fits each descriptor of the list, in place and in order, to new image data of that size,
    // component count, bit depth and colour space (null for none): CCITT and DCT descriptors
    // that cannot code the data become a default Flate one; the row parameters of Flate and
    // LZW, the geometry of DCT and JPEG 2000 and the JPEG 2000 colour specification follow the
    // data; the other descriptors stay as they are. An ICC profile of more than
    // kMaxICCProfileBytes raises GOSimpleException 1112017.
    static void FitFiltersToImageData(GTable<GAFilter>& filters,
                                      const std::pair<int32_t, int32_t>& size, int32_t components,
                                      int32_t bitsPerComponent, GOColorSpaceResource* space);

protected:
    // Offers the image's colour space (a stencil mask's fill colour space, which must have one:
    // else GOSimpleException noStencilColor) to the walk's strategy, once per run and when it
    // offers fill colour spaces, and registers its replacement. Answers the replacement space to
    // install when the image is selected and the replacement is a colour space, else null;
    // offered holds the space offered meanwhile, as the image may hold its last other reference.
    GSharedObject<GOColorSpaceResource>
    OfferColorSpace(GOVisitor& visitor, const GOColorSpec& stencilColor, int32_t noStencilColor,
                    bool& stencil, GSharedObject<GOColorSpaceResource>& offered);

    // The box of the unit square through the matrix in space 0, and further through the walk's
    // content (space 1) or page matrix (space 2): what the image elements answer for GetBBox.
    void GetPlacedBox(GRectBase<double>& box, int32_t space) const;

public:
    // The largest ICC profile taken into a JPEG 2000 descriptor; real profiles stay far below.
    static constexpr int32_t kMaxICCProfileBytes = 64 * 1048576;
};
