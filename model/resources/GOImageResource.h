#pragma once

#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "model/resources/GOXObjectResource.h"

#include <cstdint>
#include <memory>
#include <utility>

class GAObject;
class GColorValue;
class GOColorSpaceResource;
class GOColorValue;
template <typename T>
class GTable;

// The resource of an image XObject. Every answer is read from the stream dictionary on each
// call, except the colour space and the intent, which are kept until their own setters change
// them, and the JPEG 2000 decoder of the stream's own filter chain, which is kept for the
// resource's life. A JPEG 2000 image without ColorSpace takes its colour space and depth from
// the JPEG 2000 data. Setters change the dictionary in place: copy-on-write is the business of
// the image element.
class GOImageResource : public GOXObjectResource {
public:
    static constexpr int32_t kKind = 45;

    explicit GOImageResource(const GAStream& stream);
    ~GOImageResource() override;

    const GOObjectKindSet& GetKindSet() const override;
    // Over the stream copied with the strategy; the caches start empty.
    GOResource* CloneResource(GOCloneStrategy& strategy) const override;
    void Process(GOVisitor& visitor) override;

    // Width and height; GOSimpleException 1116000 (1120002 for SetSize) on object-layer failures.
    virtual void GetSize(std::pair<int32_t, int32_t>& size) const;
    virtual std::pair<int32_t, int32_t> GetSize() const;
    virtual void SetSize(const std::pair<int32_t, int32_t>& size);
    // 1 for an image mask, else BitsPerComponent, else the JPEG 2000 depth; 0 fails (1116017).
    virtual int32_t GetBitsPerComponent();
    virtual void SetBitsPerComponent(int32_t bits);
    // ColorSpace through the factory, else the JPEG 2000 colour specification; cached. Borrowed.
    // No colour space, or an unusable JPEG 2000 palette, fails with 1116001.
    virtual GOColorSpaceResource* GetColorSpace();
    // True when the colour space was made as CalGray for enumerated JPEG 2000 greyscale.
    virtual bool IsJPXGrey17();
    virtual void SetColorSpace(GOColorSpaceResource* space);
    virtual bool HasMask() const;
    virtual void RemoveMasks();
    virtual bool IsImageMask() const;
    // On only for a 1-bit image: drops the masks and ColorSpace; off writes /DeviceGray.
    virtual void SetImageMask(bool on);
    // An SMask stream hides Mask from the four mask readers below.
    virtual bool HasColorKeyMask() const;
    virtual void GetColorKeyMask(GTable<int32_t>& values) const;
    virtual bool HasColorKeyValues() const;
    virtual void SetColorKeyMask(const GTable<int32_t>& values);
    virtual bool HasStencilMask() const;
    // Borrowed from the object factory; null without one.
    virtual GOImageResource* GetStencilMask() const;
    virtual void SetStencilMask(GOImageResource* mask);
    virtual bool IsUnmasked() const;
    virtual bool HasSoftMask() const;
    virtual GOImageResource* GetSoftMask() const;
    virtual bool HasSMaskInData() const;
    virtual void SetSoftMask(GOImageResource* mask);
    virtual void GetDecode(GTable<double>& values) const;
    // An empty table removes Decode.
    virtual void SetDecode(const GTable<double>& values);
    // An empty name removes Intent.
    virtual void SetIntent(const GBuffer& name);
    // The cached Intent name; null without one. A non-name fails with 1120000.
    virtual const GBuffer* GetIntent();
    virtual bool GetInterpolate() const;
    virtual void SetInterpolate(bool on);
    virtual GAObject GetOPI() const;
    virtual void SetOPI(const GAObject& object);
    virtual void RemoveOPI();
    virtual bool HasAlternates(bool defaultForPrintingOnly) const;
    virtual void GetAlternates(bool defaultForPrintingOnly, GTable<GAStream>& streams) const;
    virtual void AddAlternate(const GAStream& image);
    virtual void RemoveAlternates();
    // Empty when Matte is no array or holds a non-number.
    virtual std::unique_ptr<GOColorValue> GetMatte() const;
    virtual void SetMatte(const GOColorValue& value);
    virtual void RemoveMatte();

    // No ColorSpace, not an image mask, and JPXDecode among the filters.
    bool HasJPXColorSpace() const;
    // A fresh copy of the stream's first JPXDecode stage, owned by the caller; null without one.
    GInStream* OpenJPXDecoder();
    // The bytes the stream's first JPXDecode stage reads (the data through the filters before
    // it), owned by the caller, for reading the JPEG 2000 headers without decoding; null
    // without JPXDecode.
    GInStream* OpenJPXData() const;

private:
    GOImageResource(const GOImageResource& source, GOCloneStrategy& strategy);
    GOColorSpaceResource* MakeColorSpace();
    GOColorSpaceResource* MakeJPXColorSpace();

    std::unique_ptr<GInStream> mJPXDecoder;
    GSharedObject<GOColorSpaceResource> mColorSpace;
    uint8_t mGrey17 = 0;
    std::unique_ptr<GBuffer> mIntent;
};
