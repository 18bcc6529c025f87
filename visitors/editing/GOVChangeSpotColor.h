#pragma once

#include "core/containers/GTable.h"
#include "core/text/GBuffer.h"
#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOColorSpaceResource;
class GOVisitorRegistration;
class GString;

// "Convert spot color to equivalent CMYK color": Separation and DeviceN colours that name a spot
// colorant (also as the base of an Indexed space) go into DeviceCMYK in text, line art, images
// and shadings; each converted object reports the spot names it lost, those of its fill before
// those of its stroke. A spot colour over a DeviceCMYK alternate converts without colour
// management, so that its CMYK equivalent is the alternate's colour.
class GOVChangeSpotColor : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 1042;
    enum : int32_t { kIfAlternateIsCMYKOrGrayTag = 1 };

    explicit GOVChangeSpotColor(bool ifAlternateIsCMYKOrGray = false);
    GOVChangeSpotColor(const GOVChangeSpotColor& other);
    ~GOVChangeSpotColor() override;

    bool GetIfAlternateIsCMYKOrGray() const { return mIfAlternateIsCMYKOrGray; }
    // Whether the space (through Indexed bases) is a Separation or DeviceN space to convert:
    // names gets its spot colorants, cmykAlternate whether its alternate is DeviceCMYK.
    bool IsSpotToConvert(GOColorSpaceResource* space, GTable<GBuffer>& names,
                         bool* cmykAlternate = nullptr) const;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    bool Validate(GString& why) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void ConfigurationCreated() override;

    int32_t ChangeShadingResource(GOShadingResource* shading) override;
    int32_t ChangeShading(GOShading* shading) override;
    int32_t ChangeImageInterface(GOImageInterface* image) override;
    int32_t ChangeText(GOText* text) override;
    int32_t ChangePath(GOPath* path) override;

private:
    template <typename Element>
    int32_t ChangePaints(Element& element);
    void ReportConverted();

    bool mIfAlternateIsCMYKOrGray;
    GTable<GBuffer> mFillNames;
    GTable<GBuffer> mStrokeNames;
    bool mFillConverted = false;
    bool mStrokeConverted = false;
};

// Registers the prototype: 50.
void CreateChangeSpotColor(GOVisitorRegistration&);
