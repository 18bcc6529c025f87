#pragma once

#include "core/containers/GDict.h"
#include "core/memory/GSharedObject.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOResource.h"
#include "visitors/colour/GOImageConversionKey.h"
#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class GName;
class GOColorRemapRule;
class GOColorSpec;
class GODocument;
class GOElement;
class GOVChangeConvertColor;
class GOVChangeDeviceNRemap;
class GOVisitorRegistration;
class GrRecordConfiguration;

// "Remap color": the colours of paths, text, images and shadings go through an ordered list of
// remap rules, the last one the fallback. A rule matches through the colour selects, the
// colour-range select and colour-space and colorant tests, and changes the colour through a
// replacement, a conversion, a DeviceN remap of one channel and an overprint setting, each run
// on the single object in hand.
class GOVChangeColorRemap : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 2069;
    enum PaintMode : int32_t { kFillOnly = 0, kStrokeOnly = 1, kFillAndStroke = 2 };
    enum : int32_t { kCountTag = 1, kPaintModeTag = 2, kFirstRuleTag = 1000, kRuleTagStep = 50 };
    // The tags of a rule's fields, from its first tag.
    enum : int32_t {
        kSourceKindField = 0,
        kHasSourceColorField = 1,
        kRangeColorTypeField = 2,
        kSpecialRangeField = 3,
        kSourceColorTypeField = 4,
        kTargetKindField = 5,
        kHasTargetColorField = 6,
        kTargetColorTypeField = 7,
        kOverprintField = 8,
        kIncludeNoneField = 9,
        kIncludeAllField = 10,
        kIncludeProcessField = 11,
        kFirstRangeField = 20,
        kIncludeICCField = 30,
        kSourceChannelField = 31,
        kTargetChannelField = 32,
        kGrayToBlackField = 33,
    };
    using Rules = std::vector<std::unique_ptr<GOColorRemapRule>>;

    // One rule that keeps every colour.
    explicit GOVChangeColorRemap(int32_t paintMode);
    // Copies of the rules in order; the given list is emptied.
    GOVChangeColorRemap(Rules& rules, int32_t paintMode);
    // The rules and the paint mode; the caches start empty.
    GOVChangeColorRemap(const GOVChangeColorRemap& other);
    ~GOVChangeColorRemap() override;

    int32_t GetPaintMode() const { return mPaintMode; }
    int32_t GetRuleCount() const { return int32_t(mRules.size()); }
    const GOColorRemapRule& GetRule(int32_t index) const { return *mRules[size_t(index)]; }
    // Appends copies of the rules, in order.
    void GetRules(Rules& out) const;
    // Takes over the given rules (the list is left empty); the old rules are gone.
    void SetRules(Rules& rules);
    // The records of overprint set on and off for colours the rules kept; null before the
    // configurations are made.
    GrRecordConfiguration* GetOverprintOnConfiguration() const { return mOverprintOn; }
    GrRecordConfiguration* GetOverprintOffConfiguration() const { return mOverprintOff; }

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    int32_t ModificationFlags() const override;
    bool Validate(GString& why) const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;
    void PrepareRun() override;
    void FinishRun() override;

    int32_t ChangeShading(GOShading* shading) override;
    int32_t ChangeImageInterface(GOImageInterface* image) override;
    int32_t ChangeText(GOText* text) override;
    int32_t ChangePath(GOPath* path) override;

private:
    struct Converter {
        GSharedObject<GOColorSpaceResource> space;
        GODocument* document = nullptr;
        std::unique_ptr<GOVChangeConvertColor> fix;
    };
    struct Remap {
        GSharedObject<GOColorSpaceResource> space;
        std::unique_ptr<GOVChangeDeviceNRemap> fix;
    };

    bool ApplyRules(GOElement& element, bool fill);
    bool ApplyRule(const GOColorRemapRule& rule, GOElement& element, const GOColorSpec& colour,
                   bool fill, bool& colourUnchanged, bool& overprintUntouched);
    bool MatchRule(const GOColorRemapRule& rule, GOElement& element, const GOColorSpec& colour,
                   bool fill);
    bool MatchSpecialRange(const GOColorRemapRule& rule, GOElement& element,
                           const GOColorSpec& colour);
    bool Convert(const GOColorRemapRule& rule, GOElement& element, const GOColorSpec& colour,
                 bool fill, bool& colourUnchanged);
    bool RemapChannels(const GOColorRemapRule& rule, GOElement& element, const GOColorSpec& colour,
                       bool& colourUnchanged);
    GOColorSpaceResource* GetTargetSpace(const GOColorRemapRule& rule);
    GOVChangeConvertColor& GetConvertVisitor(GOColorSpaceResource* space, int32_t mode);
    GOVChangeDeviceNRemap& GetDeviceNRemap(const GOColorRemapRule& rule,
                                           GOColorSpaceResource* colorants);
    GSharedObject<GOColorSpaceResource> ChannelSpace(const GOColorRemapRule& rule, int32_t channel,
                                                     bool target);
    void LogActualColorType(int32_t kind, GrRecordConfiguration* record,
                            GOColorSpaceResource* space);
    void LogRequiredColorType(int32_t kind, GrRecordConfiguration* record,
                              GOColorSpaceResource* space);
    void LogChannel(const GName& key, const GOColorRemapRule& rule, int32_t channel, bool target);
    void ReportRemapped(const GOColorRemapRule& rule, GOColorSpaceResource* actual,
                        GOColorSpaceResource* required);
    // Forgets what a run made: the target spaces, the converted images, the converters and the
    // channel remaps with their own caches.
    void ClearRunCaches();

    std::map<const GOColorRemapRule*, GSharedObject<GOColorSpaceResource>> mTargetSpaces;
    // Per rule, the images its conversion made in this run.
    std::map<const GOColorRemapRule*, GDict<GOImageConversionKey, GSharedObject<GOResource>>>
        mImages;
    std::map<std::pair<GOColorSpaceResource*, int32_t>, Converter> mConverters;
    std::map<const GOColorRemapRule*, std::map<GOColorSpaceResource*, Remap>> mRemaps;
    Rules mRules;
    int32_t mPaintMode;
    GSharedObject<GOColorSpaceResource> mProcessSpace;
    GrRecordConfiguration* mRemapped = nullptr;
    GrRecordConfiguration* mOverprintOn = nullptr;
    GrRecordConfiguration* mOverprintOff = nullptr;
};

void CreateChangeColorRemap(GOVisitorRegistration&);
