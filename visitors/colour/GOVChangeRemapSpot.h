#pragma once

#include "core/containers/GTable.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "graphics/objectcolour/GOChannelRemapTable.h"
#include "model/elements/GOColorSpec.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOImageChainingFilter.h"
#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>
#include <map>
#include <memory>

class GOColorValue;
class GOElement;
class GOSpecialColorSpace;
class GOImageInterface;
class GOVisitorRegistration;
class GString;
class GrRecordConfiguration;

// Turns the samples of a one-component spot image into gray: each value v becomes 1 - v (full
// ink is black) and the output space is DeviceGray. Over an Indexed image the palette is
// filtered instead of the samples.
class SpotToGrayFilter : public GOImageChainingFilter {
public:
    explicit SpotToGrayFilter(std::unique_ptr<GOImageFilter> upstream);
    SpotToGrayFilter(const SpotToGrayFilter& other);
    ~SpotToGrayFilter() override;

    std::unique_ptr<GOImageFilter> Clone() override;
    GOColorSpaceResource* GetColorSpace() override;
    bool ReadPixels(GTable<double>& values, int32_t count) override;
    bool LeavesSamplesUnchanged() override { return false; }
    bool CanFilterPalette() override { return true; }
};

// "Remap spot color": one spot colour, every spot colour, or those whose names match an
// expression, replaced by gray, by its own CMYK equivalent, by a fixed CMYK colour or by another
// spot colour, in fills and strokes of paths and text, stencil masks, images and shadings;
// Separation spaces and the colorants of DeviceN spaces, also under Indexed spaces and
// uncoloured tiling patterns.
class GOVChangeRemapSpot : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 3191;
    enum Type : int32_t { kToGray = 0, kToEquivalent = 1, kToCMYK = 2, kToSpot = 3 };
    enum : int32_t {
        kOrigNameTag = 0,
        kTypeTag = 1,
        kTargetNameTag = 2,
        kCyanTag = 3,
        kFromAllTag = 7,
        kToRepositoryTag = 8,
        kFillTag = 9,
        kStrokeTag = 10,
        kRegularExpressionTag = 11,
    };

    GOVChangeRemapSpot();
    // The names as text, the four values in percent; fill and stroke on.
    GOVChangeRemapSpot(const GString& origName, int32_t type, double c, double m, double y,
                       double k, const GString& targetName, int32_t regularExpression);
    // The copy has no target space, no cached spaces and no record configurations.
    GOVChangeRemapSpot(const GOVChangeRemapSpot& other);
    ~GOVChangeRemapSpot() override;

    int32_t GetType() const { return mType; }
    const GBuffer& GetOrigName() const { return mOrigName; }
    const GBuffer& GetTargetName() const { return mTargetName; }
    // Fractions 0..1.
    double GetCMYK(int32_t i) const { return mCMYK[i]; }
    bool GetFromAllSpotColors() const { return mFromAll; }
    bool GetToRepositoryColor() const { return mToRepository; }
    bool GetChangeFillColor() const { return mChangeFill; }
    bool GetChangeStrokeColor() const { return mChangeStroke; }
    bool GetRegularExpression() const { return mRegularExpression; }
    const GOColorSpec& GetColorSpec() const { return mColorSpec; }

    // Whether a colorant name is one the settings remap.
    bool MatchesName(const GBuffer& name) const;

    GrRecordConfiguration* GetReservedNameConfiguration() const { return mReservedRecord; }
    GrRecordConfiguration* GetProcessColorConfiguration() const { return mProcessRecord; }
    GrRecordConfiguration* GetSeveralColorantsConfiguration() const { return mSeveralRecord; }
    GrRecordConfiguration* GetShadingConfiguration() const { return mShadingRecord; }

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    bool Validate(GString& why) const override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;
    void PrepareRun() override;
    void FinishRun() override;

    int32_t ChangeShading(GOShading* shading) override;
    int32_t ChangeInlineImage(GOInlineImage* image) override;
    int32_t ChangeImage(GOImage* image) override;
    int32_t ChangeText(GOText* text) override;
    int32_t ChangePath(GOPath* path) override;

private:
    using HeldSpace = GSharedObject<GOColorSpaceResource>;
    void Publish(bool declare);
    bool SpaceMatches(GOColorSpaceResource& space) const;
    // The colour remapped by value; false when it stays.
    bool RemapValue(const GOElement& element, const GOColorSpec& colour, int32_t objectKind,
                    GOColorSpec& out);
    // The space with its DeviceN base rebuilt onto the target; null when refused or not needed.
    HeldSpace RebuildDeviceN(GOColorSpaceResource& space);
    // The DeviceN colorants' moves: the matching ones to the target; whether any matched.
    bool BuildRemapTable(GOSpecialColorSpace& deviceN, GOChannelRemapTable& remap,
                         GTable<GBuffer>& results) const;
    // Whether the rebuilt space has fewer colorants (several sent to None).
    static bool Merges(GOColorSpaceResource& space, GOColorSpaceResource& rebuilt);
    // The colour's value in the rebuilt space; null when it has none or does not fit.
    std::unique_ptr<GOColorValue> RebuiltValue(GOColorSpaceResource& space,
                                               const GOColorSpec& colour,
                                               GOColorSpaceResource& rebuilt);
    // The Indexed space over the target space.
    HeldSpace ConvertedIndexed(GOColorSpaceResource& indexed);
    // The fill or stroke of a path or text; true when it changed.
    template <class Element>
    bool ChangeSide(Element& element, bool fill, int32_t objectKind);
    template <class Element>
    int32_t ChangeElement(Element& element, int32_t objectKind);
    int32_t ChangeImageColor(GOImageInterface& image);
    int32_t Changed();
    void SetRequiredConstant(GrRecordConfiguration* configuration);

    HeldSpace mTarget;
    int32_t mType = kToGray;
    double mCMYK[4] = {0, 0, 0, 0};
    GBuffer mOrigName;
    GBuffer mTargetName;
    bool mFromAll = false;
    bool mToRepository = false;
    GOColorSpec mColorSpec;
    bool mChangeFill = true;
    bool mChangeStroke = true;
    std::map<const void*, std::pair<HeldSpace, HeldSpace>> mIndexed;
    std::map<const void*, std::pair<HeldSpace, HeldSpace>> mRebuilt;
    bool mRegularExpression = false;
    GrRecordConfiguration* mReservedRecord = nullptr;
    GrRecordConfiguration* mProcessRecord = nullptr;
    GrRecordConfiguration* mSeveralRecord = nullptr;
    GrRecordConfiguration* mShadingRecord = nullptr;
};

void CreateChangeRemapSpot(GOVisitorRegistration&);
