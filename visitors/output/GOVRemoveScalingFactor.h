#pragma once

#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOVisitorRegistration;
class GString;
class GrRecordConfiguration;

// Removes the page scaling factor (/UserUnit) of each selected page: either simply drops it, or,
// with Scale, first bakes it into the page, scaling its content, annotations and boxes by it. A
// page whose scaled content or media box would leave the coordinate range of plus or minus 32767
// keeps its factor and is reported as a failure.
class GOVRemoveScalingFactor : public GOVDefaultChange {
public:
    // 3307 + 2 x Scale.
    static constexpr int32_t kRemoveID = 3307;
    static constexpr int32_t kApplyID = 3309;
    static constexpr int32_t kScaleTag = 1;
    // The category of the failure record.
    static constexpr int32_t kFailureCategory = 15;
    // The largest coordinate magnitude a scaled page may reach.
    static constexpr double kCoordinateLimit = 32767;

    explicit GOVRemoveScalingFactor(bool scale);
    // The setting; the records are the copy's own.
    GOVRemoveScalingFactor(const GOVRemoveScalingFactor& other);
    ~GOVRemoveScalingFactor() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    bool CanReportFailure() const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    // Tag 1 whatever the version.
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void ConfigurationCreated() override;

    bool GetScale() const { return mScale; }
    // The factor of the last page that had one; 1 before.
    double GetUserUnit() const { return mUserUnit; }
    // With Scale, the records of the pages scaled and of those kept for their range; null
    // without Scale or before the run.
    GrRecordConfiguration* GetAppliedConfiguration() const { return mApplied; }
    GrRecordConfiguration* GetFailureConfiguration() const { return mFailure; }

    int32_t ChangePage(GOPage* page) override;

private:
    // Scales the content, annotations and boxes of the page by the factor.
    static void ScalePage(GOPage& page, double factor);

    bool mScale;
    double mUserUnit = 1;
    GrRecordConfiguration* mApplied = nullptr;
    GrRecordConfiguration* mFailure = nullptr;
};

// Registers the prototypes: 3309, then 3307.
void CreateRemoveScalingFactor(GOVisitorRegistration& registration);
