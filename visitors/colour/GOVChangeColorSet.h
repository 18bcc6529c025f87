#pragma once

#include "core/containers/GDict.h"
#include "core/memory/GSharedObject.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOResource.h"
#include "visitors/colour/GOColorSetSettings.h"
#include "visitors/colour/GOImageConversionKey.h"
#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOColorSpec;
class GOElement;
class GOVisitorRegistration;

// "Snap color to color set": every fill and stroke colour of paths and text, and every image
// mask's colour, that a colour set does not allow becomes the nearest colour of the set (black
// first when allowed), keeping the tint where the colour is a tint of a set colour; images,
// inline images and shadings outside the space allowed for images are converted to it. Soft
// masks are left alone.
class GOVChangeColorSet : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 3192;

    GOVChangeColorSet();
    GOVChangeColorSet(const GOVChangeColorSet& other);
    ~GOVChangeColorSet() override;

    const GOColorSet& GetColorSet() const { return mSet; }

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void ConfigurationCreated() override;
    void PrepareRun() override;
    void FinishRun() override;

    int32_t ChangeShadingResource(GOShadingResource* shading) override;
    int32_t ChangeShading(GOShading* shading) override;
    int32_t ChangeInlineImage(GOInlineImage* image) override;
    int32_t ChangeImage(GOImage* image) override;
    int32_t ChangeText(GOText* text) override;
    int32_t ChangePath(GOPath* path) override;

private:
    // The snapped colour, or false when the colour stays.
    bool SnapColor(const GOColorSpec& colour, int32_t colourKind, bool blackPointCompensation,
                   GOColorSpec& out);
    GOColorSpaceResource* GetImageTargetSpace();
    // 3 when the image changed, else 0.
    int32_t ConvertImageColor(GOImageInterface& image);
    template <class Element>
    int32_t ChangeElement(Element& element);

    GOColorSet mSet;
    // The converted image resource per key, within one run: a later placement of the same
    // image with the same settings takes it whole (samples and space).
    GDict<GOImageConversionKey, GSharedObject<GOResource>> mImages;
    GSharedObject<GOColorSpaceResource> mLab;
};

void CreateChangeColorSet(GOVisitorRegistration&);
