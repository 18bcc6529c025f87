#pragma once

#include "visitors/framework/GOVDefaultCheck.h"

#include <cstdint>

class GOVSelectCMYKInkCoverage;
class GOVisitorRegistration;
class GString;
class GrRecordConfiguration;

// "Check ink coverage (basic object check)": reports the paths, texts, stencil masks and, with
// SelectWholeImage, images that its ink-coverage select chose. Its settings are the select's; it
// stands as the maximum (1153), the minimum (1152) and the exact coverage check (4721), by the
// select's comparison.
class GOVCheckCMYKInkCoverage : public GOVDefaultCheck {
public:
    static constexpr int32_t kMaximumID = 1153;
    static constexpr int32_t kMinimumID = 1152;
    static constexpr int32_t kTotalID = 4721;

    // The select's codes (GOVSelectCMYKInkCoverage); the side is the window's, in points.
    GOVCheckCMYKInkCoverage(int32_t referenceCoverage, int32_t compareOperator,
                            bool selectWholeImage, double windowSide);
    GOVCheckCMYKInkCoverage(const GOVCheckCMYKInkCoverage& other);
    ~GOVCheckCMYKInkCoverage() override;

    GOVSelectCMYKInkCoverage* Select() const;
    // 1152 for the code 1, 1153 for 2, 4721 for any other.
    static int32_t IDForCode(int32_t compareOperator);

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    GSharedObject<GValueImp> GetSetting(const GBuffer& key) const override;
    GSharedObject<GValueImp> SetSetting(const GBuffer& key,
                                        const GSharedObject<GValueImp>& value) override;
    bool HasSetting(const GBuffer& key) const override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void ConfigurationCreated() override;

    void CheckImageInterface(GOImageInterface* image) override;
    void CheckText(GOText* text) override;
    void CheckPath(GOPath* path) override;

    GrRecordConfiguration* GetObjectsRecord() const { return mObjects; }
    GrRecordConfiguration* GetImagesRecord() const { return mImages; }
    bool GetSelectWholeImage() const { return mSelectWholeImage != 0; }
    double GetWindowSide() const { return mWindowSide; }

private:
    void SetComparisonConstants(GrRecordConfiguration* record);

    GrRecordConfiguration* mObjects = nullptr;
    GrRecordConfiguration* mImages = nullptr;
    int32_t mSelectWholeImage;
    double mWindowSide;
};

void CreateCheckCMYKInkCoverage(GOVisitorRegistration&);
