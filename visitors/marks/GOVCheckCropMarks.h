#pragma once

#include "core/containers/GTable.h"
#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/marks/GOCropMarksSettings.h"
#include "visitors/marks/GOCropMarksSupport.h"

#include <cstdint>

class GOVisitorRegistration;
class GrRecordConfiguration;

// "Check if trim marks match page box": reports pages whose TrimBox (or, with bleed marks, whose
// BleedBox) is more than 0.02 off the crop marks found on them.
class GOVCheckCropMarks : public GOVDefaultCheck {
public:
    static constexpr int32_t kVisitorID = 4512;

    GOVCheckCropMarks();
    // The record configurations of the copy are made anew.
    GOVCheckCropMarks(const GOVCheckCropMarks& other);
    ~GOVCheckCropMarks() override;

    GOCropMarksSupport& GetSupport() { return mSupport; }
    const GOCropMarksSupport& GetSupport() const { return mSupport; }
    bool GetTrimFlag() const { return mTrim; }
    bool GetBleedFlag() const { return mBleed; }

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

    void CheckPage(GOPage* page) override;

    // Owned by the report database.
    GrRecordConfiguration* GetTrimConfiguration() const { return mTrimConfiguration; }
    GrRecordConfiguration* GetBleedConfiguration() const { return mBleedConfiguration; }
    GrRecordConfiguration* GetBothConfiguration() const { return mBothConfiguration; }

private:
    // The configuration of what the page found: trim only, bleed only or both.
    void AddFinding(bool trim, bool bleed);

    bool mTrim;
    bool mBleed;
    GOCropMarksSupport mSupport;
    GTable<GOVCollectedPath> mPaths;
    GrRecordConfiguration* mTrimConfiguration;
    GrRecordConfiguration* mBleedConfiguration;
    GrRecordConfiguration* mBothConfiguration;
};

void CreateCheckCropMarks(GOVisitorRegistration&);
