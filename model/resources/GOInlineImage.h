#pragma once

#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOElement.h"
#include "model/elements/GOImageInterface.h"
#include "pdf/objects/GADict.h"

#include <cstdint>
#include <memory>
#include <utility>

class GADoc;
class GInStream;

// An image given inline in the content stream, between "BI", "ID" and "EI". It has no stream
// object: its dictionary is an inline object of the document, its stored samples a buffer of
// its own. Readers take the abbreviated key before the full one ("W" before "Width"), and the
// abbreviated colour-space names ("I", "G", "RGB", "CMYK") stand for the full ones. Setters
// write the abbreviations.
class GOInlineImage : public GOElement, public GOImageInterface {
public:
    static constexpr int32_t kKind = 19;

    // An empty inline image whose dictionary is a new inline object of the document.
    explicit GOInlineImage(const GADoc& doc);
    // The element part, the dictionary and the data copied; the dictionary is cloned into the
    // strategy's document when the strategy carries an object-layer strategy.
    GOInlineImage(const GOInlineImage& other, GOCloneStrategy& strategy);
    ~GOInlineImage() override;

    // The element and the interface share the slots overridden below: one override serves both.
    using GOImageInterface::GetSize;

    // The element's kinds with 19 and the interface's 52.
    const GOObjectKindSet& GetKindSet() const override;
    std::unique_ptr<GOObject> Clone(GOCloneStrategy& strategy) const override;
    // The clip state when clipping kinds are wanted, the soft mask, the colour space when
    // resource kinds are wanted, then VisitInlineImage.
    void Process(GOVisitor& visitor) override;
    // There is no image resource: a replacement space is taken with SetColorSpace (a stencil
    // mask's fill colour keeps its value).
    void ProcessResources(GOVisitor& visitor) override;
    void GetBBox(GRectBase<double>& box, int32_t space) override;
    bool IntersectsQuad(const GQuad& quad) override;
    // A stream over a copy of the data, wrapped in the decoders of the filter list; the flag
    // means nothing to inline images.
    std::unique_ptr<GInStream> OpenDecodedData(bool grey17) override;
    // A stream over a copy of the data.
    std::unique_ptr<GInStream> OpenRawData() override;
    void SetDataAndColorSpace(GInStream& data, GTable<GAFilter>& filters,
                              const std::pair<int32_t, int32_t>& size, int32_t components,
                              int32_t bitsPerComponent, GOColorSpaceResource* space, bool encoded,
                              bool dropDecode) override;
    void SetData(GInStream& data, GTable<GAFilter>& filters,
                 const std::pair<int32_t, int32_t>& size, int32_t components,
                 int32_t bitsPerComponent, bool encoded, bool dropDecode) override;
    // "W" or "Width", "H" or "Height"; an absent or non-numeric entry raises
    // GAExWrongObjectType.
    void GetSize(std::pair<int32_t, int32_t>& size) override;
    // 1 for a stencil mask, else "BPC" or "BitsPerComponent" (as GetSize fails).
    int32_t GetBitsPerComponent() override;
    // A stencil mask's fill colour space; else the space set or read before, or the one of "CS"
    // (or "ColorSpace"): a name from the owning content's resources (device names need none;
    // another name without an owning content raises GOSimpleException 1116001), anything else
    // through the object factory. Null without either key. Reading does not mark the document
    // modified.
    GOColorSpaceResource* GetColorSpace() override;
    const GOColorSpec& GetStencilColor() override;
    // A stencil mask's fill colour takes the space; any other image keeps it and drops "CS" and
    // "ColorSpace" (the writer writes the space kept). Null is ignored.
    void SetColorSpace(GOColorSpaceResource* space) override;
    void SetStencilColor(const GOColorSpec& color) override;
    // The element's state; a stencil mask adds its fill colour.
    void GetGraphicsState(GOGraphicsState& state) override;
    void SetGraphicsState(const GOGraphicsState& state) override;
    // "IM" when it is a boolean, else "ImageMask" when it is one, else false.
    bool IsImageMask() override;
    // On needs a bit depth of 1 and then drops the colour-space keys and writes "IM"; off drops
    // "IM" and "ImageMask" and writes "CS" /G.
    void SetImageMask(bool on) override;
    bool HasJPXColorSpace() override;
    // "D" or "Decode"; without an array the default and false.
    bool GetDecode(GTable<double>& values) override;
    // A non-empty list goes to "D"; an empty one removes "D" and "Decode".
    void SetDecode(const GTable<double>& values) override;
    bool GetInterpolate() override;
    void SetInterpolate(bool on) override;
    // The image's own "Intent" name when it has one (it holds over the graphics state's), else
    // the state's. Setting writes the state's and replaces an own name (removes it for none).
    GBuffer GetRenderingIntent() const override;
    void SetRenderingIntent(const GBuffer& name) override;
    void SetMatrix(const GMatrix& matrix) override;
    GMatrix GetMatrix() const override;
    void GetFilters(GTable<GAFilter>& filters) override;
    int64_t GetEncodedLength() override;
    GOElement* GetElement() override;

    const GADict& GetDictionary() const { return mDict; }
    // The stored (encoded) bytes.
    const GBuffer& GetData() const { return mData; }
    // What both data setters share: the filter list fitted to the image, the data encoded with
    // it (or taken as it is when encoded), the list written, "BPC", "W" and "H" written, and
    // the decode array dropped when asked.
    virtual void SetDataCore(GInStream& data, GTable<GAFilter>& filters,
                             const std::pair<int32_t, int32_t>& size, int32_t components,
                             int32_t bitsPerComponent, GOColorSpaceResource* space, bool encoded,
                             bool dropDecode);
    virtual void SetBitsPerComponent(int32_t bitsPerComponent);
    // "W" and "H"; "Width" and "Height" are dropped.
    virtual void SetSize(const std::pair<int32_t, int32_t>& size);

    // Whether the bytes before a candidate "EI" of the content are the whole image data: enough
    // bytes for an unfiltered image, enough decoded bytes (and undamaged JPEG data) for a
    // filtered one. A candidate ending in white space is first tried without that byte. The
    // accepted bytes become the data. Decoding stops once the expected size has come out, so a
    // candidate costs no more than the image.
    bool AcceptData(const GBuffer& bytes);
    // Replaces the data with everything the stream yields.
    void ReadData(GInStream& stream);

protected:
    // Without a dictionary, for stand-ins of the element: every use of the dictionary raises
    // GOSimpleException 1111008.
    GOInlineImage();

private:
    const GADict& Dictionary() const;
    // The entry under the abbreviation, or under the full key when the abbreviation is absent.
    GAObject EntryOf(const char* abbreviation, const char* full) const;
    bool BoolEntryOf(const char* abbreviation, const char* full) const;
    // Whether the candidate holds the whole image.
    bool CandidateHoldsImage(const GBuffer& candidate, int64_t expected,
                             const GTable<GAFilter>& filters) const;
    GOColorSpaceResource* ReadColorSpace();
    uint32_t NumberPlacement() const;

    GADict mDict;
    GBuffer mData;
    GSharedObject<GOColorSpaceResource> mColorSpace;
    GOColorSpec mStencilColor;
};
