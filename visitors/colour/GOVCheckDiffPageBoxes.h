#pragma once

#include "core/geometry/GSizeBase.h"
#include "visitors/framework/GOVDefaultCheck.h"

#include <cstdint>

class GOVSelectDiffPageBoxes;
class GOVisitorRegistration;
class GString;

// "Check for differences in page boxes": one finding per page on which the first box is not
// wider and taller than the second by the expected differences; the page-box difference select
// it owns, built from the same four values, finds the pages. Crop against art box is id 1203,
// bleed against trim box id 1204.
class GOVCheckDiffPageBoxes : public GOVDefaultCheck {
public:
    static constexpr int32_t kCropArtID = 1203;
    static constexpr int32_t kBleedTrimID = 1204;
    enum : int32_t { kDifferenceTag = 1, kFirstBoxTag = 2, kSecondBoxTag = 3 };

    GOVCheckDiffPageBoxes(int32_t firstBox, int32_t secondBox, const GSizeBase<double>& difference);
    GOVCheckDiffPageBoxes(const GOVCheckDiffPageBoxes& other);
    ~GOVCheckDiffPageBoxes() override;

    // 1204 for bleed against trim box, else 1203.
    static int32_t IDFor(int32_t firstBox, int32_t secondBox);

    int32_t GetFirstBox() const { return mFirstBox; }
    int32_t GetSecondBox() const { return mSecondBox; }
    const GSizeBase<double>& GetDifference() const { return mDifference; }
    GOVSelectDiffPageBoxes* Select() const;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;

    void CheckPage(GOPage* page) override;

private:
    void Publish(bool declare);
    void AttachSelect();

    int32_t mFirstBox;
    int32_t mSecondBox;
    GSizeBase<double> mDifference;
};

void CreateCheckDiffPageBoxes(GOVisitorRegistration&);
