#pragma once

#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOColorSpaceResource;
class GOSoftMaskDict;
class GOVisitorRegistration;
class GrRecordConfiguration;
class GString;

// Sets, replaces or removes the blending colour spaces of page groups, form groups and
// luminosity soft masks: one target for groups ("BlendCS") and one for soft masks
// ("LuminositySoftmasBlendCS"). Targets: 0 remove, 1 DeviceGray, 2 DeviceRGB, 3 DeviceCMYK,
// 4 leave unchanged; any other value acts as DeviceCMYK.
class GOVChangeBlendingColorSpace : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 3145;
    enum : int32_t { kGroupTargetTag = 1, kSoftMaskTargetTag = 2 };
    enum : int32_t { kRemove = 0, kGray = 1, kRGB = 2, kCMYK = 3, kLeave = 4 };

    GOVChangeBlendingColorSpace(int32_t groupTarget, int32_t softMaskTarget);
    GOVChangeBlendingColorSpace(const GOVChangeBlendingColorSpace& other);
    ~GOVChangeBlendingColorSpace() override;

    int32_t GetGroupTarget() const { return mGroupTarget; }
    int32_t GetSoftMaskTarget() const { return mSoftMaskTarget; }
    GrRecordConfiguration* GetGroupConfiguration() const { return mGroupRecord; }
    GrRecordConfiguration* GetSoftMaskConfiguration() const { return mSoftMaskRecord; }

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;

    int32_t ChangePage(GOPage* page) override;
    int32_t ChangeForm(GOForm* form) override;
    int32_t ChangeElement(GOElement* element) override;

    // Whether a space (null for none) is to change for the target.
    static bool Decide(GOColorSpaceResource* space, int32_t target);
    // The object factory's device space of a target; null for removal (and for leaving).
    static GOColorSpaceResource* TargetSpace(int32_t target);

private:
    // The luminosity soft mask's group form gets the soft-mask target; answers whether it
    // changed.
    bool ChangeSoftMask(GOSoftMaskDict& mask);
    bool ChangeSoftMaskOf(GOElement& element);

    int32_t mGroupTarget;
    int32_t mSoftMaskTarget;
    // Owned by the report database.
    GrRecordConfiguration* mGroupRecord;
    GrRecordConfiguration* mSoftMaskRecord;
};

// Registers the prototype: groups to DeviceCMYK, luminosity soft masks to DeviceGray.
void CreateChangeBlendingColorSpace(GOVisitorRegistration&);
