#pragma once

#include "graphics/colour/GCDeviceLinkMapping.h"
#include "visitors/colour/NamedColorSpace.h"
#include "visitors/framework/GOVSettings.h"

#include <cstdint>

class GCColorManipulation;
class GOVisitorRegistration;

// "Override color management settings": writes colour-management settings into the colour
// engine's settings levels, so that every conversion later on the same page follows them. A
// level is pushed when the page begins, filled when the page is visited and removed when the
// page ends. One set of settings is kept for all objects but images and one for images; with
// AllObjectsSame the images follow the objects' set. The document is never changed.
class GOVChangeColorManagement : public GOVSettings {
public:
    static constexpr int32_t kVisitorID = 2095;
    // The two sets as the mode, intent, override and device-link setters number them.
    enum : int32_t { kSetImages = 0, kSetObjects = 1 };
    // The two sets as the profile setters number them.
    enum : int32_t { kProfileSetObjects = 0, kProfileSetImages = 1 };
    // The choices of one set, in stored order.
    enum : int32_t {
        kSourceGray,
        kTargetGray,
        kSourceRGB,
        kTargetRGB,
        kSourceCMYK,
        kTargetCMYK,
        kSourceLab,
        kTargetLab,
        kChoiceCount
    };
    static constexpr const char* kCarrierTag = "ChangeColorRemapping";

    GOVChangeColorManagement();
    GOVChangeColorManagement(const GOVChangeColorManagement& other);
    ~GOVChangeColorManagement() override;

    void SetModeForRole(int32_t mode, int32_t set);
    void SetRenderingIntent(int32_t intent, int32_t set);
    void SetOverrideSourceProfiles(int32_t value, int32_t set);
    void SetOverrideTargetProfiles(int32_t value, int32_t set);
    void SetDeviceLinks(const GCDeviceLinkMapping& links, int32_t set);
    void SetSourceDeviceGray(const NamedColorSpace::ProfileHandle& profile, int32_t set);
    void SetTargetDeviceGray(const NamedColorSpace::ProfileHandle& profile, int32_t set);
    void SetSourceDeviceRGB(const NamedColorSpace::ProfileHandle& profile, int32_t set);
    void SetTargetDeviceRGB(const NamedColorSpace::ProfileHandle& profile, int32_t set);
    void SetSourceDeviceCMYK(const NamedColorSpace::ProfileHandle& profile, int32_t set);
    void SetTargetDeviceCMYK(const NamedColorSpace::ProfileHandle& profile, int32_t set);
    void SetSourceLab(const NamedColorSpace::ProfileHandle& profile, int32_t set);
    void SetTargetLab(const NamedColorSpace::ProfileHandle& profile, int32_t set);
    void SetEngineType(int32_t engineType) { mEngineType = engineType; }
    void SetUseBlackPointCompensation(bool flag) { mUseBlackPointCompensation = flag; }
    void SetAllObjectsSame(bool flag) { mAllObjectsSame = flag; }
    // set as the mode setters number them (1 objects, 0 images).
    void SetSameAsSource(bool flag, int32_t set);

    // Readers; set as the mode setters number them (1 objects, 0 images), any other value
    // reads the objects' set.
    bool GetAllObjectsSame() const { return mAllObjectsSame; }
    int32_t GetEngineType() const { return mEngineType; }
    bool GetUseBlackPointCompensation() const { return mUseBlackPointCompensation; }
    int32_t GetMode(int32_t set) const { return SetOf(set).mCMMMode; }
    int32_t GetRenderingIntent(int32_t set) const { return SetOf(set).mRenderingIntent; }
    bool GetSameAsSource(int32_t set) const { return SetOf(set).mSameAsSource; }
    int32_t GetOverrideSourceProfiles(int32_t set) const { return SetOf(set).mOverrideSource; }
    int32_t GetOverrideTargetProfiles(int32_t set) const { return SetOf(set).mOverrideTarget; }
    const GCDeviceLinkMapping& GetDeviceLinks(int32_t set) const { return SetOf(set).mLinks; }
    const NamedColorSpace& GetChoice(int32_t set, int32_t choice) const;
    // The version the stored record gets for the settings at hand.
    int32_t StoredVersion() const;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;

    void BeginPage(GOPage* page) override;
    void VisitPage(GOPage* page) override;
    void FinishPage(GOPage* page) override;
    // A level still pushed (a page that never finished) is removed.
    void FinishRun() override;

private:
    struct ChoiceSet {
        int32_t mCMMMode;
        int32_t mRenderingIntent;
        bool mSameAsSource;
        int32_t mOverrideSource;
        int32_t mOverrideTarget;
        NamedColorSpace mChoices[kChoiceCount];
        GCDeviceLinkMapping mLinks;
    };
    // 0 objects, 1 images.
    const ChoiceSet& SetOf(int32_t set) const { return mSets[set == kSetImages ? 1 : 0]; }
    // The set of a mode setter's number, null for another number.
    ChoiceSet* ModeSet(int32_t set);
    void SetChoiceProfile(int32_t choice, const NamedColorSpace::ProfileHandle& profile,
                          int32_t set);
    void GiveRolesAndKinds();
    void WriteSet(GCColorManipulation& manipulation, const ChoiceSet& set, bool general) const;

    bool mAllObjectsSame;
    int32_t mEngineType;
    bool mUseBlackPointCompensation;
    ChoiceSet mSets[2];
    // The level count before this visitor's push on the current page; -1 outside a page.
    int32_t mLevelsBeforePage;
};

void CreateChangeColorManagement(GOVisitorRegistration&);
