#pragma once

#include "core/containers/GDict.h"
#include "core/containers/GTable.h"
#include "core/memory/GSmartPtr.h"
#include "core/text/GBuffer.h"
#include "graphics/functions/GColorCurve.h"
#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GFunction;
class GOColorSpaceResource;
class GOColorSpec;
class GOImageInterface;
class GOVisitorRegistration;

// "Apply ... curve": tone curves per colour channel on the fill and stroke colours of paths and
// text, the samples of images, stencil colours, Indexed palettes and shadings. The channels are
// named as GetCurveChannelNames names them; "Combined-RGB", "Combined-CMYK", "Combined-Other"
// and "Combined-All" follow a channel's own curve. The six ids differ only in the channels a
// fresh visitor offers.
class GOVChangeColorCurve : public GOVDefaultChange {
public:
    using Curves = GDict<GBuffer, GSmartPtr<GColorCurve>>;
    enum : int32_t { kCountTag = 1, kLegacyDefaultTag = 101, kNameTag = 201, kCurveTag = 202 };

    // One of 4809 (gray), 4810 (RGB), 4811 (Lab), 4812 (CMYK), 4813 (process and other
    // colorants) and 4794 (no channel).
    explicit GOVChangeColorCurve(int32_t id);
    GOVChangeColorCurve(const GOVChangeColorCurve& other);
    ~GOVChangeColorCurve() override;

    // The curve objects are shared with the copy.
    void GetCurves(Curves& out) const { out = mCurves; }
    void SetCurves(const Curves& curves);

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    bool Validate(GString& why) const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override {}
    void PublishValues() override {}
    void LoadSettings() override {}
    void ConfigurationCreated() override;
    void PrepareRun() override;

    int32_t ChangeShadingResource(GOShadingResource* shading) override;
    int32_t ChangeColorSpaceResource(GOColorSpaceResource* space) override;
    int32_t ChangeShading(GOShading* shading) override;
    int32_t ChangeInlineImage(GOInlineImage* image) override;
    int32_t ChangeImage(GOImage* image) override;
    int32_t ChangeText(GOText* text) override;
    int32_t ChangePath(GOPath* path) override;

    // The channel's own curve followed by the combined curves that apply to it; null when none
    // of them has an effect. Kept for the run.
    GFunction* GetChannelFunction(const GBuffer& channel);
    // One function (or null) per component of the space; whether any is there.
    bool GetChannelFunctions(GOColorSpaceResource* space, GTable<GFunction*>& out);
    // One 65536-entry table (or null) per channel of the image's space, "None" colorants left
    // out; whether any is there.
    bool GetChannelLookupTables(GOImageInterface& image, GTable<const uint16_t*>& out);
    // Whether the colour changed.
    bool ApplyToColor(GOColorSpec& color);
    bool ApplyToImage(GOImageInterface& image);
    static bool HasNonDefaultDecode(GOImageInterface& image);

private:
    struct Caches;

    void ClearCaches();
    int32_t Report(int32_t objectType);
    template <typename Element>
    int32_t ChangePaint(Element& element, bool filled, bool stroked, int32_t objectType);
    void ConvertLegacyCurves(const GTable<GBuffer>& names,
                             const GTable<GSmartPtr<GFunction>>& functions,
                             const GSmartPtr<GFunction>& fallback);

    Curves mCurves;
    Caches* mCaches;
};

// The table of y(x) over the function's domain [d0, d1] in 65536 steps, scaled back by the
// domain and rounded half up, limited to 0..65535.
GTable<uint16_t> MakeCurveLookupTable(GFunction& function);
// "Spot-Cyan" ... "Spot-Black" become the "BuiltIn-" names; other names stay.
GBuffer NormalizeLegacyCurveName(const GBuffer& name);

void CreateChangeColorCurve(GOVisitorRegistration&);
