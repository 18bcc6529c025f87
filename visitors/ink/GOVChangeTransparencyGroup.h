#pragma once

#include "core/memory/GSharedObject.h"
#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOColorSpaceResource;
class GOTransparencyGroup;
class GOVisitorRegistration;
class GString;
class GrRecordConfiguration;

// Edits the transparency groups of pages and forms: makes an object a group or removes its
// group, switches the knockout and isolated flags and sets or removes the blending colour
// space. Each of the four can be left alone; every change has a report message of its own.
class GOVChangeTransparencyGroup : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 4861;
    // The three modes.
    enum : int32_t { kOff = 0, kLeave = 1, kOn = 2 };
    enum : int32_t {
        kGroupTag = 1,
        kKnockoutTag = 2,
        kIsolatedTag = 3,
        kChangeSpaceTag = 4,
        kSpaceTag = 5,
    };
    // The report configurations, in the order they are made.
    enum : int32_t {
        kFormToGroup = 0,
        kGroupToForm,
        kKnockoutChanged,
        kIsolatedChanged,
        kSpaceChanged,
        kPageToGroup,
        kPageGroupRemoved,
        kReportCount,
    };

    GOVChangeTransparencyGroup();
    GOVChangeTransparencyGroup(int32_t groupMode, int32_t knockoutMode, int32_t isolatedMode);
    GOVChangeTransparencyGroup(const GOVChangeTransparencyGroup& other);
    ~GOVChangeTransparencyGroup() override;

    GOVisitorBase* Clone() const override;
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

    // Stores the space (empty allowed: the groups then get no CS) and switches the change of
    // the blending colour space on.
    void SetBlendingColorSpace(GOColorSpaceResource* space);
    GOColorSpaceResource* GetBlendingColorSpace() const { return mSpace.Get(); }
    bool GetChangeBlendingColorSpace() const { return mChangeSpace; }
    int32_t GetGroupMode() const { return mGroupMode; }
    int32_t GetKnockoutMode() const { return mKnockoutMode; }
    int32_t GetIsolatedMode() const { return mIsolatedMode; }
    GrRecordConfiguration* GetReportConfiguration(int32_t index) const;

private:
    void Publish(bool declare);
    int32_t ChangeGroup(GOTransparencyGroup& group, bool page);
    void Report(int32_t index);
    void ReportState(int32_t index, const char* key, bool on);

    int32_t mGroupMode;
    int32_t mKnockoutMode;
    int32_t mIsolatedMode;
    bool mChangeSpace;
    GSharedObject<GOColorSpaceResource> mSpace;
    GrRecordConfiguration* mReports[kReportCount];
};

void CreateChangeTransparencyGroup(GOVisitorRegistration&);
