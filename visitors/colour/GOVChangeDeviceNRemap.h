#pragma once

#include "core/containers/GDict.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "graphics/objectcolour/GOChannelRemapTable.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOResource.h"
#include "visitors/colour/GODeviceNRemapRule.h"
#include "visitors/colour/GOImageConversionKey.h"
#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>
#include <map>
#include <memory>

class GOColorSpec;
class GOImageInterface;
class GOVisitorRegistration;

// "Remap DeviceN color space": moves the colorants of the colours it meets by a table of rules
// per colorant name: kept, renamed within the space, moved to a Separation space's colorant or
// to a new spot, converted into the four process colorants, or dropped. DeviceCMYK counts as a
// DeviceN of the four process colorants, DeviceGray as a Separation "Black" of inverted tint;
// Indexed and uncoloured pattern spaces are remapped through their base. Spaces without a
// DeviceN view are left alone.
class GOVChangeDeviceNRemap : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 4871;
    enum PaintMode : int32_t { kFillOnly = 0, kStrokeOnly = 1, kFillAndStroke = 2 };
    using RuleTable = GDict<GBuffer, GODeviceNRemapRule>;

    GOVChangeDeviceNRemap(const RuleTable& rules, int32_t paintMode);
    GOVChangeDeviceNRemap(const GOVChangeDeviceNRemap& other);
    ~GOVChangeDeviceNRemap() override;

    const RuleTable& GetRules() const { return mRules; }
    int32_t GetPaintMode() const { return mPaintMode; }
    // Something changed since the last PrepareRun.
    bool HasChanged() const { return mChanged; }
    // For a caller that runs the fix on one object after another and asks after each.
    void ClearChanged() { mChanged = false; }

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override {}
    void PublishValues() override {}
    void LoadSettings() override {}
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
    struct Resolved {
        GSharedObject<GOColorSpaceResource> space;
        GOChannelRemapTable map;
        bool needsConversion = false;
    };

    void ApplyPaintMode();
    GOColorSpaceResource* RemappableSpace(GOColorSpaceResource* space);
    std::unique_ptr<GOColorSpec> ToRemappableColor(const GOColorSpec& colour);
    // False when the space stays as it is.
    bool ResolveSpace(GOColorSpaceResource& source, Resolved& out);
    // False when the colour stays.
    bool RemapColor(const GOColorSpec& colour, GOColorSpec& out);
    int32_t ChangeImageColor(GOImageInterface& image);
    void ReportSpaces(GOColorSpaceResource* before, GOColorSpaceResource* after);
    template <class Element>
    int32_t ChangeElement(Element& element);

    RuleTable mRules;
    int32_t mPaintMode = kFillAndStroke;
    RuleTable mResolved;
    GDict<GOImageConversionKey, GSharedObject<GOResource>> mImages;
    GSharedObject<GOColorSpaceResource> mProcessSpace;
    GSharedObject<GOColorSpaceResource> mBlackSpace;
    // Per source space object: the source held, and its remapped space with the colorant map.
    struct CachedSpace {
        GSharedObject<GOColorSpaceResource> source;
        Resolved resolved;
    };
    std::map<const void*, CachedSpace> mSpaces;
    bool mChanged = false;
};

void CreateChangeDeviceNRemap(GOVisitorRegistration&);
