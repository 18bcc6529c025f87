#pragma once

#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

class GOVisitorRegistration;

// Selects images by their effective resolution, with the comparators and image types of
// GOVCheckImageResolution: "less than" asks for the lower of the two axes, "more than" for the
// higher one, a range for whether the interval of both axes reaches into it, "equal" for either
// axis, "not equal" for neither.
class GOVSelectByImageResolution : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 4332;
    enum : int32_t { kResolution1Tag = 1, kResolution2Tag = 2, kComparatorTag = 3, kImageTypeTag = 4 };

    GOVSelectByImageResolution(int32_t comparator, int32_t resolution1, int32_t resolution2,
                               int32_t imageType);
    GOVSelectByImageResolution(const GOVSelectByImageResolution& other);
    ~GOVSelectByImageResolution() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    bool SelectImageInterface(GOImageInterface* image) override;

    int32_t GetComparator() const { return mComparator; }
    int32_t GetResolution1() const { return mResolution1; }
    int32_t GetResolution2() const { return mResolution2; }
    int32_t GetImageType() const { return mImageType; }

    // The test of the resolution pair.
    static bool Matches(double x, double y, int32_t comparator, int32_t resolution1,
                        int32_t resolution2);

private:
    int32_t mComparator;
    int32_t mResolution1;
    int32_t mResolution2;
    int32_t mImageType;
};

void CreateSelectByImageResolution(GOVisitorRegistration& registration);
