#pragma once

#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOImageInterface;
class GOVisitorRegistration;
class GString;

// Throws away the samples of images that cannot be seen: those outside the image's clip,
// outside a page box and, on request, the white border around the image's content. The image
// keeps a rectangle of its samples with a margin of two samples, its soft mask or stencil mask
// is cropped to match, and its matrix changes so that what remains paints where it was.
class GOVChangeCropImageToClip : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 4725;
    enum : int32_t { kUseClipTag = 1, kUsePageBoxTag = 2, kPageBoxTag = 3, kWhiteBorderTag = 4 };

    // Inclusive sample bounds, rows counted from the top.
    struct SampleRect {
        int32_t x0 = 0;
        int32_t y0 = 0;
        int32_t x1 = 0;
        int32_t y1 = 0;
        bool operator==(const SampleRect& other) const {
            return x0 == other.x0 && y0 == other.y0 && x1 == other.x1 && y1 == other.y1;
        }
    };

    GOVChangeCropImageToClip();
    GOVChangeCropImageToClip(const GOVChangeCropImageToClip& other);
    ~GOVChangeCropImageToClip() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    int32_t GetVersion() const override;
    bool Validate(GString& why) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void ConfigurationCreated() override;

    int32_t ChangeImageInterface(GOImageInterface* image) override;

    // The matrix that maps the unit square onto the place of the rectangle's samples in the
    // unit square of a w x h image.
    static GMatrix CropMatrix(const SampleRect& rect, int32_t w, int32_t h);
    // The smallest rectangle holding every sample that is not white; false when there is none
    // or it is the whole image.
    static bool FindContentRect(GOImageInterface& image, SampleRect& out);

    bool mUseClip = true;
    bool mUsePageBox = false;
    int32_t mPageBox = 1;
    bool mClipWhiteBorder = false;

private:
    bool FindCropRect(GOImageInterface& image, SampleRect& out) const;
    void CropMasks(GOImageInterface& image, const SampleRect& rect, int32_t w, int32_t h) const;
};

// Registers the prototype.
void CreateChangeCropImageToClip(GOVisitorRegistration&);
