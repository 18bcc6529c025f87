#pragma once

#include "visitors/framework/GOVDefaultCheck.h"

#include <cstdint>

class GOVisitorRegistration;

// Reports the images that carry a filter of one type (a filter type code 0-8) and whose
// compression ratio compares with a reference ratio. The settings speak of the stored size as a
// percentage of the decoded one (100 / ratio) under the negated operator: the attached select
// marks the images by the negated comparison, and the report shows the comparison itself
// against the percentage.
class GOVCheckImageCompression : public GOVDefaultCheck {
public:
    static constexpr int32_t kVisitorID = 3147;
    enum : int32_t { kFilterTag = 1, kComparisonTag = 2, kRatioTag = 3, kPercentTag = 4 };

    GOVCheckImageCompression(int32_t filterType, int32_t comparison, double referenceRatio);
    GOVCheckImageCompression(const GOVCheckImageCompression& other);
    ~GOVCheckImageCompression() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void CheckInlineImage(GOInlineImage* inlineImage) override;
    void CheckImage(GOImage* image) override;
    void ConfigurationCreated() override;

    int32_t GetFilterType() const { return mFilterType; }
    int32_t GetComparison() const { return mComparison; }
    double GetReferenceRatio() const { return mReferenceRatio; }

    // The stored size in percent of the decoded size for a ratio: 1000 for a ratio of 0.
    static double PercentOfRatio(double ratio);

private:
    void AttachSelect(int32_t comparison);

    int32_t mFilterType;
    int32_t mComparison;
    double mReferenceRatio;
};

void CreateCheckImageCompression(GOVisitorRegistration& registration);
