#pragma once

#include "core/localization/GLocalizedMessage.h"
#include "profiles/items/GpetProfileItem.h"

#include <cstdint>
#include <memory>

class GpetColorManagement;

// What the colour-management visitor is told for one role (other objects, or images).
struct GpetColorManagementRole {
    enum : int32_t { kModeUnset = 0, kModeOn = 1, kModeOff = 2 };
    // Only a role that is on carries the rest.
    int32_t mMode = kModeUnset;
    int32_t mRenderingIntent = 0;
    int32_t mOverrideSource = 0;
    // Gray, RGB, CMYK, Lab; empty handles are not handed over.
    GpetProfileItem::ProfileHandle mSource[4];
    bool mSameAsSource = false;
    // Only without same-as-source.
    GpetProfileItem::ProfileHandle mTarget[4];
    int32_t mOverrideTarget = 0;
};

// Everything the colour-management visitor is set up with.
struct GpetColorManagementVisitorSettings {
    int32_t mEngineType = 1;
    bool mUseBlackPointCompensation = false;
    bool mAllObjectsSame = true;
    GpetColorManagementRole mOtherObjects;
    GpetColorManagementRole mImages;
};

// Makes the colour-management visitor from its settings. The colour visitors install one at
// their start.
class GpetColorManagementVisitorMaker {
public:
    virtual ~GpetColorManagementVisitorMaker();
    virtual void CreateVisitor(const GpetColorManagementVisitorSettings& settings,
                               GOVisitorList& out) const = 0;
};

// "Color Management": the colour-management settings of a profile, for other objects and, when
// they differ, for images: whether objects are colour managed, from which source profiles to
// which target profiles per colour kind, with which rendering intent and engine. It checks
// nothing; its fix visitors set up colour conversion for the visitors after them.
class GpetColorManagement : public GpetProfileItem {
public:
    static constexpr int32_t kTypeID = 140;
    static constexpr int32_t kCategory = 114;
    enum : int32_t {
        kAllObjectsSameKey = 9295,
        kEnableKey = 9298,
        kSameAsSourceKey = 9299,
        // Source and target per kind: Gray 9300/9301, RGB 9302/9303, CMYK 9304/9305, Lab
        // 9306/9307.
        kFirstProfileKey = 9300,
        kRenderingIntentKey = 9310,
        kEngineKey = 9311,
        kOverrideSourceKey = 9312,
        kOverrideTargetKey = 9313,
        kBlackPointKey = 9414,
        // The images' settings lie this far above those of other objects.
        kImagesOffset = 100,
    };

    GpetColorManagement();

    // Installs the maker of the item's visitors and hands back the one it replaces.
    static std::unique_ptr<GpetColorManagementVisitorMaker> SetVisitorMaker(
        std::unique_ptr<GpetColorManagementVisitorMaker> maker);

    // The item's intent choice (0 object defined, 1 relative colorimetric, 2 absolute
    // colorimetric, 3 saturation, 4 perceptual) as the visitor's code (1 perceptual, 2
    // saturation, 3 relative, 4 absolute); anything else gives 0, object defined.
    static int32_t MapRenderingIntent(int32_t intent);
    static GLocalizedMessage RenderingIntentMessage(int32_t intent);
    static GLocalizedMessage EngineTypeMessage(int32_t engine);

    int32_t GetClassCode() const override;
    int32_t GetClassFlag() const override;
    void CreateCheckVisitors(const GmProfile& profile, GOVisitorList& out) const override;
    // Nothing unless some profile is chosen; then through the installed maker, and without one
    // it throws rather than leave colour management out of a run.
    void CreateFixVisitors(const GmProfile& profile, bool report,
                           GOVisitorList& out) const override;
    void SetDefaults() override;
    // Every legacy profile carries the settings under the same ids: always 1.
    int32_t ImportLegacy(GmProfile& legacy) override;
    bool Covers(const GpetProfileItem& other, const GmProfile& ownProfile,
                const GmProfile& otherProfile) const override;
    bool IsEquivalentTo(const GpetProfileItem& other, const GmProfile& ownProfile,
                        const GmProfile& otherProfile) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    void ReadSettings(const GOTaggedRecord& record) override;
    // Replaces whatever the summary held by this item's pieces.
    void AppendSummary(GpetItemSummary& summary) const override;

    // The visitor's settings; false when no profile would be handed to it.
    bool GetVisitorSettings(GpetColorManagementVisitorSettings& out) const;
    // Colour management on for other objects, or for images of their own.
    bool ManagesColor() const;
    // The number of a long setting; 0 for an absent id or a value of another type.
    int32_t GetLongSetting(int32_t id) const;
};
